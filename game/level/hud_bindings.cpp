// The HUD widgets' bindings to the controllers and the read-outs' writers. A
// null widget binds nothing; a binding made on a controller is skipped once
// that controller has been destroyed.
#include "game/level/hud_bindings.h"

#include "engine/core/game_object.h"
#include "engine/core/object.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "fps/fps_player.h"
#include "fps/input_control.h"
#include "fps/player_rig_template.h"
#include "game/enemies/hit_direction.h"
#include "game/level/ammo_bullets.h"
#include "game/level/level_steps.h"
#include "game/level/player_health.h"
#include "game/level/touch_move_stick.h"
#include "game/state/game_ui_controller.h"
#include "game/state/player_ui_controller.h"

// Every function here only captures its widget pointers and returns a closure; nothing is attached
// until the HUD step calls that closure with the context. The widget pointers are raw, so the
// widgets must still exist at that moment, and applying the same binding twice would attach its
// listeners or component twice.
HudBinding HudBindings::Held(engine::Button* button, Handler pressed, Handler released) {
    return [button, pressed, released](const HudBindContext& to) {
        if (!button) return;
        button->onPointerDown.AddListener(&to.controls, pressed);
        button->onPointerUp.AddListener(&to.controls, released);
    };
}

HudBinding HudBindings::ClickReload(engine::Button* button) {
    return [button](const HudBindContext& to) {
        if (!button) return;
        // The click comes after this binding has returned, when `to` may be gone, so the listener
        // keeps its own Ref and not the context.
        const engine::Ref<_PlayerUIController> c = &to.controls;
        // A lambda is needed because Reload takes an argument, which a plain Handler cannot carry.
        button->onClick.AddListener([c] {
            if (_PlayerUIController* target = c.get()) target->Reload(0);
        });
    };
}

HudBinding HudBindings::ClickDialogs(engine::Button* button, DialogHandler handler) {
    return [button, handler](const HudBindContext& to) {
        if (button && to.dialogs) button->onClick.AddListener(to.dialogs, handler);
    };
}

HudBinding HudBindings::ZoomChange(engine::Slider* slider) {
    return [slider](const HudBindContext& to) {
        if (!slider) return;
        const engine::Ref<_PlayerUIController> c = &to.controls;
        // The slider's new value is dropped, as ZoomValueChange takes no argument.
        slider->onValueChanged.AddListener([c](float) {
            if (_PlayerUIController* target = c.get()) target->ZoomValueChange();
        });
    };
}

HudBinding HudBindings::AmmoReadout(engine::Text* label) {
    return [label](const HudBindContext& to) {
        if (!label) return;
        auto* ammo = label->gameObject().AddComponent<AmmoBullets>();
        ammo->txt = label;
        // Bindings run in list order, so with labels A then B both get their own AmmoBullets, but
        // parts.ammo stays with A's.
        if (!to.parts.ammo) to.parts.ammo = ammo;
    };
}

HudBinding HudBindings::HealthReadout(engine::Text* label) {
    return [label](const HudBindContext& to) {
        if (!label) return;
        auto* health = label->gameObject().AddComponent<PlayerHealth>();
        health->txt = label;
        // The player is read from the rig when the binding is applied, so the layout can make the
        // label without knowing the rig.
        health->player = to.rig.player;
        if (!to.parts.health) to.parts.health = health;
    };
}

HudBinding HudBindings::HitArrow(engine::GameObject* owner, engine::Image* arrow) {
    return [owner, arrow](const HudBindContext& to) {
        if (!owner) return;
        auto* hit = owner->AddComponent<HitDirection>();
        // A rig without a body still gets the component, with a null target.
        hit->target = to.rig.body ? &to.rig.body->transform() : nullptr;
        hit->direction = arrow;
        if (!to.parts.arrow) to.parts.arrow = hit;
    };
}

HudBinding HudBindings::MoveStick(engine::RectTransform* ring, engine::RectTransform* knob) {
    return [ring, knob](const HudBindContext& to) {
        if (!ring) return;
        auto* stick = ring->gameObject().AddComponent<TouchMoveStick>();
        stick->input = to.rig.input;
        // Only the ring is required; a null knob is passed on as it is.
        stick->knob = knob;
        stick->radius = to.sheet.stickRadius;
        if (!to.parts.stick) to.parts.stick = stick;
    };
}
