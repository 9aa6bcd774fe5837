// The one list of a level's HUD and dialog widgets: the layout fills it, and the
// level steps (level_steps.h) wire the game's components to it. A new HUD
// control is a field here, made by the layout and wired by one step.
#pragma once

#include <vector>

namespace engine {
class Button;
class GameObject;
class Image;
class RectTransform;
class Slider;
class Text;
}  // namespace engine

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
    /// The thumb controls: the movement stick and the six buttons.
    std::vector<engine::GameObject*> touchControls;

    // The dialogs (all start hidden).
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
