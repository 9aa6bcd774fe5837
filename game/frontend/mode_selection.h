// The first front end's mode chooser (scene "ModeSelection"), between the gun
// shop and level selection: classic, challenge or the space mode on Mars, each
// going on to level selection, and back to the gun shop. The four buttons share
// one handler and are told apart by their object's name. On start it opens the
// scene's cross-promotion panel.
#pragma once

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/core/behaviour.h"
#include "engine/core/object.h"

namespace engine {
class Button;
}

class ModeSelection : public engine::Behaviour {
  public:
    // Designer-set.
    engine::Ref<engine::AudioSource> audioSource;  ///< the screen's music and click
    engine::AudioClipHandle buttonClip;            ///< the click

    /// Stops the music when sound is off, then shows the cross-promotion panel.
    void Start() override;
    /// The back key presses the on-screen "Back" button while nothing covers it.
    void Update() override;

    /// Bound to the "Classic", "Challenge", "SpaceMode" and "Back" buttons, each
    /// passing itself: sets _Constants::ModeSelected and loads the next scene.
    void ModeSelect(engine::Button* b);
};
