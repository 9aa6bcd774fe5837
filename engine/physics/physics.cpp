// The Physics facade: forwards to the running engine's PhysicsSystem.
#include "engine/physics/physics.h"

#include "engine/core/engine.h"
#include "engine/physics/physics_system.h"

namespace engine {

// Holds no state of its own: each call fetches the running engine's PhysicsSystem here and passes
// its arguments on, so the answer and the settings belong to that system. The fetch goes through
// GetOrAddSystem, so even a plain getter can be the call that creates it. The Ray overloads unpack
// origin and direction, and the overloads without a hit parameter use a local one.
PhysicsSystem& Physics::System() {
    return Engine::Get().GetOrAddSystem<PhysicsSystem>();
}

Vector3 Physics::gravity() {
    return System().gravity();
}
void Physics::SetGravity(const Vector3& g) {
    System().SetGravity(g);
}

bool Physics::queriesHitTriggers() {
    return System().queriesHitTriggers;
}
// Writes the system's flag directly. It is read by each query that asks for UseGlobal, so the next
// query already follows it and no sync is needed.
void Physics::SetQueriesHitTriggers(bool on) {
    System().queriesHitTriggers = on;
}

// Sets both orders of the pair, so (3, 7) and (7, 3) mean the same; layers outside 0..31 are
// logged and change nothing.
void Physics::IgnoreLayerCollision(int layerA, int layerB, bool ignore) {
    System().IgnoreLayerCollision(layerA, layerB, ignore);
}
bool Physics::GetIgnoreLayerCollision(int layerA, int layerB) {
    return System().GetIgnoreLayerCollision(layerA, layerB);
}

// Forces the pass even when autoSyncTransforms is off.
void Physics::SyncTransforms() {
    System().SyncTransforms();
}

bool Physics::Raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hit, float maxDistance,
                      int layerMask, QueryTriggerInteraction triggers) {
    return System().Raycast(origin, direction, hit, maxDistance, layerMask, triggers);
}

bool Physics::Raycast(const Vector3& origin, const Vector3& direction, float maxDistance, int layerMask,
                      QueryTriggerInteraction triggers) {
    // The system's ray cast needs a hit to fill, so this one is filled and dropped; the search
    // costs the same as in the overload that reports it.
    RaycastHit hit;
    return System().Raycast(origin, direction, hit, maxDistance, layerMask, triggers);
}

bool Physics::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance, int layerMask,
                      QueryTriggerInteraction triggers) {
    return System().Raycast(ray.origin, ray.direction, hit, maxDistance, layerMask, triggers);
}

bool Physics::Raycast(const Ray& ray, float maxDistance, int layerMask, QueryTriggerInteraction triggers) {
    RaycastHit hit;
    return System().Raycast(ray.origin, ray.direction, hit, maxDistance, layerMask, triggers);
}

std::vector<RaycastHit> Physics::RaycastAll(const Ray& ray, float maxDistance, int layerMask,
                                            QueryTriggerInteraction triggers) {
    return System().RaycastAll(ray.origin, ray.direction, maxDistance, layerMask, triggers);
}

std::vector<RaycastHit> Physics::RaycastAll(const Vector3& origin, const Vector3& direction,
                                            float maxDistance, int layerMask,
                                            QueryTriggerInteraction triggers) {
    return System().RaycastAll(origin, direction, maxDistance, layerMask, triggers);
}

bool Physics::SphereCast(const Vector3& origin, float radius, const Vector3& direction, RaycastHit& hit,
                         float maxDistance, int layerMask, QueryTriggerInteraction triggers) {
    return System().SphereCast(origin, radius, direction, hit, maxDistance, layerMask, triggers);
}

std::vector<Collider*> Physics::OverlapSphere(const Vector3& center, float radius, int layerMask,
                                              QueryTriggerInteraction triggers) {
    return System().OverlapSphere(center, radius, layerMask, triggers);
}

}  // namespace engine
