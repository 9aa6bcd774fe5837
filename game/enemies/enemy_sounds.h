// The enemies' sounds, made in code once and shared: the helicopter's rotor
// loop, the vehicle's engine loop, gunfire and the wrecks' explosions.
#pragma once

#include "engine/audio/audio_clip.h"

struct EnemySounds {
    /// One second of blade thump over a low rumble; loops without a seam.
    static engine::AudioClipHandle RotorLoop();
    /// One second of a low engine growl; loops without a seam.
    static engine::AudioClipHandle EngineLoop();
    static engine::AudioClipHandle Gunfire();
    static engine::AudioClipHandle Explosion();
};
