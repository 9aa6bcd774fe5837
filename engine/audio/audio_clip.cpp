// Clip construction and sample conversion.
#include "engine/audio/audio_clip.h"

#include <algorithm>
#include <cmath>

#include "engine/core/log.h"

namespace engine {

// Builds immutable clips from interleaved float or 16-bit samples. CreateFromInt16 only rescales
// and passes on to Create, so both inputs get the same checks; ToInt16 converts back.
AudioClipHandle AudioClip::Create(std::string name, int sampleRate, int channels,
                                  std::vector<float> samples) {
    if (sampleRate < 1 || channels < 1) {
        Log::Error("AUDIO: clip '{}' has sample rate {} and {} channels; both must be at least 1", name,
                   sampleRate, channels);
        return nullptr;
    }
    // Needs the channel check above, as % 0 is undefined. 7 stereo samples leave 1 spare, and 6
    // are kept.
    const size_t spare = samples.size() % static_cast<size_t>(channels);
    if (spare != 0) {
        Log::Error("AUDIO: clip '{}' has {} samples, not a whole number of {}-channel frames; {} dropped",
                   name, samples.size(), channels, spare);
        samples.resize(samples.size() - spare);
    }
    // std::clamp would let NaN through; non-finite samples become silence.
    for (float& s : samples) s = std::isfinite(s) ? std::clamp(s, -1.0f, 1.0f) : 0.0f;
    return AudioClipHandle(new AudioClip(std::move(name), sampleRate, channels, std::move(samples)));
}

AudioClipHandle AudioClip::CreateFromInt16(std::string name, int sampleRate, int channels,
                                           std::span<const int16_t> samples) {
    std::vector<float> f(samples.size());
    // Dividing by 32768 maps −32768 to exactly −1 and 32767 to just under 1.
    for (size_t i = 0; i < samples.size(); ++i) f[i] = static_cast<float>(samples[i]) / 32768.0f;
    return Create(std::move(name), sampleRate, channels, std::move(f));
}

std::vector<int16_t> AudioClip::ToInt16() const {
    std::vector<int16_t> out(samples_.size());
    // Full scale 1.0 gives 32768, one more than int16_t holds, so it is clamped to 32767.
    for (size_t i = 0; i < samples_.size(); ++i)
        out[i] = static_cast<int16_t>(std::lround(std::clamp(samples_[i] * 32768.0f, -32768.0f, 32767.0f)));
    return out;
}

}  // namespace engine
