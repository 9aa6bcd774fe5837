// The full-screen colour fades of a level: an overlay of one colour whose
// alpha runs over a given time, fading in (opaque to clear) when the player's
// body starts, fading out at the player's death, or fading out and reloading
// the level on a restart. All of it runs in game time: at time scale 0 a fade
// stands still. Each fade removes its object at the end, so every fade needs
// an object of its own (Spawn makes one).
//
// The player package's fade requests map onto it as:
//   level start  Spawn()->FadeAndLoadLevel(black, 2, true)
//   death        Spawn()->FadeTest(black, 4, false)
//   restart      Spawn()->FadeAndLoadLevel(black, 2, false)
#pragma once

#include <string>

#include "engine/core/behaviour.h"
#include "engine/core/game_object.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/core/sequence.h"

class ScreenOverlay;

class LevelLoadFade : public engine::Behaviour {
  public:
    /// The layer the overlay's object is put on.
    static constexpr int kOverlayLayer = 14;
    /// Where the overlay's object is placed: the screen's centre, in front of everything.
    static constexpr engine::Vector3 kOverlayPosition{0.5f, 0.5f, 1000.0f};

    // Designer-set.
    /// The object that carries the overlay: this component's own object.
    engine::Ref<engine::GameObject> LevelLoadFadeobj;

    /// A new root object in the active scene carrying a LevelLoadFade whose
    /// LevelLoadFadeobj is that object. It lives until its fade ends.
    static LevelLoadFade* Spawn(std::string name = "LevelLoadFade");

    /// Builds the overlay in `color` and fades in (`fadeIn`) or out and then
    /// reloads the active scene, over `fadeLength` seconds of game time; the
    /// texture goes with the overlay at the end.
    void FadeAndLoadLevel(engine::Color color, float fadeLength, bool fadeIn);
    /// Builds the overlay in `color` and always runs the test fade-out (no reload);
    /// `fadeIn` is not read.
    void FadeTest(engine::Color color, float fadeLength, bool fadeIn);
    /// Fades in over 2 seconds with the overlay already on this object (a button may call it).
    void fadeTest();

    /// Opaque to clear over `fadeLength` game seconds; keeps LevelLoadFadeobj
    /// across scene loads meanwhile; then destroys it (and the texture when asked).
    engine::Sequence DoFadeIn(float fadeLength, bool destroyTexture);
    /// Clear to opaque, then reloads the active scene by name, waits 1 game
    /// second and destroys LevelLoadFadeobj (and the texture when asked).
    engine::Sequence DoFadeOut(float fadeLength, bool destroyTexture);
    /// Clear to opaque, waits 1 game second, then destroys as DoFadeOut does.
    engine::Sequence DoFadeOut_Test(float fadeLength, bool destroyTexture);

  private:
    /// The 1 × 1 texture of `color` on a new overlay of LevelLoadFadeobj; false (logged) without one.
    bool SetUpOverlay(engine::Color color);
    /// The overlay on this component's object; null (logged) when there is none.
    ScreenOverlay* OwnOverlay() const;
    void Finish(engine::Ref<ScreenOverlay> overlay, bool destroyTexture);
};
