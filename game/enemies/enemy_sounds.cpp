// Synthesising the enemies' sounds. The loops use whole numbers of cycles per
// second of every periodic part, so that their end meets their start.
#include "game/enemies/enemy_sounds.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/audio/synth.h"

using engine::Synth;

namespace {

// Builds each clip from synthesised samples on its first request and keeps it in a function-local
// static, so later calls return the same handle. The two loops mix low-passed noise with a steady
// tone, while gunfire and explosions come ready-made from the synth.
constexpr float kTwoPi = 6.2831853f;

engine::AudioClipHandle MakeRotorLoop() {
    std::vector<float> rumble = Synth::Noise(1.0f, 0.9f, 23);
    Synth::LowPass(rumble, 400);
    Synth::LowPass(rumble, 400);
    const int rate = Synth::kSampleRate;
    for (size_t i = 0; i < rumble.size(); ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(rate);
        // Dropping the negative half of the sine and raising the rest to the fourth power leaves
        // one narrow thump per cycle: a sine of 0.5 gives only 0.0625.
        const float pass =
            std::pow(std::max(0.0f, std::sin(kTwoPi * 11 * t)), 4.0f);  // 11 blade passes a second
        // The gain swings between 2.5 × 0.3 = 0.75 between blades and 2.5 × 1 = 2.5 at a thump's
        // peak, so the rumble carries on between passes.
        rumble[i] *= 2.5f * (0.3f + 0.7f * pass);
    }
    Synth::Mix(rumble, Synth::Tone(engine::Waveform::Sine, 55, 55, 1.0f, 0.25f));
    return Synth::ToClip("HeliRotor", std::move(rumble));
}

engine::AudioClipHandle MakeEngineLoop() {
    std::vector<float> growl = Synth::Tone(engine::Waveform::Saw, 46, 46, 1.0f, 0.5f);
    Synth::LowPass(growl, 250);
    std::vector<float> rattle = Synth::Noise(1.0f, 0.3f, 31);
    Synth::LowPass(rattle, 600);
    Synth::Mix(growl, rattle);
    return Synth::ToClip("VehicleEngine", std::move(growl));
}

}  // namespace

engine::AudioClipHandle EnemySounds::RotorLoop() {
    static const engine::AudioClipHandle clip = MakeRotorLoop();
    return clip;
}

engine::AudioClipHandle EnemySounds::EngineLoop() {
    static const engine::AudioClipHandle clip = MakeEngineLoop();
    return clip;
}

engine::AudioClipHandle EnemySounds::Gunfire() {
    static const engine::AudioClipHandle clip = Synth::Gunshot();
    return clip;
}

engine::AudioClipHandle EnemySounds::Explosion() {
    static const engine::AudioClipHandle clip = Synth::Explosion();
    return clip;
}
