// A scene object: name, tag, layer, active state, one Transform and its
// components in the order they were added. Everything the player sees or
// touches in a level is one of these, or a tree of them.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/transform.h"

namespace engine {

class Scene;

template <typename T>
constexpr unsigned HookMaskOf() {
    unsigned m = 0;
    if constexpr (!std::is_same_v<decltype(&T::Update), void (Component::*)()>) m |= kHookUpdate;
    if constexpr (!std::is_same_v<decltype(&T::LateUpdate), void (Component::*)()>) m |= kHookLateUpdate;
    if constexpr (!std::is_same_v<decltype(&T::FixedUpdate), void (Component::*)()>) m |= kHookFixedUpdate;
    if constexpr (!std::is_same_v<decltype(&T::OnGUI), void (Component::*)()>) m |= kHookOnGUI;
    return m;
}

class GameObject final : public Object {
  public:
    /// Makes an object in the scene being built, or else the active scene. It is
    /// active; inside a scene build or Instantiate its components wake at the end
    /// of the build, otherwise each wakes as it is added.
    static GameObject* Create(std::string name = "GameObject", Transform* parent = nullptr);
    /// The same with a Transform subclass (a RectTransform for a widget).
    template <typename T>
    static GameObject* CreateWith(std::string name, Transform* parent = nullptr) {
        static_assert(std::is_base_of_v<Transform, T>);
        return CreateWithTransform(std::move(name), std::make_unique<T>(), parent);
    }

    ~GameObject() override;

    std::string name;
    std::string tag = "Untagged";

    int layer() const { return layer_; }
    /// Layers are 0..31; anything else is logged and ignored.
    void SetLayer(int layer);
    bool CompareTag(std::string_view t) const { return tag == t; }

    bool activeSelf() const { return activeSelf_; }
    /// Active itself and every ancestor active.
    bool activeInHierarchy() const;
    /// Deactivating runs OnDisable below and ends the sequences of those components.
    void SetActive(bool active);

    Transform& transform() const { return *transform_; }
    Scene* scene() const { return scene_; }
    /// Destroy has been asked for (the object goes at the end of the frame).
    bool isDestroying() const { return destroying_; }

    template <typename T, typename... Args>
    T* AddComponent(Args&&... args) {
        static_assert(std::is_base_of_v<Component, T>, "AddComponent needs a Component type");
        auto c = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = c.get();
        Attach(std::move(c), HookMaskOf<T>());
        return raw;
    }
    /// The first component of type T (or derived from it), or null.
    template <typename T>
    T* GetComponent() const {
        for (const auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get())) return t;
        return nullptr;
    }
    template <typename T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        for (const auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
        return out;
    }
    /// This object first, then its subtree depth first; inactive objects only when asked.
    template <typename T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        T* found = nullptr;
        VisitSubtree(includeInactive, [&](const GameObject& g) {
            if (!found) found = g.GetComponent<T>();
            return found == nullptr;
        });
        return found;
    }
    template <typename T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        VisitSubtree(includeInactive, [&](const GameObject& g) {
            for (T* t : g.GetComponents<T>()) out.push_back(t);
            return true;
        });
        return out;
    }
    /// This object or the nearest ancestor carrying a T.
    template <typename T>
    T* GetComponentInParent() const {
        for (const Transform* t = transform_; t; t = t->parent())
            if (T* c = t->gameObject().GetComponent<T>()) return c;
        return nullptr;
    }
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    // Finding objects in the loaded scenes (the active one and the kept ones).
    /// The first active object with this name; a '/' path walks children. Null when none.
    static GameObject* Find(std::string_view name);
    static GameObject* FindWithTag(std::string_view tag);
    static std::vector<GameObject*> FindGameObjectsWithTag(std::string_view tag);
    /// Every component of type T on active objects.
    template <typename T>
    static std::vector<T*> FindObjectsOfType() {
        std::vector<T*> out;
        ForEachLoadedObject([&](GameObject& g) {
            if (g.activeInHierarchy())
                for (T* t : g.GetComponents<T>()) out.push_back(t);
        });
        return out;
    }
    template <typename T>
    static T* FindObjectOfType() {
        T* found = nullptr;
        ForEachLoadedObject([&](GameObject& g) {
            if (!found && g.activeInHierarchy()) found = g.GetComponent<T>();
        });
        return found;
    }

    /// Calls `visit` for every object of every loaded scene, roots and children.
    template <typename F>
    static void ForEachLoadedObject(F&& visit);

  private:
    friend class Engine;
    friend class Scene;
    friend class Transform;
    GameObject() = default;
    static GameObject* CreateWithTransform(std::string name, std::unique_ptr<Transform> t, Transform* parent);
    void Attach(std::unique_ptr<Component> c, unsigned hooks);
    template <typename F>
    void VisitSubtree(bool includeInactive, F&& visit) const;

    std::vector<std::unique_ptr<Component>> components_;
    Transform* transform_ = nullptr;
    Scene* scene_ = nullptr;
    int layer_ = 0;
    bool activeSelf_ = true;
    bool destroying_ = false;
    bool pendingWake_ = false;  // made inside a build that has not finished yet
    size_t storeIndex_ = 0;     // position in the engine's object store
};

template <typename T>
T* Component::GetComponent() const {
    return gameObject_->GetComponent<T>();
}

template <typename F>
void GameObject::VisitSubtree(bool includeInactive, F&& visit) const {
    if (!includeInactive && !activeInHierarchy()) return;
    if (!visit(*this)) return;
    for (Transform* child : transform_->children()) {
        const GameObject& g = child->gameObject();
        if (!includeInactive && !g.activeSelf()) continue;
        g.VisitSubtree(includeInactive, visit);
    }
}

/// Removes an object (with its children) or one component at the end of the
/// frame in which `delay` seconds of game time have run out.
void Destroy(GameObject* object, float delay = 0.0f);
void Destroy(Component* component, float delay = 0.0f);
/// Keeps a root object (and its children) alive across scene loads.
void DontDestroyOnLoad(GameObject* object);

}  // namespace engine

#include "engine/core/scene.h"

namespace engine {
template <typename F>
void GameObject::ForEachLoadedObject(F&& visit) {
    Scene::ForEachLoaded([&](Scene& s) { s.ForEachObject(visit); });
}
}  // namespace engine
