// A loaded scene: its name and its root objects in order. The engine keeps
// the active scene and one more for objects kept across loads.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace engine {

class GameObject;
class Transform;

class Scene {
  public:
    explicit Scene(std::string name) : name_(std::move(name)), handle_(++lastHandle_) {}
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    const std::string& name() const { return name_; }
    /// Tells loads apart: every scene loaded in this run has a handle of its
    /// own, so a level that is restarted (loaded again by its name) has a new one.
    int handle() const { return handle_; }
    std::vector<GameObject*> GetRootGameObjects() const;
    int rootCount() const { return static_cast<int>(roots_.size()); }
    /// Every object of the scene, roots and children, depth first.
    template <typename F>
    void ForEachObject(F&& visit) const {
        // Copy: a visit may create or move objects.
        std::vector<Transform*> roots = roots_;
        for (Transform* r : roots) VisitTree(r, visit);
    }
    /// The active scene, then the kept-objects scene.
    static void ForEachLoaded(const std::function<void(Scene&)>& visit);

  private:
    friend class GameObject;
    friend class Transform;
    friend class Engine;
    template <typename F>
    static void VisitTree(Transform* t, F&& visit);

    std::string name_;
    int handle_;
    std::vector<Transform*> roots_;
    static inline int lastHandle_ = 0;
};

}  // namespace engine

#include "engine/core/game_object.h"

namespace engine {
template <typename F>
void Scene::VisitTree(Transform* t, F&& visit) {
    visit(t->gameObject());
    std::vector<Transform*> children = t->children();
    for (Transform* c : children) VisitTree(c, visit);
}
}  // namespace engine
