// Loading scenes by name, at once (at the end of the frame) or in the
// background with progress and held activation.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "engine/core/async_operation.h"

namespace engine {

class Scene;

class SceneManager {
  public:
    /// Replaces the active scene at the end of this frame (in the window, a few
    /// frames later: once the screen shows a still picture; see
    /// EngineSystem::ReadyForSceneSwitch).
    /// A name that is not in the active scene list is logged and ignored.
    static void LoadScene(std::string_view name);
    /// Starts a background load. The returned operation reports progress each
    /// frame; a name that is not in the list gives a failed operation (logged).
    static std::shared_ptr<AsyncOperation> LoadSceneAsync(std::string_view name);
    static Scene& GetActiveScene();
};

}  // namespace engine
