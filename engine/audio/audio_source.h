// A speaker on a scene object: the menu music, the click of a screen's
// buttons, the survival controller's wave jingles, a gun's shots. It plays one
// clip (Play) and any number of overlapping one-shots (PlayOneShot); the
// AudioSystem advances them in real time and ends those that run out.
//
// Without an AudioSystem in the engine nothing is heard and playback time
// stands still (isPlaying stays true after Play).
#pragma once

#include <cstdint>
#include <vector>

#include "engine/audio/audio_backend.h"
#include "engine/audio/audio_clip.h"
#include "engine/core/behaviour.h"

namespace engine {

class AudioSource : public Behaviour {
  public:
    ~AudioSource() override;

    AudioClipHandle clip;
    float volume = 1.0f;      ///< 0..1
    float pitch = 1.0f;       ///< playback speed; 0 or less holds the sound still
    bool loop = false;        ///< read when Play starts the clip
    bool mute = false;        ///< silent but still running (time goes on)
    bool playOnAwake = true;  ///< plays `clip` each time the source is enabled
    float spatialBlend = 0;   ///< 0 flat (interface, music), 1 fully placed in the world
    bool music =
        false;  ///< `clip` is music: the player's music volume applies to it (one-shots stay effects)
    float minDistance = 1;    ///< metres: full volume up to here
    float maxDistance = 500;  ///< metres: silent from here (linear between)

    /// Starts `clip` from the beginning (restarting it if it plays). No clip: logged, nothing.
    void Play();
    /// Plays `clip` once at `volumeScale` × volume, over whatever else plays; Stop ends it too.
    void PlayOneShot(const AudioClipHandle& oneShot, float volumeScale = 1.0f);
    /// Ends the clip and every one-shot.
    void Stop();
    void Pause();
    void UnPause();

    /// The clip started by Play is running (paused counts as playing, as one-shots do not).
    bool isPlaying() const { return playing_; }
    bool isPaused() const { return paused_; }
    /// Seconds into the clip started by Play.
    float time() const { return static_cast<float>(main_.time); }
    /// Moves the clip's position (seconds, clamped into the clip); voices restart there.
    void SetTime(float seconds);
    /// One-shots still sounding.
    int oneShotCount() const { return static_cast<int>(oneShots_.size()); }

    void OnEnable() override;
    void OnDisable() override;

  private:
    friend class AudioSystem;
    struct Voice {
        VoiceId id = 0;
        AudioClipHandle clip;
        float volumeScale = 1;
        double time = 0;  // seconds into the clip
        bool loop = false;
        int64_t startFrame = 0;  // the frame it started in does not advance it
        float sentVolume = -1;
        float sentPitch = 1;
        Vector3 sentPosition{0, 0, 0};
    };
    void StartVoice(Voice& v, bool oneShot);
    void StopVoice(Voice& v);

    Voice main_;
    std::vector<Voice> oneShots_;
    bool playing_ = false;
    bool paused_ = false;
    bool tracked_ = false;  // in the audio system's list of sounding sources
};

}  // namespace engine
