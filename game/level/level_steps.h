// The game's steps of assembling a level: the rules (the level set-up, its
// hooks into the packages, the timer), the dialogs (their manager, the
// controller their buttons call, the sounds) and the HUD (its manager, the
// controller of the thumb controls, the widgets' bindings). Each takes the
// widgets from HudHandles and returns what it made; the level scenes and the
// tests call the same steps, so a HUD control or a rule is wired in one place.
// The content (world, player, enemies, the layout) is the scenes' own.
#pragma once

#include <string>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/core/template.h"
#include "engine/render/image_store.h"
#include "fps/player_rig_template.h"

namespace engine {
class AudioSource;
class GameObject;
class Transform;
}  // namespace engine

struct HudHandles;
class AmmoBullets;
class GameController;
class HitDirection;
class PlayerHealth;
class PlayerKeyBindings;
class PlayerSettings;
class TimeManager;
class TouchControls;
class TouchMoveStick;
class _GameUIController;
class _GameUIManager;
class _PlayerUIController;
class _PlayerUIManager;

/// What the rules step needs besides the widgets.
struct RulesStepSheet {
    engine::Template helicopter;  ///< the enemy helicopter a level calls in
    engine::Transform* helicopterWayPoints = nullptr;
    std::vector<engine::Transform*> playerPositions;  ///< one per level
    std::vector<engine::GameObject*> enemyGroups;     ///< one per level, all off
    engine::GameObject* player = nullptr;             ///< the player's body
    engine::Template cashRewardEffect;
    float levelTime = 420;  ///< the timer's limit past level 10, seconds
};

/// What the rules step made.
struct LevelRules {
    GameController* setup = nullptr;
    TimeManager* timer = nullptr;
};

/// What the dialogs step needs besides the widgets.
struct DialogsStepSheet {
    engine::AudioClipHandle buttonSound;
    engine::AudioClipHandle levelComplete, levelFail, contractAssign;
    engine::Template headShotEffect;
    std::vector<engine::Sprite> warningGunSprites;  ///< index = level − 5
    std::vector<std::string> promoLinks;            ///< one per cross-promotion button
};

/// What the dialogs step made, on one "UIManagers" object.
struct LevelDialogs {
    engine::GameObject* managers = nullptr;
    engine::AudioSource* jingles = nullptr;
    engine::AudioSource* click = nullptr;
    _GameUIManager* manager = nullptr;
    _GameUIController* buttons = nullptr;
};

/// What the HUD step needs besides the widgets and the dialogs.
struct HudStepSheet {
    std::vector<engine::Sprite> crosshairSprites;  ///< one per gun number
    float stickRadius = 110;                       ///< canvas units the movement stick's knob travels
};

/// What the HUD step made; a part whose widget is missing stays null.
struct LevelHudParts {
    _PlayerUIManager* manager = nullptr;
    _PlayerUIController* controls = nullptr;
    PlayerKeyBindings* keys = nullptr;
    AmmoBullets* ammo = nullptr;
    PlayerHealth* health = nullptr;
    HitDirection* arrow = nullptr;
    TouchMoveStick* stick = nullptr;
    TouchControls* thumbs = nullptr;
};

class LevelSteps {
  public:
    /// The level set-up ("GameController") with the rules' hooks, and the level timer
    /// ("TimeManager") with its pulsing text.
    static LevelRules AddRules(const HudHandles& hud, const RulesStepSheet& sheet);
    /// The dialogs' manager and controller, and each dialog button bound to its handler
    /// (with its key).
    static LevelDialogs AddDialogs(const HudHandles& hud, const DialogsStepSheet& sheet);
    /// The HUD's manager and controller on `hudObject` (the HUD's layer when null), the
    /// keys on the dialogs' object, then each of the widgets' bindings (HudHandles::bindings:
    /// the read-outs' writers, the buttons' handlers, the hit arrow, the movement stick) in
    /// order, then the thumb controls.
    static LevelHudParts AddHud(const HudHandles& hud, const fps::PlayerRig& rig, const LevelDialogs& dialogs,
                                const HudStepSheet& sheet, engine::GameObject* hudObject = nullptr);
    /// The player's settings on the rig, the keys and the HUD (PlayerSettings, on an object of
    /// its own): applied now and whenever one changes; and the pad's hint line. After AddHud.
    static PlayerSettings* AddSettings(const HudHandles& hud, const fps::PlayerRig& rig,
                                       const LevelHudParts& parts);
};
