// What a collision tells each of the two objects that touched (a bullet meeting
// the player or a wall, a wreck part landing): the other collider, the contact
// points and how fast they met.
#pragma once

#include <vector>

#include "engine/core/math.h"

namespace engine {

class Collider;
class GameObject;
class Rigidbody;
class Transform;

/// One contact point, seen from the object receiving the callback.
struct ContactPoint {
    Vector3 point{0, 0, 0};
    Vector3 normal{0, 0, 0};  // points away from the other collider, towards this one
    float separation = 0;     // negative while the two overlap (metres)
    Collider* thisCollider = nullptr;
    Collider* otherCollider = nullptr;
};

/// Handed to OnCollisionEnter. Only valid inside the callback: do not store it.
struct Collision {
    Collider* collider = nullptr;      // the other collider
    Rigidbody* rigidbody = nullptr;    // the other collider's body, if any
    GameObject* gameObject = nullptr;  // the other collider's object
    Transform* transform = nullptr;    // the other body's transform, else the other collider's
    std::vector<ContactPoint> contacts;
    /// Velocity of the other object minus this one's, just before the step (m/s).
    Vector3 relativeVelocity{0, 0, 0};
    /// Total impulse the solver applied at the contacts in this step, pushing this object (N·s).
    Vector3 impulse{0, 0, 0};

    int contactCount() const { return static_cast<int>(contacts.size()); }
};

}  // namespace engine
