// The silent backend of headless runs and tests: plays nothing and keeps a
// record of every voice and every piece of music (clip, source, volumes,
// loop and one-shot flags, when it started and how it finished). A long
// headless run plays sounds by the hundred thousand: beyond kHistory
// records, the oldest finished ones are let go (the play counts stay whole).
#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/audio_backend.h"

namespace engine {

struct AudioRecord {
    VoiceId voice = 0;
    std::string clip;
    std::string source;
    float volume = 0;      ///< when it started
    float lastVolume = 0;  ///< now
    /// SetVolume calls in order: all of them for a short sound, the last
    /// kVolumeHistory or more for one that plays on (an engine hum over a level).
    std::vector<float> volumeChanges;
    static constexpr size_t kVolumeHistory = 256;
    float pitch = 1;
    bool loop = false;
    bool oneShot = false;
    bool music = false;
    Vector3 position{0, 0, 0};
    double startTime = 0;  ///< Time::realtimeSinceStartup at the start
    double endTime = -1;   ///< when stopped or ended; −1 while playing
    bool stopped = false;  ///< cut short by Stop (or replaced music)
    bool ended = false;    ///< reached its end by itself
    bool paused = false;   ///< this voice is paused (PauseAll is apart)
    bool playing() const { return !stopped && !ended; }
};

class NullAudioBackend : public AudioBackend {
  public:
    VoiceId Play(const VoiceRequest& request) override;
    void Stop(VoiceId voice) override;
    void Release(VoiceId voice) override;
    void SetVolume(VoiceId voice, float volume) override;
    void SetPitch(VoiceId voice, float pitch) override;
    void SetPosition(VoiceId voice, const Vector3& position) override;
    void Pause(VoiceId voice) override;
    void Resume(VoiceId voice) override;
    void PauseAll(bool paused) override;
    void SetMasterVolume(float volume) override { masterVolume_ = volume; }
    void PlayMusic(const AudioClipHandle& clip, float volume, bool loop) override;
    void StopMusic() override;
    void SetMusicVolume(float volume) override;

    /// Finished records kept at most (those still playing are always kept).
    static constexpr size_t kHistory = 4096;

    /// Every voice and piece of music in the order they started (the last kHistory
    /// finished ones, and all that still play).
    const std::vector<AudioRecord>& records() const { return records_; }
    /// Null for an unknown id. Do not keep the pointer across Play calls.
    const AudioRecord* Find(VoiceId voice) const;
    /// Voices (not music) still playing.
    std::vector<const AudioRecord*> Playing() const;
    /// How many times a clip of this name was started, over the whole run.
    int CountPlays(std::string_view clip) const;
    /// The music playing now, or null.
    const AudioRecord* music() const;
    bool allPaused() const { return allPaused_; }
    float masterVolume() const { return masterVolume_; }
    void Clear() {
        records_.clear();
        plays_.clear();
        finished_ = 0;
    }

  private:
    AudioRecord* Mutable(VoiceId voice);
    void Finish(AudioRecord& r, bool byStop);
    void LetGoOfOldRecords();

    std::vector<AudioRecord> records_;
    size_t finished_ = 0;                            // records in records_ that no longer play
    std::map<std::string, int, std::less<>> plays_;  // clip name → times started
    VoiceId next_ = 1;
    VoiceId music_ = 0;
    bool allPaused_ = false;
    float masterVolume_ = 1;
};

}  // namespace engine
