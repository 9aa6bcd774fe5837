// The mission screens of the second front end's mission scene "GamePlay": the
// shared design of MissionScreens with the mission's row of differences. It
// also picks the mission's look (battle or snow) and which level object is on,
// pays the mission's reward and unlocks the next level of the mode.
#pragma once

#include <string>
#include <vector>

#include "engine/core/object.h"
#include "engine/render/material.h"
#include "game/survival/mission_screens.h"

class UI_Custom : public MissionScreens {
  public:
    // Designer-set.
    engine::Ref<engine::GameObject> BattleModeLevel;  ///< root of the battle look
    engine::Ref<engine::GameObject> SnowModeLevel;    ///< root of the snow look
    engine::Ref<engine::GameObject> SnowParticle;     ///< the falling snow
    engine::MaterialHandle BattleModeSkybox;
    engine::MaterialHandle SnowModeSkybox;
    /// One root per mission level, indexed by the level number (entry 0 is never shown).
    std::vector<engine::Ref<engine::GameObject>> levels;

    // Runtime.
    int unlockedLevelPrefs = 1;  ///< the mode's highest unlocked level, read at start

    /// The mission scene's screens; set when they first start.
    static engine::Ref<UI_Custom> _instance;
    /// Set when the player leaves through `next`; the classic main menu then opens its level panel.
    static bool ifLevelComplete;

    static constexpr const char* kPlayScene = "GamePlay";
    static constexpr int kMissionReward = 500;
    static constexpr int kLastUnlockingLevel = 24;  ///< completing a level above this unlocks nothing
    static constexpr int kRatingEvery = 3;          ///< the rate-us prompt comes at every third level
    static constexpr int kFirstDeletedLevelKey = 2, kLastDeletedLevelKey = 15;  ///< "Level_2".."Level_15"
    static constexpr const char* kFailedLogLine = "show_levelFailed";

    UI_Custom();

    /// Cash, summary, then the rate-us prompt or the complete dialog with the unlock, then an ad.
    void show_levelComplete() override;
    /// Analytics event, the failed dialog, the summary and an ad.
    void show_levelFailed() override;

    /// The mode read at start ("Level" or "Snow"): the suffix of the unlock key.
    const std::string& mode() const { return mode_; }

  private:
    std::string mode_;

    void StartTwin() override;
    void BecomeInstance() override;
    void EndOpening() override;
    void AfterNotNow() override;
    bool& levelCompleteFlag() override { return ifLevelComplete; }

    void ChooseLook();
    void ShowSelectedLevel();
    /// Raises the mode's unlock when the level played is the highest unlocked (and unlocks any).
    void UnlockNextLevel();
};
