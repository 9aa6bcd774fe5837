// From keys, mouse buttons and the pad to the HUD's handlers.
#include "game/level/player_key_bindings.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/input/input.h"
#include "game/state/game_ui_controller.h"
#include "game/state/player_ui_controller.h"

namespace {

using engine::GamepadAxis;
using engine::GamepadButton;
using engine::Input;

bool ZoomHeldOnDevices(engine::KeyCode zoomKey) {
    return (zoomKey != engine::KeyCode::None && Input::GetKey(zoomKey)) ||
           Input::GetGamepadAxis(GamepadAxis::LeftTrigger) > 0.5f;
}

template <typename T>
T* Find(engine::Ref<T>& ref, const engine::GameObject& self) {
    if (!ref) ref = self.GetComponent<T>();
    if (!ref) ref = engine::GameObject::FindObjectOfType<T>();
    return ref.get();
}

}  // namespace

void PlayerKeyBindings::Awake() {
    if (!Find(controls, gameObject()))
        engine::Log::Error("HUD: '{}' found no _PlayerUIController for the keys", name());
    if (!onPause && !Find(dialogs, gameObject()))
        engine::Log::Error("HUD: '{}' found no _GameUIController to pause", name());
}

void PlayerKeyBindings::OnEnable() {
    runningAtFrameEnd_ = engine::Time::timeScale > 0;
}

void PlayerKeyBindings::Update() {
    if (_PlayerUIController* c = controls.get()) {
        // The input reads the right button and the trigger as zoom by itself; the HUD
        // still has to hear of them for the scope overlay and the zoom slider.
        const bool onDevice = ZoomHeldOnDevices(zoomKey);
        bool zoom = onDevice;
        if (zoomToggles) {
            zoom = zoomHeld_;
            if (onDevice && !zoomDeviceHeld_) zoom = !zoomHeld_;
        }
        zoomDeviceHeld_ = onDevice;
        if (zoom != zoomHeld_) {
            zoomHeld_ = zoom;
            if (zoom)
                c->ZoomPressed();
            else
                c->ZoomReleased();
        }
        const bool gunChange = gunChangeKey != engine::KeyCode::None && Input::GetKey(gunChangeKey);
        if (gunChange != gunChangeHeld_) {
            gunChangeHeld_ = gunChange;
            if (gunChange)
                c->GunChangePressed();
            else
                c->GunChangeReleased();
        }
    }
    // Only a running level pauses, and only one that was already running when this
    // frame began: a dialog that let the level go on this very frame (its own back
    // key) must not have it paused again by the same press.
    const bool pause = Input::GetBackKeyDown() || Input::GetGamepadButtonDown(GamepadButton::Start) ||
                       (pauseKey != engine::KeyCode::None && Input::GetKeyDown(pauseKey));
    if (pause && runningAtFrameEnd_ && engine::Time::timeScale > 0) {
        if (onPause)
            onPause();
        else if (_GameUIController* d = dialogs.get())
            d->GamePaused();
    }
}

void PlayerKeyBindings::LateUpdate() {
    runningAtFrameEnd_ = engine::Time::timeScale > 0;
}

void PlayerKeyBindings::OnDisable() {
    _PlayerUIController* c = controls.get();
    if (zoomHeld_ && c) c->ZoomReleased();
    if (gunChangeHeld_ && c) c->GunChangeReleased();
    zoomHeld_ = gunChangeHeld_ = zoomDeviceHeld_ = false;
}
