// The sound device of the desktop run: SDL_mixer channels playing the game's
// clips (made in code, converted once to the device's format), overlapping
// one-shots, loops, per-voice volume and panning, and the music on a channel
// of its own. With no sound card it falls back to SDL's silent "dummy"
// driver, so sounds still start and end on time, and says so once.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/audio/audio_backend.h"

struct Mix_Chunk;

namespace engine {

/// The mixer device, shared by the platform (which pauses it when the window
/// loses focus and closes it at exit) and the backend the audio system owns.
class SdlAudioDevice {
  public:
    /// Opens the mixer (SDL's audio must not be started yet; this starts it).
    /// `allowFallback`: on failure try SDL's dummy driver before giving up.
    explicit SdlAudioDevice(bool allowFallback = true);
    ~SdlAudioDevice();
    SdlAudioDevice(const SdlAudioDevice&) = delete;
    SdlAudioDevice& operator=(const SdlAudioDevice&) = delete;

    /// The mixer runs (on a real device or on the silent fallback).
    bool open() const { return open_; }
    /// A real device: not the dummy fallback, not closed.
    bool audible() const { return open_ && !silent_; }
    /// SDL's audio driver in use ("pulseaudio", "alsa", "dummy", "disk"), empty when closed.
    const std::string& driver() const { return driver_; }
    int frequency() const { return frequency_; }
    int channels() const { return channels_; }
    /// Closes the mixer and SDL's audio; later calls on the backend do nothing.
    void Close();

    /// The backend made on this device, while the audio system that owns it lives.
    class SdlAudioBackend* backend() const {
        return backend_;
    }
    /// Holds every channel while the window is in the background (apart from the game's own pause).
    void SetFocusHold(bool held);
    bool focusHold() const { return focusHold_; }

  private:
    friend class SdlAudioBackend;
    bool open_ = false;
    bool silent_ = false;
    bool focusHold_ = false;
    std::string driver_;
    int frequency_ = 0;
    uint16_t format_ = 0;
    int channels_ = 0;
    class SdlAudioBackend* backend_ = nullptr;  // to re-apply pauses when the hold changes
};

class SdlAudioBackend : public AudioBackend {
  public:
    static constexpr int kMusicChannel = 0;
    static constexpr int kInitialChannels = 32;  // voices at once, music apart; grows to kMaxChannels
    static constexpr int kMaxChannels = 96;

    explicit SdlAudioBackend(std::shared_ptr<SdlAudioDevice> device);
    ~SdlAudioBackend() override;

    VoiceId Play(const VoiceRequest& request) override;
    void Stop(VoiceId voice) override;
    void Release(VoiceId voice) override;
    void SetVolume(VoiceId voice, float volume) override;
    void SetPitch(VoiceId voice, float pitch) override;
    void SetPosition(VoiceId voice, const Vector3& position) override;
    void Pause(VoiceId voice) override;
    void Resume(VoiceId voice) override;
    void PauseAll(bool paused) override;
    void SetMasterVolume(float volume) override;
    void PlayMusic(const AudioClipHandle& clip, float volume, bool loop) override;
    void StopMusic() override;
    void SetMusicVolume(float volume) override;

    /// Once a frame: starts the looping part of loops that began mid-clip, and
    /// drops converted clips nobody plays or holds any more.
    void Update();

    /// Channel a voice plays on, −1 when it has none (ended, stopped, or never got one).
    int ChannelOf(VoiceId voice) const;
    /// Left and right gains (0..255) the voice's channel was given for its position.
    void PanningOf(VoiceId voice, int& left, int& right) const;
    /// Clips converted to the device format and kept for replay.
    size_t convertedClips() const { return pcm_.size(); }

  private:
    friend class SdlAudioDevice;
    struct Pcm;
    struct Channel {
        VoiceId voice = 0;
        std::shared_ptr<Pcm> pcm;
        Mix_Chunk* tail = nullptr;  // a clip started part-way: the rest of it, then the loop
        bool loopAfterTail = false;
        bool loop = false;
        float volume = 1;
        float spatialBlend = 0;
        Vector3 position{0, 0, 0};
        float pitch = 1;
        bool paused = false;
        double startedAt = 0;  // seconds (SDL clock) when playback of `offset` began
        double offset = 0;     // clip seconds at startedAt
        int panLeft = 255, panRight = 255;
    };

    bool Live() const { return device_ && device_->open(); }
    std::shared_ptr<Pcm> Convert(const AudioClipHandle& clip, float pitch);
    int StartOn(int channel, const std::shared_ptr<Pcm>& pcm, double offset, bool loop);
    Channel* ChannelFor(VoiceId voice);
    void ApplyVolume(int channel);
    void ApplyPanning(int channel);
    void ApplyPauses();
    void FreeTail(Channel& c);
    static double Now();

    std::shared_ptr<SdlAudioDevice> device_;
    std::vector<Channel> channels_;
    std::unordered_map<VoiceId, int> voices_;
    std::vector<std::shared_ptr<Pcm>> pcm_;
    VoiceId next_ = 1;
    bool engineHold_ = false;
    float master_ = 1;
    float musicVolume_ = 1;
    bool warnedFull_ = false;
};

}  // namespace engine
