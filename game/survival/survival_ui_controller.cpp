// The survival twin's differences: only the gameplay buttons hidden at start,
// the skip button after three seconds, a summary reward of 4000 and nothing
// paid, the limit of 14 for `next`, and the ways out through the loading scene.
#include "game/survival/survival_ui_controller.h"

#include "engine/core/log.h"

engine::Ref<SurvivalUIController> SurvivalUIController::_instance;
bool SurvivalUIController::ifLevelComplete = false;

namespace {

const MissionTwinRules kSurvivalRules{
    .twin = "SurvivalUIController",
    .openingWait = 3.0f,
    .playScene = SurvivalUIController::kPlayScene,
    .leaveThroughLoading = true,
    .lastLevel = SurvivalUIController::kLastLevel,
    .nextLogLine = SurvivalUIController::kNextLogLine,
};

}  // namespace

SurvivalUIController::SurvivalUIController() : MissionScreens(kSurvivalRules) {}

void SurvivalUIController::StartTwin() {
    hide_GPbuttons();
}

void SurvivalUIController::BecomeInstance() {
    ifLevelComplete = false;
    _instance = this;
}

void SurvivalUIController::EndOpening() {
    SetShown(SkipBtn, true, "SkipBtn");
}

void SurvivalUIController::show_levelComplete() {
    SetShown(LevelComplete, true, "LevelComplete");
    ShowUnityAd();
    StartShowReward(kSurvivalReward);
}

void SurvivalUIController::show_levelFailed() {
    SetShown(LevelFailed, true, "LevelFailed");
    StartShowReward(0);
    ShowUnityAd();
}

void SurvivalUIController::SkipCutScene() {
    if (!onSkip) {
        engine::Log::Error("MISSION: the skip button was pressed with no cut scene to skip");
        return;
    }
    onSkip();
}
