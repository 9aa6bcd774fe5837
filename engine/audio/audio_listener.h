// The ears of the scene, usually on the main camera: placed sounds are
// attenuated by their distance to it. With no enabled listener the scene's
// sources play silent. `pause` holds every sound; `volume` scales them all.
#pragma once

#include "engine/core/behaviour.h"

namespace engine {

class AudioListener : public Behaviour {
  public:
    ~AudioListener() override;

    /// Holds every sound, music included, and stops playback time (not game time).
    static inline bool pause = false;
    /// Master volume 0..1 of everything.
    static inline float volume = 1.0f;

    /// The first enabled listener on an active object (in enabling order), or null.
    static AudioListener* active();

    void OnEnable() override;
    void OnDisable() override;

  private:
    void Unregister();
    bool registered_ = false;
};

}  // namespace engine
