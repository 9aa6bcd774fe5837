// The loading-screen service: the second front end leaves a scene by loading
// a small loading scene ("LoadScreen"), which shows the progress of the real
// target loading behind it and, for manual activation, waits for the player
// before the target takes over. It is an engine system, so it outlives both
// scenes; the loading scene's components reach it through Instance().
//
// Flow: LoadScene(target, loading) → the loading scene is loaded (end of the
// frame) → once it is active, the target loads in the background with
// activation held → ready: progress() 1, onSceneReady fired once → Activate()
// → the target replaces the loading scene at the end of that frame.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "engine/core/async_operation.h"
#include "engine/core/engine_system.h"
#include "engine/services/event_listeners.h"

namespace engine {

class LoadingScreen final : public EngineSystem {
  public:
    enum class State {
        Idle,                 // no load going on
        OpeningLoadingScene,  // the loading scene is being loaded
        Loading,              // the target loads in the background
        Ready,                // the target is loaded and waits for Activate()
        Activating,           // Activate() was called; the target takes over when ready
        Failed,               // the last load could not start (logged)
    };

    /// The running engine's loading screen (added on first use). Asserts
    /// when no engine runs. Lives as long as the engine.
    static LoadingScreen& Instance();

    /// Loads `targetScene` through `loadingScene`. With `manualActivation`
    /// the target waits, loaded, for Activate(); otherwise it takes over as
    /// soon as it is ready (onSceneReady is then not fired). False, logged,
    /// and state Failed when either scene is not in the active scene list;
    /// false, logged and nothing changed when a load is already going on.
    bool LoadScene(std::string_view targetScene, std::string_view loadingScene, bool manualActivation = true);

    /// 0..1: 0 until the target starts loading, its load progress while it
    /// loads, 1 once it is ready. 0 when idle or failed.
    float progress() const;
    /// The target is loaded and waits for Activate().
    bool isReady() const { return state_ == State::Ready; }
    State state() const { return state_; }
    const std::string& targetScene() const { return target_; }
    const std::string& loadingScene() const { return loadingScene_; }

    /// Lets the waiting target take over (at the end of this frame). Called
    /// while the target still loads, it takes over as soon as it is ready
    /// and onSceneReady is not fired. With nothing loading, a warning is logged.
    void Activate();

    /// Fired once per manual load, at the start of the frame after the
    /// target became ready. Listeners stay until removed (or their owner is
    /// destroyed), so a listener without an owner hears every later load too.
    EventListeners onSceneReady;

    void PollInput() override;
    void SceneLoaded(Scene& scene) override;

  private:
    void StartTarget();
    void Finish();

    State state_ = State::Idle;
    std::string target_;
    std::string loadingScene_;
    bool manual_ = true;
    std::shared_ptr<AsyncOperation> operation_;
};

}  // namespace engine
