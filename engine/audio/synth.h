// A tiny sound generator for the game's sounds made in code: tones and sweeps
// of a few waveforms, noise bursts, an attack-decay-sustain-release envelope,
// a low-pass filter and mixing; and the stock sounds built from them (the
// interface click, a gunshot, an explosion).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/audio/audio_clip.h"

namespace engine {

enum class Waveform { Sine, Square, Triangle, Saw };

/// Times in seconds; `sustain` is a level 0..1 held between decay and release.
struct Envelope {
    float attack = 0.005f;
    float decay = 0.05f;
    float sustain = 0.7f;
    float release = 0.1f;
};

class Synth {
  public:
    static constexpr int kSampleRate = 22050;

    /// `seconds` of a tone whose pitch slides from `startHz` to `endHz` (the same
    /// value for a steady tone), at `amplitude` 0..1. Mono.
    static std::vector<float> Tone(Waveform wave, float startHz, float endHz, float seconds,
                                   float amplitude = 1.0f, int sampleRate = kSampleRate);
    /// White noise; the same seed gives the same burst.
    static std::vector<float> Noise(float seconds, float amplitude = 1.0f, uint32_t seed = 1,
                                    int sampleRate = kSampleRate);
    /// Shapes the loudness: rise over attack, fall to sustain over decay, hold,
    /// and fade to silence over the last `release` seconds.
    static void ApplyEnvelope(std::vector<float>& samples, const Envelope& envelope,
                              int sampleRate = kSampleRate);
    /// One-pole low-pass: softens noise into a rumble.
    static void LowPass(std::vector<float>& samples, float cutoffHz, int sampleRate = kSampleRate);
    /// Adds `other` × `gain` into `into` (growing it when `other` is longer), clamped to −1..1.
    static void Mix(std::vector<float>& into, const std::vector<float>& other, float gain = 1.0f);
    /// A mono clip of the samples.
    static AudioClipHandle ToClip(std::string name, std::vector<float> samples, int sampleRate = kSampleRate);

    /// A short bright tick for buttons (about 30 ms).
    static AudioClipHandle Click();
    /// A sharp crack with a short low thump (about 0.3 s).
    static AudioClipHandle Gunshot();
    /// A long low rumble (about 1.5 s).
    static AudioClipHandle Explosion();
};

}  // namespace engine
