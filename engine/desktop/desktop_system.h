// The desktop's part of each engine frame: at the input step it sets the
// mouse capture the game asks for; at the render step it draws the cameras,
// the widgets and the immediate-mode pass. Added by DesktopPlatform::AddSystems
// after the widget system, so the immediate-mode list it draws is this frame's.
#pragma once

#include <memory>

#include "engine/core/engine_system.h"

namespace engine {

class DesktopRuntime;

class DesktopSystem : public EngineSystem {
  public:
    explicit DesktopSystem(std::shared_ptr<DesktopRuntime> runtime) : runtime_(std::move(runtime)) {}
    void PollInput() override;
    void Render() override;
    /// Frees the GPU copies of pictures let go in the build, before the engine
    /// hands the old scene's memory back to the system.
    void SceneLoaded(Scene& scene) override;
    /// Holds a switch until the window shows a still picture (see SwitchCover).
    bool ReadyForSceneSwitch() override;

  private:
    std::shared_ptr<DesktopRuntime> runtime_;  // does nothing once the platform is closed
};

}  // namespace engine
