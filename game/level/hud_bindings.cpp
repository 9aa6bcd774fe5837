// The HUD widgets' bindings to the controllers.
#include "game/level/hud_bindings.h"

#include "engine/ui/button.h"
#include "engine/ui/slider.h"
#include "game/level/hud_handles.h"
#include "game/state/game_ui_controller.h"
#include "game/state/player_ui_controller.h"

namespace {

using Handler = void (_PlayerUIController::*)();

void BindHeld(engine::Button* button, _PlayerUIController& controls, Handler pressed, Handler released) {
    if (!button) return;
    button->onPointerDown.AddListener(&controls, pressed);
    button->onPointerUp.AddListener(&controls, released);
}

}  // namespace

void HudBindings::Bind(const HudHandles& w, _PlayerUIController& controls, _GameUIController* dialogs) {
    using C = _PlayerUIController;
    BindHeld(w.fire, controls, &C::FirePressed, &C::FireReleased);
    BindHeld(w.zoom, controls, &C::ZoomPressed, &C::ZoomReleased);
    BindHeld(w.run, controls, &C::RunPressed, &C::RunReleased);
    BindHeld(w.jump, controls, &C::JumpPressed, &C::JumpUnPressed);
    BindHeld(w.gunChange, controls, &C::GunChangePressed, &C::GunChangeReleased);
    if (w.reload) {
        const engine::Ref<C> c = &controls;
        w.reload->onClick.AddListener([c] {
            if (C* target = c.get()) target->Reload(0);
        });
    }
    if (w.pause && dialogs) w.pause->onClick.AddListener(dialogs, &_GameUIController::GamePaused);
    if (w.zoomSlider) {
        const engine::Ref<C> c = &controls;
        w.zoomSlider->onValueChanged.AddListener([c](float) {
            if (C* target = c.get()) target->ZoomValueChange();
        });
    }
}
