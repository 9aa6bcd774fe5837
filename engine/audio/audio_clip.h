// A sound as PCM samples made in code (clicks, gunshots, explosions, jingles,
// menu music): name, sample rate, channels and the samples themselves. Clips
// are immutable once made and shared by every source that plays them.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace engine {

class AudioClip;
/// Clips are shared read-only; a field that may be unset holds a null handle.
using AudioClipHandle = std::shared_ptr<const AudioClip>;

class AudioClip {
  public:
    /// From float samples in −1..1, interleaved by channel. A sample rate or
    /// channel count below 1 is logged and gives null; samples that do not fill
    /// the last frame are dropped (logged). Values outside −1..1 are clamped.
    static AudioClipHandle Create(std::string name, int sampleRate, int channels, std::vector<float> samples);
    /// The same from signed 16-bit samples.
    static AudioClipHandle CreateFromInt16(std::string name, int sampleRate, int channels,
                                           std::span<const int16_t> samples);

    const std::string& name() const { return name_; }
    /// Samples per second of each channel.
    int frequency() const { return sampleRate_; }
    int channels() const { return channels_; }
    /// Frames: samples per channel.
    size_t samplesPerChannel() const { return samples_.size() / static_cast<size_t>(channels_); }
    /// Seconds at normal pitch.
    float length() const { return static_cast<float>(samplesPerChannel()) / static_cast<float>(sampleRate_); }
    /// Interleaved samples in −1..1.
    const std::vector<float>& samples() const { return samples_; }
    /// The samples as signed 16-bit values (what a mixer usually takes).
    std::vector<int16_t> ToInt16() const;

  private:
    AudioClip(std::string name, int sampleRate, int channels, std::vector<float> samples)
        : name_(std::move(name)),
          sampleRate_(sampleRate),
          channels_(channels),
          samples_(std::move(samples)) {}

    std::string name_;
    int sampleRate_;
    int channels_;
    std::vector<float> samples_;
};

}  // namespace engine
