// What the survival run asks of its mission screen (the survival twin of the
// mission screens): the gameplay buttons back when the cut scene ends, the
// skip button gone, and the complete and failed dialogs. Kept in one place so
// the waves, the cut scene and their tests reach the screen the same way.
#pragma once

#include <functional>

struct SurvivalScreens {
    static void ShowGameplayButtons();
    static void HideSkipButton();
    static void ShowLevelComplete();
    static void ShowLevelFailed();
    /// The hint label away (the crosshair is back to its ordinary form).
    static void HideHint();
    /// What the skip button does (the survival controller's SkipCutScene).
    static void SetSkip(std::function<void()> skip);
};
