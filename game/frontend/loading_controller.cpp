// The loading overlay's load sequence and its button to continue.
#include "game/frontend/loading_controller.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/core/scene_manager.h"

engine::Ref<LoadingController> LoadingController::instance;

void LoadingController::Start() {
    instance = this;
    if (engine::GameObject* button = StartToContinueBtn.get())
        button->SetActive(false);
    else
        engine::Log::Error("UI: loading controller '{}' has no button to continue", name());
}

void LoadingController::LoadLevel(std::string SceneName) {
    if (engine::GameObject* screen = LoadingImage.get())
        screen->SetActive(true);
    else
        engine::Log::Error("UI: loading controller '{}' has no loading screen", name());
    StartSequence(LoadAsynchronously(std::move(SceneName)));
}

void LoadingController::TabToContinue() {
    if (!operatios) {
        engine::Log::Warning("UI: loading controller '{}' has no loaded scene to continue to", name());
        return;
    }
    operatios->allowSceneActivation = true;
}

engine::Sequence LoadingController::LoadAsynchronously(std::string SceneName) {
    operatios = engine::SceneManager::LoadSceneAsync(SceneName);
    operatios->allowSceneActivation = false;
    if (operatios->failed()) {
        // The scene loader has logged the name. Nothing will ever load: give the
        // player the screen back rather than a loading screen without end.
        engine::Log::Error("UI: loading controller could not load '{}'", SceneName);
        if (engine::GameObject* screen = LoadingImage.get()) screen->SetActive(false);
        co_return;
    }
    // The button is only looked at from the second step on, so it never shows
    // in the frame the load began, however fast the scene is.
    for (bool firstStep = true;; firstStep = false) {
        const std::shared_ptr<engine::AsyncOperation> op = operatios;
        if (!firstStep && op->progress() >= kHeldProgress) {
            if (engine::GameObject* button = StartToContinueBtn.get()) button->SetActive(true);
            co_return;
        }
        if (op->isDone()) co_return;
        if (engine::Slider* slider = ProgressSlider.get())
            slider->SetValue(std::clamp(op->progress() / kHeldProgress, 0.0f, 1.0f));
        co_await engine::NextFrame();
    }
}
