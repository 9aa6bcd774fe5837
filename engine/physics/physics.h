// The game's door to the physics world: ray casts for shots and line-of-sight
// checks, sphere casts and overlaps for melee and explosions, the layer
// collision matrix and gravity. Every call goes to the running engine's
// PhysicsSystem (made on first use).
#pragma once

#include <vector>

#include "engine/core/math.h"
#include "engine/physics/raycast_hit.h"

namespace engine {

class Collider;
class PhysicsSystem;

struct Physics {
    /// The running engine's physics system (asserts when no engine runs).
    static PhysicsSystem& System();

    /// m/s²; (0, −9.81, 0) unless set.
    static Vector3 gravity();
    static void SetGravity(const Vector3& g);

    /// Whether queries see triggers when they say QueryTriggerInteraction::UseGlobal (false unless set).
    static bool queriesHitTriggers();
    static void SetQueriesHitTriggers(bool on);

    /// Stops (or restores) contacts and trigger callbacks between two layers (0..31).
    static void IgnoreLayerCollision(int layerA, int layerB, bool ignore = true);
    static bool GetIgnoreLayerCollision(int layerA, int layerB);

    /// Takes transforms moved by code into the world now (queries do this themselves
    /// unless PhysicsSystem::autoSyncTransforms is off).
    static void SyncTransforms();

    /// The nearest collider along the ray within `maxDistance` metres, on a layer of
    /// `layerMask`; triggers only when asked. `direction` need not be unit length.
    static bool Raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hit,
                        float maxDistance = kInfiniteDistance, int layerMask = kDefaultRaycastLayers,
                        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    /// The same, when only whether something is there matters.
    static bool Raycast(const Vector3& origin, const Vector3& direction,
                        float maxDistance = kInfiniteDistance, int layerMask = kDefaultRaycastLayers,
                        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    /// The same along a Ray (a tap on the screen through Camera::ScreenPointToRay).
    static bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance = kInfiniteDistance,
                        int layerMask = kDefaultRaycastLayers,
                        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    static bool Raycast(const Ray& ray, float maxDistance = kInfiniteDistance,
                        int layerMask = kDefaultRaycastLayers,
                        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    /// Every collider along the ray, nearest first, one hit each.
    static std::vector<RaycastHit> RaycastAll(
        const Vector3& origin, const Vector3& direction, float maxDistance = kInfiniteDistance,
        int layerMask = kDefaultRaycastLayers,
        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    static std::vector<RaycastHit> RaycastAll(
        const Ray& ray, float maxDistance = kInfiniteDistance, int layerMask = kDefaultRaycastLayers,
        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    /// Sweeps a ball of `radius` metres along the ray; the nearest collider it meets.
    static bool SphereCast(const Vector3& origin, float radius, const Vector3& direction, RaycastHit& hit,
                           float maxDistance = kInfiniteDistance, int layerMask = kDefaultRaycastLayers,
                           QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    /// Every collider touching or inside the ball. The pointers are valid this frame only.
    static std::vector<Collider*> OverlapSphere(
        const Vector3& center, float radius, int layerMask = kAllLayers,
        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
};

}  // namespace engine
