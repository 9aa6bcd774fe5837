// The loading scene's progress slider.
#include "game/frontend/progress_bar.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/services/loading_screen.h"

// Copies the loading-screen service's progress to the slider each frame; without a slider it logs
// once at start and then does nothing.
void ProgressBar::Start() {
    slider = GetComponent<engine::Slider>();
    if (!slider.get()) engine::Log::Error("UI: progress bar '{}' has no slider on its object", name());
}

void ProgressBar::Update() {
    if (engine::Slider* s = slider.get()) s->SetValue(engine::LoadingScreen::Instance().progress());
}
