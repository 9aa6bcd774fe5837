// Queries against the physics world: ray casts, sphere casts and sphere
// overlaps, with the layer mask and trigger filters they take, and the Bullet
// callbacks that collect their hits (the character controller's sweeps use them too).
#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/physics/internal/physics_system_impl.h"
#include "engine/physics/rigidbody.h"

namespace engine {

// Answers each query through a Bullet callback object built on the stack, so a callback's hits
// last no longer than its query. The public methods refuse empty input, sync transforms if
// autoSyncTransforms is on, fill in the callback's filter and pass it to Bullet. Filtering takes
// two stages: needsCollision drops whole objects before the exact test, then addSingleResult maps
// each result to its collider record and checks that one. The second stage is needed because a
// body is one Bullet object whose parts can differ in layer and trigger state.
bool PhysicsSystem::Impl::SeesTriggers(QueryTriggerInteraction q) const {
    return q == QueryTriggerInteraction::Collide ||
           (q == QueryTriggerInteraction::UseGlobal && owner.queriesHitTriggers);
}

bool PhysicsSystem::Impl::QueryAccepts(const PhysicsColliderRecord& r, int mask, bool triggersToo) {
    if (r.trigger && !triggersToo) return false;
    // The shift is done unsigned so that kAllLayers (-1) reads as 32 one bits, and & 31 keeps it
    // in range. With kDefaultRaycastLayers, layer 2 brings the cleared bit down and is refused,
    // while layer 3 yields 1. The layer is the object's live one, not the record's copy.
    return (static_cast<unsigned>(mask) >> (r.collider->gameObject().layer() & 31)) & 1u;
}

bool PhysicsSystem::Impl::QueryMayAccept(const btBroadphaseProxy* proxy, int mask, bool triggersToo,
                                         const btCollisionObject* skip) const {
    auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
    if (o == skip) return false;
    const WorldEntry* e = EntryOf(o);
    if (!e) return false;
    // A mask may take one part of a body and refuse another, so here the body only needs to have a
    // part; the parts are judged once the hit is known.
    if (e->kind == WorldEntry::Kind::Body) return !static_cast<const PhysicsBodyRecord*>(e)->parts.empty();
    return QueryAccepts(*static_cast<const PhysicsColliderRecord*>(e), mask, triggersToo);
}

void PhysicsSystem::Impl::FillHit(RaycastHit& hit, PhysicsColliderRecord& r, const Vector3& point,
                                  const Vector3& normal, float distance, int triangle) const {
    hit.point = point;
    hit.normal = normal;
    hit.distance = distance;
    hit.collider = r.collider;
    hit.rigidbody = r.attached ? r.attached->rb : nullptr;
    hit.transform = hit.rigidbody ? &hit.rigidbody->transform() : &r.collider->transform();
    // Off a mesh, Bullet's index may be the number of a compound's child, so it is not passed on
    // as a triangle.
    hit.triangleIndex = r.mesh ? triangle : -1;
}

bool PhysicsSystem::Impl::RayCallback::Accepts(const PhysicsColliderRecord& r) const {
    // With a matrixLayer the callback sees what a solid object on that layer would collide with:
    // triggers never count, the layer matrix decides, and mask and triggersToo are ignored. The
    // layer compared is the record's copy.
    if (matrixLayer >= 0) return !r.trigger && impl->LayersCollide(matrixLayer, r.layer);
    return QueryAccepts(r, mask, triggersToo);
}

bool PhysicsSystem::Impl::RayCallback::needsCollision(btBroadphaseProxy* proxy) const {
    if (matrixLayer >= 0) {
        auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        const WorldEntry* e = EntryOf(o);
        return o != skip && e &&
               (e->kind == WorldEntry::Kind::Body || Accepts(*static_cast<const PhysicsColliderRecord*>(e)));
    }
    return impl->QueryMayAccept(proxy, mask, triggersToo, skip);
}

btScalar PhysicsSystem::Impl::RayCallback::addSingleResult(btCollisionWorld::LocalRayResult& r,
                                                           bool normalInWorldSpace) {
    // Bullet uses this field for the triangle of a mesh and also for the child of a compound,
    // which is how ColliderOf can tell a body's parts apart. A plain shape brings no shape info,
    // hence -1.
    const int index = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
    PhysicsColliderRecord* rec = impl->ColliderOf(r.m_collisionObject, index);
    // Returning the fraction unchanged leaves the ray as long as it was, so a refused collider
    // does not hide one behind it.
    if (!rec || !Accepts(*rec)) return m_closestHitFraction;
    btVector3 n = normalInWorldSpace
                      ? r.m_hitNormalLocal
                      : r.m_collisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
    // The ray is not shortened in this mode, so Bullet goes on to report colliders beyond this
    // hit.
    if (all) {
        hits.push_back({rec, r.m_hitFraction, n, index});
        m_collisionObject = r.m_collisionObject;
        return m_closestHitFraction;
    }
    // Shortening the ray makes Bullet pass over anything farther, so one entry is enough. Hits at
    // 0.8 and then 0.3 leave 0.3; if 0.3 comes first, 0.8 is not reported.
    m_closestHitFraction = r.m_hitFraction;
    m_collisionObject = r.m_collisionObject;
    hits.assign(1, {rec, r.m_hitFraction, n, index});
    return r.m_hitFraction;
}

bool PhysicsSystem::Impl::SweepCallback::needsCollision(btBroadphaseProxy* proxy) const {
    auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
    if (o == skip) return false;
    const WorldEntry* e = EntryOf(o);
    if (!e) return false;
    if (e->kind == WorldEntry::Kind::Body) return !static_cast<const PhysicsBodyRecord*>(e)->parts.empty();
    return Accepts(*static_cast<const PhysicsColliderRecord*>(e));
}

bool PhysicsSystem::Impl::SweepCallback::Accepts(const PhysicsColliderRecord& r) const {
    if (matrixLayer >= 0) return !r.trigger && impl->LayersCollide(matrixLayer, r.layer);
    return QueryAccepts(r, mask, triggersToo);
}

btScalar PhysicsSystem::Impl::SweepCallback::addSingleResult(btCollisionWorld::LocalConvexResult& r,
                                                             bool normalInWorldSpace) {
    const int index = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
    PhysicsColliderRecord* rec = impl->ColliderOf(r.m_hitCollisionObject, index);
    if (!rec || !Accepts(*rec)) return m_closestHitFraction;
    btVector3 n = normalInWorldSpace
                      ? r.m_hitNormalLocal
                      : r.m_hitCollisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
    // Only surfaces the sweep moves into may stop it, so a shape already in contact can slide
    // along or pull away. Moving along +x, a wall with normal (-1, 0, 0) gives -1 and blocks; a
    // floor with normal (0, 1, 0) gives 0 and is passed over.
    if (ignoreLeaving && n.dot(direction) >= -1e-4f) return m_closestHitFraction;
    m_closestHitFraction = r.m_hitFraction;
    record = rec;
    normal = n;
    // Despite its name, Bullet gives this point in world space for convex sweeps, so it is not
    // transformed.
    point = r.m_hitPointLocal;
    return r.m_hitFraction;
}

bool PhysicsSystem::Impl::OverlapCallback::Accepts(const PhysicsColliderRecord& r) const {
    if (matrixLayer >= 0) return !r.trigger && impl->LayersCollide(matrixLayer, r.layer);
    return QueryAccepts(r, mask, triggersToo);
}

bool PhysicsSystem::Impl::OverlapCallback::needsCollision(btBroadphaseProxy* proxy) const {
    auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
    if (o == self || o == skip) return false;
    const WorldEntry* e = EntryOf(o);
    if (!e) return false;
    if (e->kind == WorldEntry::Kind::Body) return !static_cast<const PhysicsBodyRecord*>(e)->parts.empty();
    return Accepts(*static_cast<const PhysicsColliderRecord*>(e));
}

btScalar PhysicsSystem::Impl::OverlapCallback::addSingleResult(btManifoldPoint& cp,
                                                               const btCollisionObjectWrapper* w0, int,
                                                               int index0, const btCollisionObjectWrapper* w1,
                                                               int, int index1) {
    // Bullet may pass the pair in either order, so the probe's side is found by comparing objects,
    // and the index is taken from the other side.
    const bool selfFirst = w0->getCollisionObject() == self;
    const btCollisionObjectWrapper* other = selfFirst ? w1 : w0;
    PhysicsColliderRecord* r = impl->ColliderOf(other->getCollisionObject(), selfFirst ? index1 : index0);
    const float d = cp.getDistance();
    // A positive distance is a gap between shapes that are merely near; exactly 0, just touching,
    // still counts as an overlap.
    if (!r || !Accepts(*r) || d > 0) return 0;
    // One pair can produce several contact points, and a body's parts arrive separately, so each
    // record is added once.
    if (std::find(found.begin(), found.end(), r) == found.end()) found.push_back(r);
    // Only the deepest contact sets the push; pushes are not summed. With d = -0.2, self moves 0.2
    // along the normal as body 0, or 0.2 against it as body 1.
    if (d < deepest) {
        deepest = d;
        // The normal points from body 1 to body 0: along it moves body 0 out.
        push = cp.m_normalWorldOnB * (selfFirst ? -d : d);
    }
    return 0;
}

bool PhysicsSystem::Raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hit,
                            float maxDistance, int layerMask, QueryTriggerInteraction triggers) {
    Impl& w = *impl_;
    const Vector3 dir = math::Normalized(direction);
    // Written as !(x > 0) so that NaN is refused together with zero and negative distances.
    if (dir == math::kZero || !(maxDistance > 0)) return false;
    if (autoSyncTransforms) w.SyncAll(false);
    // Bullet needs a finite end point, so an infinite distance is cut to kQueryFar. Hit fractions
    // refer to this cut length: 0.25 of 40 m is a distance of 10 m.
    const float length = std::min(maxDistance, kQueryFar);
    Impl::RayCallback cb;
    cb.impl = &w;
    cb.mask = layerMask;
    cb.triggersToo = w.SeesTriggers(triggers);
    w.world.rayTest(ToBt(origin), ToBt(origin + dir * length), cb);
    if (cb.hits.empty()) return false;
    const auto& f = cb.hits.front();
    const float distance = f.fraction * length;
    w.FillHit(hit, *f.record, origin + dir * distance, math::Normalized(FromBt(f.normal)), distance,
              f.triangle);
    return true;
}

