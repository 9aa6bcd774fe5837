// The on-screen layout shared by both level scenes, on one canvas "Canvas":
// the heads-up display (health bar, kill count, timer, per-hit cash, ammunition,
// crosshair, scope, hit arrow, the touch buttons, zoom slider and movement
// stick) and above it the level's dialogs (objective, gun warning, pause,
// failed, time-up, completed, rating), the cross-promotion buttons and the
// animal alert. Only widgets are made here, each HUD read-out and button with
// its binding (HudHandles::bindings), which the HUD step applies.
#pragma once

#include <string>
#include <vector>

#include "engine/core/template.h"
#include "game/level/hud_handles.h"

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
    /// The first front end's dialogs, with the pause button that opens them and the per-hit
    /// cash read-out; the second front end's mission screens bring their own.
    bool firstFrontEnd = true;
};

HudHandles BuildLevelHud(const LevelHudSheet& sheet);

/// The per-hit cash effect: "10 $" rising beside the crosshair (its first text shows the amount),
/// made under `layer` (HudHandles::root).
engine::Template CashRewardEffectTemplate(engine::RectTransform* layer);
/// The head-shot effect: "HEADSHOT" across the upper screen, made under `layer` (HudHandles::root).
engine::Template HeadShotEffectTemplate(engine::RectTransform* layer);
/// The marker the helicopter and the vehicle float above them.
engine::Template EnemyMarkerTemplate();

}  // namespace scenes
