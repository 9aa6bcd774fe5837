// The survival run's calls on its mission screen, SurvivalUIController's
// `_instance`. A scene without one (the waves' own tests) logs each call.
#include "game/survival/survival_screens.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "game/survival/survival_ui_controller.h"

namespace {

SurvivalUIController* Screen(const char* what) {
    SurvivalUIController* screen = SurvivalUIController::_instance.get();
    if (!screen) engine::Log::Warning("SURVIVAL: no survival screen to {}", what);
    return screen;
}

}  // namespace

void SurvivalScreens::ShowGameplayButtons() {
    if (SurvivalUIController* s = Screen("show the gameplay buttons")) s->show_GPbuttons();
}

void SurvivalScreens::HideSkipButton() {
    if (SurvivalUIController* s = Screen("hide the skip button"))
        if (engine::GameObject* skip = s->SkipBtn.get()) skip->SetActive(false);
}

void SurvivalScreens::ShowLevelComplete() {
    if (SurvivalUIController* s = Screen("show the complete dialog")) s->show_levelComplete();
}

void SurvivalScreens::ShowLevelFailed() {
    if (SurvivalUIController* s = Screen("show the failed dialog")) s->show_levelFailed();
}

void SurvivalScreens::HideHint() {
    if (SurvivalUIController* s = Screen("hide the hint")) s->hide_hintText();
}

void SurvivalScreens::SetSkip(std::function<void()> skip) {
    SurvivalUIController* screen = SurvivalUIController::_instance.get();
    if (!screen) {
        // Before the screen's first frame its instance is not set yet: find it in the scene.
        const auto all = engine::GameObject::FindObjectsOfType<SurvivalUIController>();
        screen = all.empty() ? nullptr : all.front();
    }
    if (!screen) {
        engine::Log::Warning("SURVIVAL: no survival screen whose skip button could skip the cut scene");
        return;
    }
    screen->onSkip = std::move(skip);
}