std::vector<RaycastHit> PhysicsSystem::RaycastAll(const Vector3& origin, const Vector3& direction,
                                                  float maxDistance, int layerMask,
                                                  QueryTriggerInteraction triggers) {
    Impl& w = *impl_;
    std::vector<RaycastHit> out;
    const Vector3 dir = math::Normalized(direction);
    if (dir == math::kZero || !(maxDistance > 0)) return out;
    if (autoSyncTransforms) w.SyncAll(false);
    const float length = std::min(maxDistance, kQueryFar);
    Impl::RayCallback cb;
    cb.impl = &w;
    cb.mask = layerMask;
    cb.triggersToo = w.SeesTriggers(triggers);
    cb.all = true;
    w.world.rayTest(ToBt(origin), ToBt(origin + dir * length), cb);
    // One hit per collider, its nearest; then nearest first (ties by join order).
    std::sort(cb.hits.begin(), cb.hits.end(), [](const auto& a, const auto& b) {
        return a.fraction != b.fraction ? a.fraction < b.fraction : a.record->seq < b.record->seq;
    });
    std::vector<const PhysicsColliderRecord*> seen;
    for (const auto& f : cb.hits) {
        // The hits are sorted by now, so the first one met for a record is its nearest and the
        // rest, such as the far side of a mesh, are dropped.
        if (std::find(seen.begin(), seen.end(), f.record) != seen.end()) continue;
        seen.push_back(f.record);
        RaycastHit hit;
        const float distance = f.fraction * length;
        w.FillHit(hit, *f.record, origin + dir * distance, math::Normalized(FromBt(f.normal)), distance,
                  f.triangle);
        out.push_back(hit);
    }
    return out;
}

