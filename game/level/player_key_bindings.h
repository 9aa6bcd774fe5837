// The level's controls on a keyboard, mouse and gamepad, mapped onto the same
// actions the HUD buttons raise. The player's input already reads the left
// mouse button (fire), Shift (run), Space (jump), the wheel (gun change) and
// the pad's triggers and buttons itself; this adds what only the HUD can do:
// the scope for the right mouse button and the left trigger, Q for gun change,
// and Escape or the pad's Start for pause.
#pragma once

#include <functional>

#include "engine/core/behaviour.h"
#include "engine/core/object.h"
#include "engine/input/key_code.h"

class _GameUIController;
class _PlayerUIController;

/// Presses the HUD's handlers from the devices; put it on "UIManagers" beside the controllers.
class PlayerKeyBindings : public engine::Behaviour {
  public:
    // Designer-set.
    engine::Ref<_PlayerUIController> controls;  ///< unset: the one on this object, else the scene's
    engine::Ref<_GameUIController> dialogs;     ///< unset: the one on this object, else the scene's
    engine::KeyCode gunChangeKey = engine::KeyCode::Q;
    /// What the pause key does in a level whose dialogs are not _GameUIController's (the
    /// second front end's mission screens); unset: the dialogs' GamePaused.
    std::function<void()> onPause;
    engine::KeyCode zoomKey = engine::KeyCode::Mouse1;   ///< the input's zoom key (also read there)
    engine::KeyCode pauseKey = engine::KeyCode::Escape;  ///< Escape, the back key, pauses too
    bool zoomToggles = false;  ///< a press of the zoom key or trigger zooms in, the next one out

    void Awake() override;
    void OnEnable() override;
    void Update() override;
    void LateUpdate() override;
    /// Lets go of a zoom or gun change it is holding, so nothing stays pressed.
    void OnDisable() override;

  private:
    bool zoomHeld_ = false;
    bool gunChangeHeld_ = false;
    bool zoomDeviceHeld_ = false;     // the zoom key or trigger is down (edges for the toggle)
    bool runningAtFrameEnd_ = false;  // the level ran (time scale above 0) at the end of the last frame
};
