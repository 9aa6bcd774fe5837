// The survival run's calls on its mission screen.
#include "game/survival/survival_screens.h"

#include "engine/core/log.h"

namespace {
void Missing(const char* what) {
    engine::Log::Warning("SURVIVAL: no survival screen to {}", what);
}
}  // namespace

void SurvivalScreens::ShowGameplayButtons() {
    Missing("show the gameplay buttons");
}
void SurvivalScreens::HideSkipButton() {
    Missing("hide the skip button");
}
void SurvivalScreens::ShowLevelComplete() {
    Missing("show the complete dialog");
}
void SurvivalScreens::ShowLevelFailed() {
    Missing("show the failed dialog");
}
