// The character controller's view of the physics world: its capsule swept
// along a move, its ground probes, and the push that takes it out of what it
// overlaps. Only the layer matrix row of the controller's layer decides what it meets.
#include "engine/physics/character_controller.h"
#include "engine/physics/internal/physics_system_impl.h"

namespace engine {

bool PhysicsSystem::SweepController(const CharacterController& cc, const Vector3& from, const Vector3& to,
                                    SweepHit& hit) {
    Impl& w = *impl_;
    const PhysicsColliderRecord* r = cc.record_;
    if (!r || !r->shape) return false;
    const Vector3 motion = to - from;
    if (glm::dot(motion, motion) < 1e-12f) return false;
    Impl::SweepCallback cb;
    cb.impl = &w;
    cb.skip = r->object.get();
    cb.matrixLayer = r->layer;
    cb.direction = ToBt(math::Normalized(motion));
    cb.ignoreLeaving = true;
    const Quaternion up(1, 0, 0, 0);
    w.world.convexSweepTest(static_cast<const btConvexShape*>(r->shape.get()), MakeTransform(from, up),
                            MakeTransform(to, up), cb);
    if (!cb.record) return false;
    hit.fraction = cb.m_closestHitFraction;
    hit.point = FromBt(cb.point);
    hit.normal = math::Normalized(FromBt(cb.normal));
    hit.collider = cb.record->collider;
    return true;
}

bool PhysicsSystem::ControllerRay(const CharacterController& cc, const Vector3& origin,
                                  const Vector3& direction, float distance, SweepHit& hit) {
    Impl& w = *impl_;
    const PhysicsColliderRecord* r = cc.record_;
    if (!r) return false;
    Impl::RayCallback cb;
    cb.impl = &w;
    cb.skip = r->object.get();
    cb.matrixLayer = r->layer;
    const Vector3 to = origin + math::Normalized(direction) * distance;
    w.world.rayTest(ToBt(origin), ToBt(to), cb);
    if (cb.hits.empty()) return false;
    hit.fraction = cb.hits.front().fraction;
    hit.point = origin + (to - origin) * hit.fraction;
    hit.normal = math::Normalized(FromBt(cb.hits.front().normal));
    hit.collider = cb.hits.front().record->collider;
    return true;
}

Vector3 PhysicsSystem::ControllerDepenetration(const CharacterController& cc, const Vector3& center) {
    Impl& w = *impl_;
    const PhysicsColliderRecord* r = cc.record_;
    if (!r || !r->shape) return Vector3{0, 0, 0};
    btCollisionObject probe;
    probe.setCollisionShape(r->shape.get());
    Vector3 total{0, 0, 0};
    // Out of the deepest overlap first, a few times: corners need more than one push.
    for (int i = 0; i < 4; ++i) {
        probe.setWorldTransform(MakeTransform(center + total, Quaternion(1, 0, 0, 0)));
        Impl::OverlapCallback cb;
        cb.impl = &w;
        cb.self = &probe;
        cb.skip = r->object.get();  // the controller itself, still at its old place
        cb.matrixLayer = r->layer;
        w.world.contactTest(&probe, cb);
        if (cb.deepest > -1e-4f) break;
        total += FromBt(cb.push);
    }
    return total;
}

void PhysicsSystem::PlaceController(CharacterController& cc) {
    PhysicsColliderRecord* r = cc.record_;
    if (!r) return;
    impl_->SyncStandalone(*r);
}

}  // namespace engine
