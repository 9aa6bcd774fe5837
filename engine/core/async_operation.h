// A scene loading in the background: the loading screen polls its progress
// once per frame and lets it take over when the player taps to continue.
#pragma once

#include <memory>
#include <string>

namespace engine {

class AsyncOperation {
  public:
    /// 0..1. While activation is held, it stops at 0.9 once the scene is ready.
    float progress() const { return progress_; }
    /// The new scene is active.
    bool isDone() const { return isDone_; }
    /// When false the scene waits, ready, until it is set true.
    bool allowSceneActivation = true;
    const std::string& sceneName() const { return scene_; }
    /// Failed to start (no such scene); never becomes done.
    bool failed() const { return failed_; }

  private:
    friend class Engine;
    std::string scene_;
    float progress_ = 0;
    bool isDone_ = false;
    bool failed_ = false;
};

}  // namespace engine
