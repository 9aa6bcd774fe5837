// Sound generation.
#include "engine/audio/synth.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

// Builds sound samples in memory and wraps them as mono clips. Tone and Noise allocate a buffer
// sized from a length in seconds; ApplyEnvelope, LowPass and Mix then rework it in place, so the
// order of these steps is part of the sound. The stock sounds chain such steps and finish in
// ToClip, which takes the buffer over. Nothing is kept between calls, so equal arguments give
// equal samples.
constexpr double kTwoPi = 6.283185307179586;

// Rounds to the nearest whole frame: 0.2 s at 22050 Hz gives 4410. The negated test also catches
// NaN, which like a zero or negative length gives an empty buffer.
size_t Frames(float seconds, int rate) {
    if (!(seconds > 0) || rate < 1) return 0;
    return static_cast<size_t>(std::lround(static_cast<double>(seconds) * rate));
}

}  // namespace

std::vector<float> Synth::Tone(Waveform wave, float startHz, float endHz, float seconds, float amplitude,
                               int sampleRate) {
    const size_t n = Frames(seconds, sampleRate);
    std::vector<float> out(n);
    double phase = 0;  // in cycles, so a sweep stays continuous
    for (size_t i = 0; i < n; ++i) {
        // Runs from 0 to 1 inclusive, so the last sample has exactly `endHz`; a single-sample tone
        // would divide by zero here and takes `startHz` instead.
        const double t = n > 1 ? static_cast<double>(i) / static_cast<double>(n - 1) : 0.0;
        const double hz = startHz + (endHz - startHz) * t;
        const double p = phase - std::floor(phase);
        double v = 0;
        switch (wave) {
            case Waveform::Sine:
                v = std::sin(kTwoPi * p);
                break;
            case Waveform::Square:
                v = p < 0.5 ? 1.0 : -1.0;
                break;
            case Waveform::Triangle:
                // Rises from -1 at p = 0 through 0 at 0.25 to 1 at 0.5, then falls back the same
                // way.
                v = p < 0.5 ? 4 * p - 1 : 3 - 4 * p;
                break;
            case Waveform::Saw:
                v = 2 * p - 1;
                break;
        }
        out[i] = static_cast<float>(v * amplitude);
        phase += hz / sampleRate;
    }
    return out;
}

std::vector<float> Synth::Noise(float seconds, float amplitude, uint32_t seed, int sampleRate) {
    std::vector<float> out(Frames(seconds, sampleRate));
    // The shifts and xors below turn zero into zero for ever, so seed 0 is replaced and gives the
    // same burst as seed 1.
    uint32_t s = seed ? seed : 1;
    for (float& v : out) {
        s ^= s << 13;
        s ^= s >> 17;
        s ^= s << 5;
        // The top 24 bits fit a float exactly; divided by 2^23 they span 0 to just under 2, so the
        // sample lies from -1 to just under 1 before scaling.
        v = (static_cast<float>(s >> 8) / 8388608.0f - 1.0f) * amplitude;
    }
    return out;
}

void Synth::ApplyEnvelope(std::vector<float>& samples, const Envelope& e, int sampleRate) {
    const double n = static_cast<double>(samples.size());
    const double a = std::max(0.0f, e.attack) * sampleRate;
    const double d = std::max(0.0f, e.decay) * sampleRate;
    const double r = std::min(static_cast<double>(std::max(0.0f, e.release)) * sampleRate, n);
    const double sustain = std::clamp(e.sustain, 0.0f, 1.0f);
    for (size_t i = 0; i < samples.size(); ++i) {
        const double x = static_cast<double>(i);
        double g;
        // With a zero attack or decay its branch is never taken, so neither division meets a zero.
        if (x < a)
            g = x / a;
        else if (x < a + d)
            g = 1.0 - (1.0 - sustain) * (x - a) / d;
        else
            g = sustain;
        // The release multiplies the gain found above, so it may overlap attack or decay in a
        // short sound; the last sample has `toEnd` 0 and is silent.
        const double toEnd = n - 1 - x;
        if (r > 0 && toEnd < r) g *= toEnd / r;
        samples[i] = static_cast<float>(samples[i] * g);
    }
}

void Synth::LowPass(std::vector<float>& samples, float cutoffHz, int sampleRate) {
    if (!(cutoffHz > 0) || sampleRate < 1) return;
    const double rc = 1.0 / (kTwoPi * cutoffHz), dt = 1.0 / sampleRate;
    // The share of the gap to the input closed per sample: about 0.079 for 300 Hz at 22050 Hz.
    const double k = dt / (rc + dt);
    double y = 0;
    for (float& v : samples) {
        y += k * (v - y);
        v = static_cast<float>(y);
    }
}

void Synth::Mix(std::vector<float>& into, const std::vector<float>& other, float gain) {
    if (other.size() > into.size()) into.resize(other.size(), 0.0f);
    for (size_t i = 0; i < other.size(); ++i) into[i] = std::clamp(into[i] + other[i] * gain, -1.0f, 1.0f);
}

AudioClipHandle Synth::ToClip(std::string name, std::vector<float> samples, int sampleRate) {
    return AudioClip::Create(std::move(name), sampleRate, 1, std::move(samples));
}

AudioClipHandle Synth::Click() {
    std::vector<float> s = Tone(Waveform::Square, 2200, 1400, 0.03f, 0.5f);
    ApplyEnvelope(s, {0.001f, 0.01f, 0.3f, 0.015f});
    return ToClip("Click", std::move(s));
}

AudioClipHandle Synth::Gunshot() {
    std::vector<float> crack = Noise(0.3f, 0.9f, 7);
    ApplyEnvelope(crack, {0.001f, 0.04f, 0.15f, 0.25f});
    std::vector<float> thump = Tone(Waveform::Sine, 160, 50, 0.2f, 0.8f);
    ApplyEnvelope(thump, {0.002f, 0.05f, 0.4f, 0.14f});
    Mix(crack, thump);
    return ToClip("Gunshot", std::move(crack));
}

AudioClipHandle Synth::Explosion() {
    std::vector<float> rumble = Noise(1.5f, 1.0f, 11);
    LowPass(rumble, 300);
    LowPass(rumble, 300);
    for (float& v : rumble) v = std::clamp(v * 4.0f, -1.0f, 1.0f);  // the filters take most of the level
    // Shaped after the boost and clamp above, so the fade is not flattened by clipping.
    ApplyEnvelope(rumble, {0.005f, 0.3f, 0.5f, 1.1f});
    std::vector<float> boom = Tone(Waveform::Sine, 90, 30, 0.8f, 0.7f);
    ApplyEnvelope(boom, {0.003f, 0.2f, 0.5f, 0.5f});
    Mix(rumble, boom);
    return ToClip("Explosion", std::move(rumble));
}

}  // namespace engine
