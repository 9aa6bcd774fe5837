// Drives sound each frame (in the render phase): advances every playing voice
// in real time (game pauses at time scale 0 do not stop sound; AudioListener::
// pause does), ends clips that run out, and keeps each voice's volume, pitch
// and position up to date, with linear distance attenuation between a placed
// source's min and max distance. Owns the backend and the interface sounds
// and music of the SoundManager.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/audio/audio_backend.h"
#include "engine/audio/audio_source.h"
#include "engine/core/engine_system.h"

namespace engine {

class AudioSystem : public EngineSystem {
  public:
    /// Null `backend`: a NullAudioBackend.
    explicit AudioSystem(std::unique_ptr<AudioBackend> backend = nullptr);
    ~AudioSystem() override;

    /// The audio system of the running engine, or null.
    static AudioSystem* current();
    AudioBackend& backend() { return *backend_; }

    /// Gain of a placed sound at `distance`: 1 up to min, 0 from max, linear
    /// between, blended with 1 by (1 − spatialBlend).
    static float Attenuation(float distance, float minDistance, float maxDistance, float spatialBlend);

    void Render() override;

    /// The player's volumes (0..1): music for the music channel and sources marked `music`,
    /// effects for every other source and the interface sounds. Applied each frame.
    static inline float musicVolume = 1;
    static inline float effectsVolume = 1;

    // Interface sounds and music (the SoundManager's).
    VoiceId PlayInterface(const AudioClipHandle& clip, float volume, const std::string& label);
    void SetInterfaceVolume(VoiceId voice, float volume);
    void StopInterface(VoiceId voice);
    bool IsInterfacePlaying(VoiceId voice) const;
    void PlayMusic(const AudioClipHandle& clip, const std::string& name, float volume);
    void StopMusic();
    void SetMusicVolume(float volume);
    /// Name of the music playing, empty when none.
    const std::string& musicName() const { return musicName_; }

  private:
    friend class AudioSource;
    struct InterfaceVoice {
        VoiceId id;
        AudioClipHandle clip;
        double time;
        int64_t startFrame;
    };
    void Track(AudioSource& s);
    void Untrack(AudioSource& s);
    /// Volume (with mute, listener and distance) and listener-space position of a source's voice.
    float SourceVolume(const AudioSource& s, const AudioSource::Voice& v, Vector3& position);
    void Refresh(AudioSource& s, AudioSource::Voice& v);
    /// Advances a voice by `dt`; false when it has run out.
    static bool Advance(double& time, const AudioClip& clip, bool loop, double dt);

    static inline AudioSystem* current_ = nullptr;
    std::unique_ptr<AudioBackend> backend_;
    std::vector<AudioSource*> sources_;
    std::vector<InterfaceVoice> interface_;
    std::string musicName_;
    float musicBase_ = 1;     // the music's own volume, before the player's
    float musicApplied_ = 1;  // the player's music volume last sent with it
    bool paused_ = false;
    float masterVolume_ = 1;
    bool warnedNoListener_ = false;
};

}  // namespace engine
