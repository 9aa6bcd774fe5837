// The base of every collision volume on a scene object: walls, floors, lava and
// pickup volumes, the animals' detection volumes, bullets and wreck parts.
// A collider on an object with a Rigidbody (or below one) moves with that body;
// without one it is scenery, and it follows its transform when code moves it.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/bounds.h"
#include "engine/core/math.h"

namespace engine {

class PhysicsSystem;
class Rigidbody;
struct PhysicsColliderRecord;

namespace detail {
/// A collider's shape in its own (unscaled) space; the physics world scales it.
struct ShapeDesc {
    enum class Kind { Box, Sphere, Capsule, Mesh, Controller };
    Kind kind = Kind::Box;
    Vector3 size{1, 1, 1};                           // box: full lengths
    float radius = 0.5f;                             // sphere, capsule, controller
    float height = 2.0f;                             // capsule, controller: full height including the caps
    int direction = 1;                               // capsule axis: 0 X, 1 Y, 2 Z
    const std::vector<Vector3>* vertices = nullptr;  // mesh
    const std::vector<int>* indices = nullptr;       // mesh: three per triangle
};
}  // namespace detail

/// Contact callbacks (OnTriggerEnter/Stay/Exit, OnCollisionEnter) go to every
/// component of the collider's object, and of its body's object when that is a
/// different one, enabled or not (a switched-off behaviour still hears them).
/// Trigger callbacks need a Rigidbody or a CharacterController on one side. In a
/// step, collision enters come first, then trigger exits, enters and stays.
class Collider : public Behaviour {
  public:
    ~Collider() override;

    /// A trigger reports overlaps (OnTrigger*) and never blocks anything.
    bool isTrigger() const { return isTrigger_; }
    void SetIsTrigger(bool trigger);
    /// Offset of the shape's centre in the object's own space (scaled with it). Meshes ignore it.
    const Vector3& center() const { return center_; }
    void SetCenter(const Vector3& center);

    /// World-space box around the shape; empty (size 0 at the object) while not in the world.
    Bounds bounds() const;
    /// The body this collider moves with, or null for scenery. Null while not in the world.
    Rigidbody* attachedRigidbody() const;
    /// The layer of the collider's object (0..31), which the layer matrix and masks test.
    int layer() const;
    /// In the physics world: awake, enabled and on an active object.
    bool isInWorld() const { return record_ != nullptr; }

    // Collider joins the physics world when enabled and leaves it when disabled
    // (a collider inside a trigger gets its OnTriggerExit then).
    void OnEnable() final;
    void OnDisable() final;

  protected:
    Collider() = default;
    /// The shape for the world to build.
    virtual detail::ShapeDesc Describe() const = 0;
    /// Subclasses call this after a change of their shape's values.
    void ShapeChanged();

  private:
    friend class PhysicsSystem;
    friend class CharacterController;

    bool isTrigger_ = false;
    Vector3 center_{0, 0, 0};
    PhysicsSystem* system_ = nullptr;          // set while in the world
    PhysicsColliderRecord* record_ = nullptr;  // the world's entry for this collider
};

}  // namespace engine