bool PhysicsSystem::SphereCast(const Vector3& origin, float radius, const Vector3& direction, RaycastHit& hit,
                               float maxDistance, int layerMask, QueryTriggerInteraction triggers) {
    Impl& w = *impl_;
    const Vector3 dir = math::Normalized(direction);
    if (dir == math::kZero || !(maxDistance > 0) || !(radius > 0)) return false;
    if (autoSyncTransforms) w.SyncAll(false);
    const float length = std::min(maxDistance, kQueryFar);
    btSphereShape sphere(radius);
    Impl::SweepCallback cb;
    cb.impl = &w;
    cb.mask = layerMask;
    cb.triggersToo = w.SeesTriggers(triggers);
    btTransform from = MakeTransform(origin, Quaternion(1, 0, 0, 0));
    btTransform to = MakeTransform(origin + dir * length, Quaternion(1, 0, 0, 0));
    w.world.convexSweepTest(&sphere, from, to, cb);
    if (!cb.record) return false;
    // This is how far the sphere's centre travels, not the distance to the contact point. A sphere
    // of radius 1 cast straight at a wall 5 m away reports 4, with the point on the wall at 5.
    const float distance = cb.m_closestHitFraction * length;
    w.FillHit(hit, *cb.record, FromBt(cb.point), math::Normalized(FromBt(cb.normal)), distance, -1);
    return true;
}

std::vector<Collider*> PhysicsSystem::OverlapSphere(const Vector3& center, float radius, int layerMask,
                                                    QueryTriggerInteraction triggers) {
    Impl& w = *impl_;
    std::vector<Collider*> out;
    if (!(radius > 0)) return out;
    if (autoSyncTransforms) w.SyncAll(false);
    btSphereShape sphere(radius);
    // The probe is not added to the world; contactTest takes it as it stands. It keeps a pointer
    // to the sphere, which must therefore outlive the test.
    btCollisionObject probe;
    probe.setCollisionShape(&sphere);
    probe.setWorldTransform(MakeTransform(center, Quaternion(1, 0, 0, 0)));
    Impl::OverlapCallback cb;
    cb.impl = &w;
    cb.mask = layerMask;
    cb.triggersToo = w.SeesTriggers(triggers);
    cb.self = &probe;
    w.world.contactTest(&probe, cb);
    // Sorting by join order makes the result independent of the order in which Bullet reports
    // contacts.
    std::sort(cb.found.begin(), cb.found.end(),
              [](const PhysicsColliderRecord* a, const PhysicsColliderRecord* b) { return a->seq < b->seq; });
    for (PhysicsColliderRecord* r : cb.found) out.push_back(r->collider);
    return out;
}

}  // namespace engine
