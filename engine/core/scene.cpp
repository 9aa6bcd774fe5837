// Loaded scenes and walking their objects.
#include "engine/core/scene.h"

#include "engine/core/engine.h"

namespace engine {

// Lists a scene's root objects in order and passes the engine's loaded scenes to a visitor.
Scene::~Scene() = default;

std::vector<GameObject*> Scene::GetRootGameObjects() const {
    std::vector<GameObject*> out;
    out.reserve(roots_.size());
    for (Transform* t : roots_) out.push_back(&t->gameObject());
    return out;
}

void Scene::ForEachLoaded(const std::function<void(Scene&)>& visit) {
    // With no engine nothing is loaded, so visit is not called.
    if (!Engine::Exists()) return;
    Engine& e = Engine::Get();
    visit(e.activeScene());
    visit(e.keptScene());
}

}  // namespace engine
