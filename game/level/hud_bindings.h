// How a level's HUD widgets are bound, written where the layout makes each
// widget (HudHandles::bindings) and applied by the HUD step: a held button
// (fire, zoom, run, jump, gun change) to pointer down and up, a clicked button
// (reload, pause) to its handler, the zoom slider to its change, a read-out
// label to the component that writes it (ammunition, health), the hit arrow and
// the movement stick to theirs.
#pragma once

#include "game/level/hud_handles.h"

namespace engine {
class Button;
class GameObject;
class Image;
class RectTransform;
class Slider;
class Text;
}  // namespace engine

class HudBindings {
  public:
    using Handler = void (_PlayerUIController::*)();
    using DialogHandler = void (_GameUIController::*)();

    /// The button's press and release (each finger on its own) call `pressed` and `released`.
    static HudBinding Held(engine::Button* button, Handler pressed, Handler released);
    /// The button's click calls the HUD controller's `Reload(0)`.
    static HudBinding ClickReload(engine::Button* button);
    /// The button's click calls `handler` on the dialogs' controller (left out without dialogs).
    static HudBinding ClickDialogs(engine::Button* button, DialogHandler handler);
    /// The slider's change calls the HUD controller's ZoomValueChange.
    static HudBinding ZoomChange(engine::Slider* slider);
    /// The label shows the player's ammunition (an AmmoBullets on it; the first is parts.ammo).
    static HudBinding AmmoReadout(engine::Text* label);
    /// The label shows the player's hit points (a PlayerHealth on it; the first is parts.health).
    static HudBinding HealthReadout(engine::Text* label);
    /// `owner` turns `arrow` towards the last shot that hit the player (a HitDirection on it;
    /// the first is parts.arrow).
    static HudBinding HitArrow(engine::GameObject* owner, engine::Image* arrow);
    /// The ring steers the player's input, its knob following the thumb up to the sheet's
    /// stick radius (a TouchMoveStick on it; the first is parts.stick).
    static HudBinding MoveStick(engine::RectTransform* ring, engine::RectTransform* knob);
};
