// The scene-loading facade the game calls.
#include "engine/core/scene_manager.h"

#include "engine/core/engine.h"

namespace engine {

// Passes each call straight to the engine that Engine::Get() returns, so this class keeps no state
// of its own.
void SceneManager::LoadScene(std::string_view name) {
    Engine::Get().RequestLoad(name);
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(std::string_view name) {
    return Engine::Get().RequestLoadAsync(name);
}

Scene& SceneManager::GetActiveScene() {
    return Engine::Get().activeScene();
}

}  // namespace engine
