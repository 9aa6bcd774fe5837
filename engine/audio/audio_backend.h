// What the audio system needs from a sound device: voices to start, stop,
// pause and change, and one music channel. The headless run uses
// NullAudioBackend (which only records); the desktop run an SDL_mixer one.
#pragma once

#include <cstdint>
#include <string>

#include "engine/audio/audio_clip.h"
#include "engine/core/math.h"

namespace engine {

/// A playing sound; 0 is "none". Ids are never reused within a run.
using VoiceId = uint32_t;

struct VoiceRequest {
    AudioClipHandle clip;  ///< never null
    float volume = 1;      ///< 0..1, distance attenuation and mute already applied
    float pitch = 1;       ///< playback speed (1 normal)
    float startAt = 0;     ///< seconds into the clip to start from
    bool loop = false;
    bool oneShot = false;       ///< from PlayOneShot (overlaps the source's other sounds)
    float spatialBlend = 0;     ///< 0 flat, 1 fully placed (for panning)
    Vector3 position{0, 0, 0};  ///< in the listener's axes (+X right, +Z ahead), metres
    std::string source;         ///< the playing object's name, for records and logs
};

class AudioBackend {
  public:
    virtual ~AudioBackend() = default;
    /// Starts a voice; while everything is paused it starts paused. Returns its id.
    virtual VoiceId Play(const VoiceRequest& request) = 0;
    /// Stops a voice now. A voice that has already ended is ignored.
    virtual void Stop(VoiceId voice) = 0;
    /// The engine is done with a voice that reached its end by itself.
    virtual void Release(VoiceId voice) = 0;
    virtual void SetVolume(VoiceId voice, float volume) = 0;
    virtual void SetPitch(VoiceId voice, float pitch) = 0;
    /// New listener-relative position of a placed voice.
    virtual void SetPosition(VoiceId voice, const Vector3& position) = 0;
    virtual void Pause(VoiceId voice) = 0;
    virtual void Resume(VoiceId voice) = 0;
    /// Holds (true) or releases (false) every voice and the music.
    virtual void PauseAll(bool paused) = 0;
    /// Scales everything, music included (0..1).
    virtual void SetMasterVolume(float volume) = 0;
    /// Starts music on the one music channel, replacing what was there.
    virtual void PlayMusic(const AudioClipHandle& clip, float volume, bool loop) = 0;
    virtual void StopMusic() = 0;
    virtual void SetMusicVolume(float volume) = 0;
};

}  // namespace engine
