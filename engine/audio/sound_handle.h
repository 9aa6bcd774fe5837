// A playing interface sound from the SoundManager, whose volume can be changed
// while it plays. Harmless once the sound has ended (calls do nothing).
#pragma once

#include "engine/audio/audio_backend.h"

namespace engine {

class SoundHandle {
  public:
    SoundHandle() = default;
    explicit SoundHandle(VoiceId voice) : voice_(voice) {}

    /// A sound was started (it may have ended since).
    bool valid() const { return voice_ != 0; }
    bool isPlaying() const;
    /// 0..1; nothing once the sound has ended.
    void SetVolume(float volume) const;
    void Stop() const;
    VoiceId voice() const { return voice_; }

  private:
    VoiceId voice_ = 0;
};

}  // namespace engine
