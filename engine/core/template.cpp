// Instantiating object templates.
#include "engine/core/template.h"

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"

namespace engine {

// Builds an object tree from a template's builder between BeginBuild and EndBuild, and both
// Instantiate overloads run through here. They differ only in the place callback, which runs after
// the builder returns and before EndBuild, so the root has its parent and pose by then. A builder
// that throws a std::exception leaves root null: place is skipped, EndBuild still runs and the
// caller gets null.
static GameObject* BuildTemplate(const Template& templ, const std::function<void(GameObject&)>& place,
                                 const Template::Builder& build) {
    if (!build) {
        Log::Error("ENGINE: cannot instantiate an empty template '{}'", templ.name());
        return nullptr;
    }
    Engine& e = Engine::Get();
    e.BeginBuild();
    GameObject* root = nullptr;
    try {
        root = build();
    } catch (const std::exception& ex) {
        Log::Error("ENGINE: template '{}' threw while building: {}", templ.name(), ex.what());
    }
    if (root) place(*root);
    e.EndBuild();
    return root;
}

GameObject* Instantiate(const Template& templ, const Vector3& position, const Quaternion& rotation,
                        Transform* parent) {
    return BuildTemplate(
        templ,
        [&](GameObject& root) {
            // Parent first: the world pose set next is converted to local values through whichever
            // parent the root has then.
            if (parent) root.transform().SetParent(parent, false);
            root.transform().SetPositionAndRotation(position, rotation);
        },
        templ.build_);
}

GameObject* Instantiate(const Template& templ, Transform* parent) {
    return BuildTemplate(
        templ,
        [&](GameObject& root) {
            if (parent) root.transform().SetParent(parent, false);
        },
        templ.build_);
}

}  // namespace engine
