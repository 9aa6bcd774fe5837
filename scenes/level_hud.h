// The on-screen layout shared by both level scenes, on one canvas "Canvas":
// the heads-up display (health bar, kill count, timer, per-hit cash, ammunition,
// crosshair, scope, hit arrow, the touch buttons, zoom slider and movement
// stick) and above it the level's dialogs (objective, gun warning, pause,
// failed, time-up, completed, rating), the cross-promotion buttons and the
// animal alert. Only widgets are made here; the scene wires the components.
#pragma once

#include <string>
#include <vector>

#include "engine/core/template.h"

namespace engine {
class Button;
class GameObject;
class Image;
class RectTransform;
class Slider;
class Text;
}  // namespace engine

namespace scenes {

/// A cross-promotion button: the game it names and the link it opens.
struct CrossPromo {
    const char* label;
    const char* url;
};

/// What the layout shows that changes with the level.
struct LevelHudSheet {
    int level = 1;
    std::string modeName;   ///< "CLASSIC", "CHALLENGE" or "SPACE"
    std::string objective;  ///< the level's objective line
    std::string reward;     ///< the completed dialog's reward line
    std::vector<CrossPromo> promos;
};

/// The widgets made, for the scene to wire (valid during the build only).
struct LevelHud {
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

LevelHud BuildLevelHud(const LevelHudSheet& sheet);

/// The per-hit cash effect: "10 $" rising beside the crosshair (its first text shows the amount),
/// made under `layer` (LevelHud::root).
engine::Template CashRewardEffectTemplate(engine::RectTransform* layer);
/// The head-shot effect: "HEADSHOT" across the upper screen, made under `layer` (LevelHud::root).
engine::Template HeadShotEffectTemplate(engine::RectTransform* layer);
/// The marker the helicopter and the vehicle float above them.
engine::Template EnemyMarkerTemplate();

}  // namespace scenes
