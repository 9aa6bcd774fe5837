// A key that presses an on-screen button of the menus (Escape for back, Enter
// for play, the digits for the level buttons), so a screen can be used from
// the keyboard. The key does exactly what a tap would: nothing while the
// button is hidden, greyed out, or covered by an overlay or dialog.
#pragma once

#include "engine/core/behaviour.h"
#include "engine/core/object.h"
#include "engine/input/key_code.h"
#include "engine/ui/button.h"

class KeyShortcut : public engine::Behaviour {
  public:
    // Designer-set.
    engine::KeyCode key = engine::KeyCode::None;  ///< None: only the back key, when `backKey` is set
    bool backKey = false;                         ///< the device back key (Escape) presses it too
    engine::Ref<engine::Button> button;           ///< the button on this object when unset

    /// Puts a shortcut for `key` (and the back key when `backKey`) on `button`'s object.
    static KeyShortcut* Attach(engine::Button& button, engine::KeyCode key, bool backKey = false);

    void Start() override;
    /// Clicks the button when the key went down this frame and a tap could reach it.
    void Update() override;
};
