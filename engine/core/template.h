// Object templates: a named builder that makes a fresh object tree (a bullet,
// an enemy soldier, a cash effect). Instantiate wakes the tree once it is built.
#pragma once

#include <functional>
#include <string>

#include "engine/core/math.h"

namespace engine {

class GameObject;
class Transform;

class Template {
  public:
    using Builder = std::function<GameObject*()>;
    Template() = default;
    Template(std::string name, Builder build) : name_(std::move(name)), build_(std::move(build)) {}
    const std::string& name() const { return name_; }
    bool valid() const { return static_cast<bool>(build_); }

  private:
    friend GameObject* Instantiate(const Template&, const Vector3&, const Quaternion&, Transform*);
    friend GameObject* Instantiate(const Template&, Transform*);
    std::string name_;
    Builder build_;
};

/// Builds the template at a world pose (under `parent` when given) and returns
/// its root; null (and a logged error) for an empty template.
GameObject* Instantiate(const Template& templ, const Vector3& position, const Quaternion& rotation,
                        Transform* parent = nullptr);
/// Builds the template with its own local pose under `parent`.
GameObject* Instantiate(const Template& templ, Transform* parent = nullptr);

}  // namespace engine
