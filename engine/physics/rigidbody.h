// A body moved by the physics world: bullets, wreck parts flung by an
// explosion, crates. It takes the colliders on its object and below it (down
// to the next body) as one shape, and writes its pose to its transform after
// each fixed step. A kinematic body is moved by code and pushes the others.
#pragma once

#include "engine/core/component.h"
#include "engine/core/math.h"

namespace engine {

class PhysicsSystem;
struct PhysicsBodyRecord;

/// How AddForce, AddTorque and AddExplosionForce treat their vector.
enum class ForceMode {
    Force,          // newtons, spread over the next step: Δv = F / mass × dt
    Acceleration,   // m/s², over the next step, mass ignored: Δv = a × dt
    Impulse,        // N·s, at once: Δv = F / mass
    VelocityChange  // m/s, at once, mass ignored: Δv = F
};

/// Axes a body may not move along or turn about (bits; combine with |).
enum class RigidbodyConstraints : unsigned {
    None = 0,
    FreezePositionX = 1u << 1,
    FreezePositionY = 1u << 2,
    FreezePositionZ = 1u << 3,
    FreezeRotationX = 1u << 4,
    FreezeRotationY = 1u << 5,
    FreezeRotationZ = 1u << 6,
    FreezePosition = (1u << 1) | (1u << 2) | (1u << 3),
    FreezeRotation = (1u << 4) | (1u << 5) | (1u << 6),
    FreezeAll = (1u << 1) | (1u << 2) | (1u << 3) | (1u << 4) | (1u << 5) | (1u << 6),
};
constexpr RigidbodyConstraints operator|(RigidbodyConstraints a, RigidbodyConstraints b) {
    return static_cast<RigidbodyConstraints>(static_cast<unsigned>(a) | static_cast<unsigned>(b));
}
constexpr bool HasFlag(RigidbodyConstraints set, RigidbodyConstraints flag) {
    return (static_cast<unsigned>(set) & static_cast<unsigned>(flag)) == static_cast<unsigned>(flag);
}

/// Discrete checks contacts at the end of each step; Continuous also sweeps the
/// body's motion against scenery and kinematic bodies, so a fast bullet cannot
/// pass through a thin wall or the player between two steps.
enum class CollisionDetectionMode { Discrete, Continuous };

class Rigidbody final : public Component {
  public:
    ~Rigidbody() override;

    /// Kilograms; values at or below zero are logged and ignored.
    float mass() const { return mass_; }
    void SetMass(float kg);
    bool useGravity() const { return useGravity_; }
    void SetUseGravity(bool on);
    /// Moved only by code (transform, MovePosition); not by forces or contacts.
    bool isKinematic() const { return isKinematic_; }
    void SetIsKinematic(bool on);
    /// Each step velocity is multiplied by 1 / (1 + drag × dt). Negative values count as 0.
    float drag() const { return drag_; }
    void SetDrag(float drag);
    float angularDrag() const { return angularDrag_; }
    void SetAngularDrag(float drag);
    RigidbodyConstraints constraints() const { return constraints_; }
    void SetConstraints(RigidbodyConstraints constraints);
    CollisionDetectionMode collisionDetectionMode() const { return detection_; }
    void SetCollisionDetectionMode(CollisionDetectionMode mode);

    /// World velocity of the body's origin, m/s.
    Vector3 velocity() const;
    void SetVelocity(const Vector3& v);
    /// World angular velocity, radians per second about each axis.
    Vector3 angularVelocity() const;
    void SetAngularVelocity(const Vector3& w);

    /// The body's pose in the world (its transform's, as of the last step or sync).
    Vector3 position() const;
    Quaternion rotation() const;
    /// Centre of mass in the body's own space: the volume-weighted centre of its colliders.
    Vector3 centerOfMass() const;
    Vector3 worldCenterOfMass() const;
    /// Velocity of a world point carried by the body (linear plus angular).
    Vector3 GetPointVelocity(const Vector3& worldPoint) const;

    /// Pushes the body through its centre of mass; see ForceMode. Wakes it.
    void AddForce(const Vector3& force, ForceMode mode = ForceMode::Force);
    /// Turns the body (the vector's length is the amount, its direction the axis).
    void AddTorque(const Vector3& torque, ForceMode mode = ForceMode::Force);
    /// Pushes at a world point, which also turns the body.
    void AddForceAtPosition(const Vector3& force, const Vector3& worldPoint,
                            ForceMode mode = ForceMode::Force);
    /// A blast at `explosionPosition`. With d the distance from the blast to the
    /// body's centre of mass and r = `explosionRadius`, the push has magnitude
    /// explosionForce × (1 − d / r) (nothing at d ≥ r; the full force everywhere
    /// when r ≤ 0) and points from the apparent centre, the blast moved down by
    /// `upwardsModifier` metres, to the centre of mass — so a positive modifier
    /// lifts things. A body right at the apparent centre is pushed straight up.
    void AddExplosionForce(float explosionForce, const Vector3& explosionPosition, float explosionRadius,
                           float upwardsModifier = 0.0f, ForceMode mode = ForceMode::Force);

    /// Moves the body to `position` at the next fixed step (a kinematic body
    /// sweeps there and pushes what is in the way; a dynamic one is placed there).
    void MovePosition(const Vector3& position);
    void MoveRotation(const Quaternion& rotation);

    /// Resting bodies fall asleep and cost nothing until touched or pushed.
    bool IsSleeping() const;
    void WakeUp();
    void Sleep();

    // Rigidbody joins the physics world when its object is active.
    void OnEnable() final;
    void OnDisable() final;

  private:
    friend class PhysicsSystem;

    float mass_ = 1.0f;
    bool useGravity_ = true;
    bool isKinematic_ = false;
    float drag_ = 0.0f;
    float angularDrag_ = 0.05f;
    RigidbodyConstraints constraints_ = RigidbodyConstraints::None;
    CollisionDetectionMode detection_ = CollisionDetectionMode::Discrete;
    Vector3 velocity_{0, 0, 0};  // kept here while not in the world
    Vector3 angularVelocity_{0, 0, 0};
    PhysicsSystem* system_ = nullptr;
    PhysicsBodyRecord* record_ = nullptr;
};

}  // namespace engine
