// The physics world of the running engine: one Bullet world that steps in each
// fixed step and writes the bodies' poses back to their transforms. Gravity, the
// layer matrix and the sync of moved transforms live here; shapes, bodies,
// contacts and triggers, queries, the controller's sweeps and the navigation
// export each have a source file of their own, sharing internal/physics_system_impl.h.
#include "engine/physics/physics_system.h"

#include "engine/core/transform.h"
#include "engine/physics/internal/physics_system_impl.h"
#include "engine/physics/rigidbody.h"

namespace engine {

btDefaultCollisionConstructionInfo PhysicsSystem::Impl::PoolSizes() {
    btDefaultCollisionConstructionInfo info;
    info.m_defaultMaxPersistentManifoldPoolSize = kManifoldPoolSize;
    info.m_defaultMaxCollisionAlgorithmPoolSize = kAlgorithmPoolSize;
    return info;
}

PhysicsSystem::Impl::Impl(PhysicsSystem& o) : owner(o) {
    filter.impl = this;
    broadphase.getOverlappingPairCache()->setOverlapFilterCallback(&filter);
    world.setGravity(ToBt(gravity));
    // Scenery's boxes are updated when it moves; the rest need no refresh each step.
    world.setForceUpdateAllAabbs(false);
    for (uint32_t& row : layerRows) row = 0xffffffffu;
}

PhysicsSystem::Impl::~Impl() {
    for (auto& b : bodies)
        if (b->inWorld) world.removeRigidBody(b->body.get());
    for (auto& c : colliders)
        if (c->inWorld) world.removeRigidBody(c->object.get());
    for (auto& b : bodies) b->rb->record_ = nullptr;
    for (auto& c : colliders) c->collider->record_ = nullptr;
}

void PhysicsSystem::Impl::SyncAll(bool force) {
    if (!force && !structureDirty && Transform::changeCount() == syncedAt) return;
    // Bodies first: rebuilding one can move colliders between standalone and part.
    for (size_t i = 0; i < bodies.size(); ++i) SyncBody(*bodies[i]);
    for (size_t i = 0; i < colliders.size(); ++i)
        if (!colliders[i]->part) SyncStandalone(*colliders[i]);
    syncedAt = Transform::changeCount();
    structureDirty = false;
}

void PhysicsSystem::Impl::Step(float dt) {
    SyncAll(true);
    for (auto& bp : bodies) {
        PhysicsBodyRecord& b = *bp;
        if (b.hasMovePosition || b.hasMoveRotation) {
            const Vector3 p = b.hasMovePosition ? b.movePosition : b.position;
            const Quaternion q = b.hasMoveRotation ? b.moveRotation : b.rotation;
            const btTransform pose = MakeTransform(p + q * b.com, q);
            b.body->setWorldTransform(pose);
            if (b.dynamic) {
                b.body->setInterpolationWorldTransform(pose);
                b.body->activate(true);
            }
        }
    }
    if (dt != lastDampingDt) {
        lastDampingDt = dt;
        for (auto& bp : bodies) SetDamping(*bp, dt);
    }
    for (auto& bp : bodies) bp->preStepVelocity = bp->body->getLinearVelocity();

    world.stepSimulation(dt, 0);
    ++steps;

    for (auto& bp : bodies) {
        PhysicsBodyRecord& b = *bp;
        const bool moved = b.hasMovePosition || b.hasMoveRotation;
        if (b.dynamic ? !b.body->isActive() && !moved : !moved) continue;
        const btTransform& t = b.body->getWorldTransform();
        const Quaternion q = FromBt(t.getRotation());
        const Vector3 p = FromBt(t.getOrigin()) - q * b.com;
        Transform& tr = b.rb->transform();
        tr.SetPositionAndRotation(p, q);
        // Keep what the transform reads back, so the next sync sees no teleport.
        b.position = tr.position();
        b.rotation = tr.rotation();
        b.syncStamp = Transform::changeCount();
        b.hasMovePosition = b.hasMoveRotation = false;
    }
    // Triggers and meshes riding on bodies follow their transforms, which just moved.
    for (auto& bp : bodies)
        for (PhysicsColliderRecord* r : bp->riders) SyncStandalone(*r);

    DeliverContactsAndTriggers();
}

PhysicsSystem::PhysicsSystem() : impl_(std::make_unique<Impl>(*this)) {}

PhysicsSystem::~PhysicsSystem() = default;

void PhysicsSystem::FixedStep(float dt) {
    impl_->suppressCallbacks = false;
    if (!(dt > 0)) return;
    impl_->Step(dt);
}

void PhysicsSystem::SceneUnloading(Scene&) {
    impl_->suppressCallbacks = true;
}

void PhysicsSystem::SceneLoaded(Scene&) {
    impl_->suppressCallbacks = false;
}

const Vector3& PhysicsSystem::gravity() const {
    return impl_->gravity;
}

void PhysicsSystem::SetGravity(const Vector3& g) {
    impl_->gravity = g;
    impl_->world.setGravity(ToBt(g));
    for (auto& b : impl_->bodies) {
        impl_->ApplyGravity(*b);
        if (b->dynamic) b->body->activate(true);
    }
}

// Writes the pair in both rows, so the matrix stays symmetric: ignoring (3, 7) clears bit 7 of row
// 3 and bit 3 of row 7. Layers out of range are logged and change nothing.
void PhysicsSystem::IgnoreLayerCollision(int a, int b, bool ignore) {
    if (a < 0 || a > 31 || b < 0 || b > 31) {
        Log::Error("PHYSICS: IgnoreLayerCollision({}, {}): layers are 0..31", a, b);
        return;
    }
    const uint32_t before = impl_->layerRows[a];
    if (ignore) {
        impl_->layerRows[a] &= ~(1u << b);
        impl_->layerRows[b] &= ~(1u << a);
    } else {
        impl_->layerRows[a] |= 1u << b;
        impl_->layerRows[b] |= 1u << a;
    }
    // Because the matrix is symmetric, row a alone tells whether anything changed. Returning here
    // spares the work of making the pairs again.
    if (before == impl_->layerRows[a]) return;
    // Pairs already made were judged by the old matrix: make every object's pairs again.
    for (auto& c : impl_->colliders)
        if (c->inWorld) impl_->RefreshPairs(c->object.get());
    for (auto& body : impl_->bodies)
        if (body->inWorld) impl_->RefreshPairs(body->body.get());
}

bool PhysicsSystem::GetIgnoreLayerCollision(int a, int b) const {
    if (a < 0 || a > 31 || b < 0 || b > 31) {
        Log::Error("PHYSICS: GetIgnoreLayerCollision({}, {}): layers are 0..31", a, b);
        return false;
    }
    return !impl_->LayersCollide(a, b);
}

void PhysicsSystem::SyncTransforms() {
    impl_->SyncAll(true);
}

void PhysicsSystem::SyncForQuery() {
    if (autoSyncTransforms) impl_->SyncAll(false);
}

int PhysicsSystem::colliderCount() const {
    return static_cast<int>(impl_->colliders.size());
}
int PhysicsSystem::bodyCount() const {
    return static_cast<int>(impl_->bodies.size());
}
long long PhysicsSystem::stepCount() const {
    return impl_->steps;
}

}  // namespace engine
