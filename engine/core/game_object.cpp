// Scene objects: creation, components, activation and finding by name or tag.
#include "engine/core/game_object.h"

#include "engine/core/engine.h"
#include "engine/core/log.h"

namespace engine {

// Builds scene objects and reports their changes to the engine. Creation puts the object in the
// engine's store and the target scene before any parenting, then Attach and SetActive tell the
// engine when components should wake, go live or stop. Both hold back while pendingWake_ is set,
// since the end of the build does that waking. The finders walk the loaded scenes and match active
// objects only.
GameObject* GameObject::Create(std::string name, Transform* parent) {
    return CreateWithTransform(std::move(name), std::make_unique<Transform>(), parent);
}

GameObject* GameObject::CreateWithTransform(std::string name, std::unique_ptr<Transform> t,
                                            Transform* parent) {
    Engine& e = Engine::Get();
    GameObject* g = e.AdoptObject(std::unique_ptr<GameObject>(new GameObject()));
    g->name = std::move(name);
    g->transform_ = t.get();
    // The Transform goes in as the first component directly, not through Attach, so no
    // WakeComponent or MakeLive call is made for it here.
    t->gameObject_ = g;
    g->components_.push_back(std::move(t));
    g->scene_ = &e.TargetScene();
    // Entered as a root even when a parent is given; SetParent runs last, once the transform knows
    // its object and scene.
    g->scene_->roots_.push_back(g->transform_);
    e.NoteCreated(g);
    if (parent) g->transform_->SetParent(parent, false);
    return g;
}

GameObject::~GameObject() = default;

void GameObject::SetLayer(int layer) {
    if (layer < 0 || layer > 31) {
        Log::Error("ENGINE: layer {} of '{}' is outside 0..31; kept {}", layer, name, layer_);
        return;
    }
    layer_ = layer;
}

bool GameObject::activeInHierarchy() const {
    for (const Transform* t = transform_; t; t = t->parent())
        if (!t->gameObject().activeSelf_) return false;
    return true;
}

void GameObject::SetActive(bool active) {
    if (activeSelf_ == active) return;
    // The effective state is read on both sides of the change: under an inactive parent both reads
    // give false, so the flag changes but the engine is not called.
    const bool was = activeInHierarchy();
    activeSelf_ = active;
    const bool now = activeInHierarchy();
    if (pendingWake_ || !Engine::Exists()) return;  // the end of the build wakes it
    if (!was && now) Engine::Get().Activate(*this);
    if (was && !now) Engine::Get().Deactivate(*this);
}

void GameObject::Attach(std::unique_ptr<Component> c, unsigned hooks) {
    Component* raw = c.get();
    raw->gameObject_ = this;
    raw->hooks_ = hooks;
    components_.push_back(std::move(c));
    if (!pendingWake_ && activeInHierarchy()) {
        Engine& e = Engine::Get();
        e.WakeComponent(*raw);
        // State is read again after waking: a component that is by now disabled, destroyed or
        // under an inactive object must not go live.
        if (raw->enabledSelf_ && !raw->destroyed_ && activeInHierarchy()) e.MakeLive(*raw);
    }
}

// For "A/B/C", `first` is "A" and "B/C" goes to Transform::Find; without a slash the whole path is
// the name. The first part may match any active object, not just a root, and if one "A" lacks the
// child, the walk tries the next.
static GameObject* FindByPath(std::string_view path) {
    size_t slash = path.find('/');
    std::string_view first = path.substr(0, slash);
    GameObject* found = nullptr;
    GameObject::ForEachLoadedObject([&](GameObject& g) {
        if (found || g.name != first || !g.activeInHierarchy()) return;
        if (slash == std::string_view::npos) {
            found = &g;
            return;
        }
        Transform* t = g.transform().Find(path.substr(slash + 1));
        if (t && t->gameObject().activeInHierarchy()) found = &t->gameObject();
    });
    return found;
}

GameObject* GameObject::Find(std::string_view name) {
    if (name.empty()) return nullptr;
    return FindByPath(name);
}

GameObject* GameObject::FindWithTag(std::string_view tag) {
    GameObject* found = nullptr;
    ForEachLoadedObject([&](GameObject& g) {
        if (!found && g.tag == tag && g.activeInHierarchy()) found = &g;
    });
    return found;
}

std::vector<GameObject*> GameObject::FindGameObjectsWithTag(std::string_view tag) {
    std::vector<GameObject*> out;
    ForEachLoadedObject([&](GameObject& g) {
        if (g.tag == tag && g.activeInHierarchy()) out.push_back(&g);
    });
    return out;
}

void Destroy(GameObject* object, float delay) {
    if (!object) return;
    Engine::Get().ScheduleDestroy(object, delay);
}

void Destroy(Component* component, float delay) {
    if (!component) return;
    Engine::Get().ScheduleDestroy(component, delay);
}

void DontDestroyOnLoad(GameObject* object) {
    if (!object) return;
    Transform& root = object->transform().root();
    if (&root != &object->transform())
        Log::Warning("ENGINE: DontDestroyOnLoad on '{}', which is not a root; keeping its root '{}'",
                     object->name, root.name());
    Engine::Get().MoveToKept(root.gameObject());
}

}  // namespace engine
