// Showing and hiding the thumb controls by the device the player uses.
#include "game/level/touch_controls.h"

#include "engine/core/game_object.h"
#include "engine/input/input.h"

bool TouchControls::Wanted(Show rule, engine::InputDevice lastDevice, bool fingerDown, bool shownNow) {
    switch (rule) {
        case Show::Always:
            return true;
        case Show::Never:
            return false;
        case Show::WhenTouched:
            break;
    }
    if (lastDevice == engine::InputDevice::Touch) return true;
    // A thumb still on a control keeps them up: a player who bumps a key or the mouse
    // mid-fight must not lose the button under the finger.
    if (fingerDown) return shownNow;
    return false;
}

bool TouchControls::DialogUp() const {
    for (const engine::Ref<engine::GameObject>& dialog : dialogs)
        if (const engine::GameObject* g = dialog.get(); g && g->activeInHierarchy()) return true;
    return false;
}

void TouchControls::Start() {
    Apply(!DialogUp() && Wanted(show, engine::Input::lastDevice(), engine::Input::touchCount() > 0, false));
}

void TouchControls::Update() {
    const bool wanted =
        !DialogUp() && Wanted(show, engine::Input::lastDevice(), engine::Input::touchCount() > 0, shown_);
    if (wanted != shown_) Apply(wanted);
}

void TouchControls::Apply(bool shown) {
    shown_ = shown;
    for (const engine::Ref<engine::GameObject>& control : controls)
        if (engine::GameObject* g = control.get()) g->SetActive(shown);
}
