// The mission screens of the survival scene "SurvivalMode": the shared design
// of MissionScreens with the survival row of differences. Its opening ends in
// the cut scene's skip button; it pays nothing, unlocks nothing and leaves the
// scene through the loading scene.
#pragma once

#include <functional>

#include "engine/core/object.h"
#include "game/survival/mission_screens.h"

class SurvivalUIController : public MissionScreens {
  public:
    // Designer-set.
    /// The opening cut scene's skip button; pressing it runs `onSkip`.
    engine::Ref<engine::GameObject> SkipBtn;

    /// What the skip button does: the survival controller sets it (it skips the cut scene
    /// and hides the button).
    std::function<void()> onSkip;

    /// The survival scene's screens; set when they first start.
    static engine::Ref<SurvivalUIController> _instance;
    /// Set when the player leaves through `next`; nobody reads it.
    static bool ifLevelComplete;

    static constexpr const char* kPlayScene = "SurvivalMode";
    static constexpr int kSurvivalReward = 4000;  ///< the summary's reward (nothing is paid)
    static constexpr int kLastLevel = 14;
    static constexpr const char* kNextLogLine = "done   ";

    SurvivalUIController();

    /// The complete dialog, an ad and the summary; no cash, no key, no rating.
    void show_levelComplete() override;
    /// The failed dialog, the summary and an ad.
    void show_levelFailed() override;
    /// The skip button: runs `onSkip` (logged when nobody set it).
    void SkipCutScene();

  private:
    void StartTwin() override;
    void BecomeInstance() override;
    void EndOpening() override;
    bool& levelCompleteFlag() override { return ifLevelComplete; }
};
