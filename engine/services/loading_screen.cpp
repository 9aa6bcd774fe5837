// The loading screen's steps, driven by the engine's scene events: the
// loading scene becoming active starts the target's background load, and the
// start of each frame looks at how far it has got.
#include "engine/services/loading_screen.h"

#include <algorithm>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/core/scene_manager.h"
#include "engine/core/scene_registry.h"

namespace engine {
namespace {

// While activation is held the scene loader stops at this progress once the scene is ready.
constexpr float kHeldProgress = 0.9f;

}  // namespace

LoadingScreen& LoadingScreen::Instance() {
    return Engine::Get().GetOrAddSystem<LoadingScreen>();
}

bool LoadingScreen::LoadScene(std::string_view targetScene, std::string_view loadingScene,
                              bool manualActivation) {
    if (state_ == State::OpeningLoadingScene || state_ == State::Loading || state_ == State::Ready ||
        state_ == State::Activating) {
        Log::Error("SERVICES: loading screen is busy loading '{}'; '{}' was not loaded", target_,
                   targetScene);
        return false;
    }
    // Both names are looked up before anything is loaded, so an unknown target is found while the
    // current scene is still in place, not once the loading scene has replaced it.
    const bool haveTarget = SceneRegistry::Find(targetScene) != nullptr;
    const bool haveLoading = SceneRegistry::Find(loadingScene) != nullptr;
    if (!haveTarget || !haveLoading) {
        // The message names one missing scene; when both are missing it is the target.
        Log::Error(
            "SERVICES: loading screen cannot load '{}' through '{}': no scene '{}' in the scene list '{}'",
            targetScene, loadingScene, haveTarget ? loadingScene : targetScene, SceneRegistry::ActiveList());
        operation_.reset();
        target_ = std::string(targetScene);
        loadingScene_ = std::string(loadingScene);
        state_ = State::Failed;
        return false;
    }
    target_ = std::string(targetScene);
    loadingScene_ = std::string(loadingScene);
    manual_ = manualActivation;
    operation_.reset();
    // Set before the load is requested, because SceneLoaded relies on this state to recognise the
    // loading scene when it arrives.
    state_ = State::OpeningLoadingScene;
    SceneManager::LoadScene(loadingScene_);
    return true;
}

float LoadingScreen::progress() const {
    switch (state_) {
        case State::Loading:
        case State::Activating:
            if (!operation_) return 0;
            if (operation_->isDone()) return 1;
            // Stretches the held range to the full bar: a raw 0.45 shows as 0.5 and 0.9 as 1. Once
            // activation is allowed the raw value may pass 0.9, and the clamp keeps the result at
            // 1.
            return std::clamp(operation_->progress() / kHeldProgress, 0.0f, 1.0f);
        case State::Ready:
            return 1;
        default:
            return 0;
    }
}

void LoadingScreen::Activate() {
    if (state_ != State::Ready && state_ != State::Loading) {
        Log::Warning("SERVICES: loading screen has no loaded scene to activate");
        return;
    }
    // operation_ is set in both accepted states: StartTarget enters Loading only with a valid
    // operation, Ready follows from Loading, and each reset of operation_ comes with a change to
    // another state.
    operation_->allowSceneActivation = true;
    state_ = State::Activating;
}

// Takes two arrivals in turn: the loading scene starts the target, and the target ends the load.
// While the target is loading, scenes with other names are ignored.
void LoadingScreen::SceneLoaded(Scene& scene) {
    if (state_ == State::OpeningLoadingScene) {
        if (scene.name() == loadingScene_) {
            StartTarget();
        } else {
            Log::Warning(
                "SERVICES: scene '{}' was loaded in place of the loading scene '{}'; '{}' is not loaded",
                scene.name(), loadingScene_, target_);
            // Back to Idle, so that the abandoned load does not make the next LoadScene call
            // report busy.
            state_ = State::Idle;
        }
        return;
    }
    if ((state_ == State::Loading || state_ == State::Ready || state_ == State::Activating) && operation_ &&
        scene.name() == operation_->sceneName())
        Finish();
}

void LoadingScreen::StartTarget() {
    operation_ = SceneManager::LoadSceneAsync(target_);
    if (!operation_ || operation_->failed()) {
        // The scene list changed between LoadScene and now; the scene loader has logged the name.
        Log::Error("SERVICES: loading screen could not start loading '{}'", target_);
        operation_.reset();
        state_ = State::Failed;
        return;
    }
    operation_->allowSceneActivation = !manual_;
    // An automatic load skips Loading and goes straight to Activating, which PollInput ignores;
    // that is why its listeners are not called.
    state_ = manual_ ? State::Loading : State::Activating;
}

// Lets go of the operation and accepts a new load; target_ and loadingScene_ keep the names of the
// last one.
void LoadingScreen::Finish() {
    operation_.reset();
    state_ = State::Idle;
}

void LoadingScreen::PollInput() {
    if (state_ != State::Loading || !operation_) return;
    if (operation_->progress() >= kHeldProgress) {
        // The state changes before the listeners run, since one of them may call Activate, and
        // setting Ready afterwards would overwrite its Activating. Leaving Loading also stops
        // later frames from firing the event again for this load.
        state_ = State::Ready;
        onSceneReady.Invoke();
    }
}

}  // namespace engine
