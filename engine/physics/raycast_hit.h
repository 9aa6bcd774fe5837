// What a ray or shape query reports (a weapon's shot, an animal's look-ahead,
// a melee sweep), and the options every query takes: which layers it sees and
// whether trigger volumes stop it.
#pragma once

#include <limits>

#include "engine/core/math.h"

namespace engine {

class Collider;
class Rigidbody;
class Transform;

/// Whether a query sees trigger volumes. UseGlobal follows Physics::queriesHitTriggers (off unless set).
enum class QueryTriggerInteraction { UseGlobal, Ignore, Collide };

/// Layer masks are bit sets of layers 0..31.
inline constexpr int kAllLayers = -1;
/// Objects on this layer are skipped by queries that use the default mask.
inline constexpr int kIgnoreRaycastLayer = 2;
inline constexpr int kDefaultRaycastLayers = ~(1 << kIgnoreRaycastLayer);
inline constexpr float kInfiniteDistance = std::numeric_limits<float>::infinity();

/// One hit of a query. The pointers are valid until the end of the frame (or
/// until the object is destroyed): keep a Ref, not the pointer, across frames.
struct RaycastHit {
    Vector3 point{0, 0, 0};   // world position of the hit
    Vector3 normal{0, 0, 0};  // surface normal at the hit, facing the query
    float distance = 0;       // metres from the origin along the direction
    Collider* collider = nullptr;
    Rigidbody* rigidbody = nullptr;  // the body the collider belongs to, if any
    Transform* transform = nullptr;  // the body's transform if there is one, else the collider's
    int triangleIndex = -1;          // the triangle hit on a MeshCollider, else -1
};

}  // namespace engine
