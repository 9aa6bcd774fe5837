// The one list of a level's HUD and dialog widgets: the layout fills it, and the
// level steps (level_steps.h) wire the game's components to it. A HUD read-out
// or button carries its binding from where the layout makes it (`bindings`,
// written with HudBindings), so a new one is one line of the layout; the HUD
// step applies them. The named fields are for the steps that fill a manager's
// designer-set fields, and for the tests.
#pragma once

#include <functional>
#include <vector>

namespace engine {
class Button;
class GameObject;
class Image;
class RectTransform;
class Slider;
class Text;
}  // namespace engine

namespace fps {
struct PlayerRig;
}

struct HudStepSheet;
struct LevelHudParts;
class _GameUIController;
class _PlayerUIController;

/// What a widget's binding reaches when the HUD step applies it: what the HUD step was
/// given and what it has made so far.
struct HudBindContext {
    const fps::PlayerRig& rig;
    _PlayerUIController& controls;
    _GameUIController* dialogs;  ///< null when the level has no dialogs
    const HudStepSheet& sheet;
    LevelHudParts& parts;  ///< a read-out's binding records the component it made here
};

/// A widget's binding: made where the layout makes the widget, applied by the HUD step.
using HudBinding = std::function<void(const HudBindContext&)>;

/// The widgets of a level's HUD and dialogs, as a layout made them (valid during the
/// build only). Any may be null: the steps leave out what a level does not have.
struct HudHandles {
    engine::RectTransform* canvas = nullptr;
    /// The HUD's layer, drawn under every dialog: what play puts up (the per-kill cash,
    /// the head-shot banner) goes here, so that no dialog is overprinted by it.
    engine::RectTransform* root = nullptr;

    // The HUD.
    engine::Button* fire = nullptr;
    engine::Button* zoom = nullptr;
    engine::Button* run = nullptr;
    engine::Button* jump = nullptr;
    engine::Button* gunChange = nullptr;
    engine::Button* reload = nullptr;
    engine::Button* pause = nullptr;
    engine::Slider* zoomSlider = nullptr;
    engine::Slider* healthSlider = nullptr;
    engine::Text* healthText = nullptr;
    engine::Text* ammoText = nullptr;
    engine::Text* killText = nullptr;   ///< "3/8"
    engine::Text* timerText = nullptr;  ///< its parent is the timer panel
    engine::Text* damageCashText = nullptr;
    engine::Image* crosshair = nullptr;
    engine::GameObject* crosshairReload = nullptr;  ///< the crosshair's reload form
    engine::GameObject* scope = nullptr;            ///< the scope overlay
    engine::GameObject* hitDirection = nullptr;
    engine::Image* hitArrow = nullptr;
    engine::RectTransform* moveStick = nullptr;
    engine::RectTransform* moveKnob = nullptr;
    engine::GameObject* alert = nullptr;
    engine::GameObject* padHints = nullptr;  ///< the pad's controls, shown while a pad is used
    engine::Text* padHintsText = nullptr;
    /// The thumb controls: the movement stick and the six buttons, each added where it is made.
    std::vector<engine::GameObject*> touchControls;
    /// The read-outs' and buttons' bindings, applied in this order by the HUD step once
    /// its manager, controller and key bindings are made (see HudBindings).
    std::vector<HudBinding> bindings;

    // The dialogs (all start hidden).
    engine::RectTransform* pausedPanel = nullptr;  ///< the pause dialog's panel (its settings button)
    engine::GameObject* objective = nullptr;
    engine::Text* targetText = nullptr;     ///< the kill target alone, in the objective dialog
    engine::Text* objectiveTime = nullptr;  ///< the time limit, in the objective dialog
    engine::GameObject* gunWarning = nullptr;
    engine::Image* gunWarningImage = nullptr;
    engine::GameObject* paused = nullptr;
    engine::GameObject* failed = nullptr;
    engine::GameObject* timeUp = nullptr;
    engine::GameObject* completed = nullptr;
    engine::GameObject* rateUs = nullptr;
    engine::Button* ok = nullptr;
    engine::Button* warningOk = nullptr;
    engine::Button* rateNow = nullptr;
    engine::Button* noRate = nullptr;
    std::vector<engine::Button*> resume, restart, home, next;
    std::vector<engine::GameObject*> crossPromos;
    std::vector<engine::Button*> crossPromoButtons;
};
