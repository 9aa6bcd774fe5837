// Rigid bodies in the physics world: each body's Bullet object and its shape
// (one part, or a compound of its colliders' shapes), its settings, the sync
// from its transforms, and which body a collider moves with. Also the
// Rigidbody's calls: velocities, forces, moves and sleep.
#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/physics/internal/physics_system_impl.h"
#include "engine/physics/rigidbody.h"

namespace engine {

// Reads the pose straight from the scene transform, not from Bullet. BodyPose gives Bullet's side
// of it.
void PhysicsSystem::Impl::BodyTransformPose(const PhysicsBodyRecord& b, Vector3& p, Quaternion& q) {
    const Transform& t = b.rb->transform();
    p = t.position();
    q = t.rotation();
}

// Gives the collider's centre and rotation in the body's frame. Only the body's position and
// rotation are undone, not its scale, so the result stays in metres: a body at (10, 0, 0) without
// rotation and a collider centre at world (10, 1, 0) give (0, 1, 0).
void PhysicsSystem::Impl::PartPose(const PhysicsBodyRecord& b, const PhysicsColliderRecord& r, Vector3& p,
                                   Quaternion& q) {
    Vector3 bp;
    Quaternion bq;
    BodyTransformPose(b, bp, bq);
    const Transform& t = r.collider->transform();
    const Quaternion inv = glm::inverse(bq);
    p = inv * (t.TransformPoint(r.collider->center()) - bp);
    q = glm::normalize(inv * t.rotation());
}

// May be called on a body that is already out of the world; inWorld guards against removing it
// twice.
void PhysicsSystem::Impl::RemoveBodyFromWorld(PhysicsBodyRecord& b) {
    if (b.inWorld) world.removeRigidBody(b.body.get());
    b.inWorld = false;
}

// Makes or remakes the body's shape from its current parts, then sets pose, settings and velocity
// before adding it to the world. An existing btRigidBody is kept and given the new shape, so its
// velocities and sleep state are read first and put back at the end. The order matters: the pose
// needs the centre of mass, and the settings need the new shape and the pose.
void PhysicsSystem::Impl::BuildBody(PhysicsBodyRecord& b) {
    Rigidbody& rb = *b.rb;
    btVector3 linear(0, 0, 0), angular(0, 0, 0);
    bool hadBody = b.body != nullptr;
    int activation = ACTIVE_TAG;
    if (hadBody) {
        linear = b.body->getLinearVelocity();
        angular = b.body->getAngularVelocity();
        activation = b.body->getActivationState();
        RemoveBodyFromWorld(b);
    } else {
        // A new body starts with the velocities held by the Rigidbody, which is where RemoveBody
        // leaves them.
        linear = ToBt(rb.velocity_);
        angular = ToBt(rb.angularVelocity_);
    }
    // The body is out of the world, so its old shapes may go now.
    b.compound.reset();

    const size_t n = b.parts.size();
    b.partPositions.assign(n, Vector3{0, 0, 0});
    b.partRotations.assign(n, Quaternion{1, 0, 0, 0});
    float totalVolume = 0;
    Vector3 weighted{0, 0, 0};
    for (size_t i = 0; i < n; ++i) {
        PhysicsColliderRecord& r = *b.parts[i];
        Vector3 p, s;
        Quaternion q;
        ColliderPose(r, p, q, s);
        r.position = p;
        r.rotation = q;
        // The scale the shape is built for. SyncBody compares against it to tell when a rebuild is
        // needed.
        r.scale = s;
        r.shapeDirty = false;
        r.layer = r.collider->gameObject().layer();
        BuildShape(r, s);
        r.childIndex = static_cast<int>(i);
        PartPose(b, r, b.partPositions[i], b.partRotations[i]);
        totalVolume += r.volume;
        weighted += b.partPositions[i] * r.volume;
    }
    // The centre of mass is the volume-weighted mean of the part centres: volume 1 at (0, 0, 0)
    // and volume 2 at (3, 0, 0) give (2, 0, 0), and the compound then holds the parts at (-2, 0,
    // 0) and (1, 0, 0). When no part has volume, the first part's centre stands in, which avoids a
    // division by zero.
    if (n == 0)
        b.com = Vector3{0, 0, 0};
    else if (totalVolume > 0)
        b.com = weighted / totalVolume;
    else
        b.com = b.partPositions[0];

    btCollisionShape* shape = nullptr;
    // A lone part can serve as the body's shape directly, because the centre of mass is then its
    // own centre and no offset is needed. If it is turned against the body it needs a compound,
    // since a bare shape cannot carry a rotation of its own.
    const bool single = n == 1 && math::Angle(b.partRotations[0], Quaternion(1, 0, 0, 0)) < 1e-3f;
    if (n == 0) {
        // Bullet needs a shape even for a body without solid parts. This small ball fills that
        // role, and noPairs is set below to mark the case.
        if (!b.placeholder) b.placeholder = std::make_unique<btSphereShape>(0.05f);
        shape = b.placeholder.get();
    } else if (single) {
        shape = b.parts[0]->shape.get();
    } else {
        b.compound = std::make_unique<btCompoundShape>(true, static_cast<int>(n));
        for (size_t i = 0; i < n; ++i)
            b.compound->addChildShape(MakeTransform(b.partPositions[i] - b.com, b.partRotations[i]),
                                      b.parts[i]->shape.get());
        shape = b.compound.get();
    }
    b.noPairs = n == 0;
    b.layer = rb.gameObject().layer();

    Vector3 p;
    Quaternion q;
    BodyTransformPose(b, p, q);
    b.position = p;
    b.rotation = q;
    b.syncStamp = Transform::changeCount();
    // Bullet puts a body's origin at its centre of mass, so the transform's origin is shifted by
    // the rotated com: p (5, 0, 0), no rotation and com (0, 1, 0) give (5, 1, 0). Step and
    // BodyPose undo the same shift when reading back.
    const btTransform pose = MakeTransform(p + q * b.com, q);
    if (!b.body) {
        // The mass and inertia of 1 are only starting values; ApplySettings below replaces them.
        // There is no motion state, so poses are exchanged through the world transform.
        btRigidBody::btRigidBodyConstructionInfo info(1, nullptr, shape, btVector3(1, 1, 1));
        info.m_friction = kDefaultFriction;
        b.body = std::make_unique<btRigidBody>(info);
        // The user pointer is a void*, so it is stored as the base WorldEntry* and must be cast
        // back to that same type.
        b.body->setUserPointer(static_cast<WorldEntry*>(&b));
    } else {
        b.body->setCollisionShape(shape);
    }
    b.body->setWorldTransform(pose);
    // Bullet measures motion from the interpolation transform. Left at the old pose, a rebuild
    // would look like movement to it.
    b.body->setInterpolationWorldTransform(pose);
    ApplySettings(b);
    if (!rb.isKinematic_) {
        b.body->setLinearVelocity(linear);
        b.body->setAngularVelocity(angular);
    }
    world.addRigidBody(b.body.get());
    b.inWorld = true;
    // Must follow addRigidBody, which may give the body the world's own gravity.
    ApplyGravity(b);
    if (hadBody && activation == ISLAND_SLEEPING && !rb.isKinematic_)
        b.body->setActivationState(ISLAND_SLEEPING);
    b.dirty = false;
}

// Copies the Rigidbody's settings to the Bullet body. The shape must be set already, because
// inertia and the swept radius come from it. Callers take the body out of the world first, since
// Bullet sorts bodies into collision groups by their static and kinematic flags when they are
// added.
void PhysicsSystem::Impl::ApplySettings(PhysicsBodyRecord& b) {
    Rigidbody& rb = *b.rb;
    btRigidBody& body = *b.body;
    btCollisionShape* shape = body.getCollisionShape();
    b.dynamic = !rb.isKinematic_;
    if (rb.isKinematic_) {
        body.setMassProps(0, btVector3(0, 0, 0));
        // Comes after setMassProps, which marks a body of mass 0 as static; overwriting the flags
        // leaves it kinematic only.
        body.setCollisionFlags(btCollisionObject::CF_KINEMATIC_OBJECT);
        body.forceActivationState(DISABLE_DEACTIVATION);
        body.setLinearVelocity(btVector3(0, 0, 0));
        body.setAngularVelocity(btVector3(0, 0, 0));
    } else {
        btVector3 inertia(0, 0, 0);
        shape->calculateLocalInertia(rb.mass_, inertia);
        body.setCollisionFlags(0);
        body.setMassProps(rb.mass_, inertia);
        // Undoes the state left from being kinematic. The forced call is needed because plain
        // setActivationState does not leave DISABLE_DEACTIVATION.
        if (body.getActivationState() == DISABLE_DEACTIVATION) body.forceActivationState(ACTIVE_TAG);
    }
    // Recomputes the world-space inertia from the new mass and current rotation, so that a torque
    // applied before the next step does not use old values.
    body.updateInertiaTensor();
    int flags = body.getFlags() & ~BT_DISABLE_WORLD_GRAVITY;
    // Without this flag, adding the body or changing the world's gravity would make it fall again.
    if (!rb.useGravity_) flags |= BT_DISABLE_WORLD_GRAVITY;
    body.setFlags(flags);
    const RigidbodyConstraints c = rb.constraints_;
    // A frozen axis gets factor 0 and a free one 1; Bullet multiplies forces and impulses by it
    // per axis.
    auto keep = [&](RigidbodyConstraints f) { return HasFlag(c, f) ? 0.0f : 1.0f; };
    body.setLinearFactor(btVector3(keep(RigidbodyConstraints::FreezePositionX),
                                   keep(RigidbodyConstraints::FreezePositionY),
                                   keep(RigidbodyConstraints::FreezePositionZ)));
    body.setAngularFactor(btVector3(keep(RigidbodyConstraints::FreezeRotationX),
                                    keep(RigidbodyConstraints::FreezeRotationY),
                                    keep(RigidbodyConstraints::FreezeRotationZ)));
    body.setSleepingThresholds(0.1f, 0.1f);
    if (rb.detection_ == CollisionDetectionMode::Continuous) {
        btVector3 lo, hi;
        shape->getAabb(btTransform::getIdentity(), lo, hi);
        const btVector3 size = hi - lo;
        // The swept test starts once a step moves the body more than half its thinnest side: a
        // shape measuring 1 × 0.2 × 1 gets a threshold of 0.1 and a sphere radius of 0.08. The
        // kMinExtent floor matters because a threshold of 0 switches the test off.
        const float smallest = std::max(std::min({size.x(), size.y(), size.z()}), kMinExtent);
        body.setCcdMotionThreshold(smallest * 0.5f);
        body.setCcdSweptSphereRadius(smallest * 0.4f);
    } else {
        body.setCcdMotionThreshold(0);
        body.setCcdSweptSphereRadius(0);
    }
    // FixedStep lets only a positive dt through, so -1 cannot match, and the next Step recomputes
    // the damping of all bodies, not just this one.
    lastDampingDt = -1;  // recompute the damping factors at the next step
}

// setGravity turns the acceleration into a force using the body's current mass, so this runs after
// the mass is set.
void PhysicsSystem::Impl::ApplyGravity(PhysicsBodyRecord& b) {
    b.body->setGravity(b.rb->useGravity_ ? ToBt(gravity) : btVector3(0, 0, 0));
}

// Brings one body up to date with its transforms by the cheapest route that fits: a full rebuild
// when it is dirty or a part's scale or shape changed, otherwise a new pose, moved children in the
// compound, or only a new layer.
void PhysicsSystem::Impl::SyncBody(PhysicsBodyRecord& b) {
    if (b.dirty) {
        BuildBody(b);
        return;
    }
    bool moved = b.rb->transform().ChangedSince(b.syncStamp);
    // A part on a child object can move while the body's own transform stays unchanged, so the
    // parts are checked too.
    for (size_t i = 0; i < b.parts.size() && !moved; ++i)
        moved = b.parts[i]->collider->transform().ChangedSince(b.syncStamp);
    if (!moved) {
        // Layers are compared even when nothing moved, because the change stamp is only asked
        // about transforms here.
        for (PhysicsColliderRecord* r : b.parts) r->layer = r->collider->gameObject().layer();
        const int layer = b.rb->gameObject().layer();
        if (layer != b.layer) {
            b.layer = layer;
            RefreshPairs(b.body.get());
        }
        return;
    }
    b.syncStamp = Transform::changeCount();
    bool rebuild = false;
    for (size_t i = 0; i < b.parts.size(); ++i) {
        PhysicsColliderRecord& r = *b.parts[i];
        const Vector3 s = r.collider->transform().lossyScale();
        if (r.shapeDirty || s != r.scale) rebuild = true;
        r.layer = r.collider->gameObject().layer();
    }
    if (rebuild) {
        BuildBody(b);
        return;
    }
    Vector3 p;
    Quaternion q;
    BodyTransformPose(b, p, q);
    // Exact comparison works because Step stores what the transform reads back after its own
    // write, so simulated motion does not count as a move by code.
    if (p != b.position || q != b.rotation) {
        b.position = p;
        b.rotation = q;
        btTransform pose = MakeTransform(p + q * b.com, q);
        b.body->setWorldTransform(pose);
        // A kinematic body keeps its old interpolation transform, from which Bullet derives the
        // velocity it passes on to what it touches. A dynamic body is teleported without such a
        // velocity and woken.
        if (b.dynamic) {
            b.body->setInterpolationWorldTransform(pose);
            b.body->activate(true);
        }
        // The world does not refresh every bounding box each step, so a moved body's box is
        // updated here; otherwise queries and pairs would use the old place.
        world.updateSingleAabb(b.body.get());
    }
    // Parts on child objects may have moved against the body (a turning turret).
    for (size_t i = 0; i < b.parts.size(); ++i) {
        const PhysicsColliderRecord& r = *b.parts[i];
        // A part on the body's own object shares its transform and cannot move against it.
        if (&r.collider->gameObject() == &b.rb->gameObject()) continue;
        Vector3 pp;
        Quaternion pq;
        PartPose(b, r, pp, pq);
        if (pp == b.partPositions[i] && pq == b.partRotations[i]) continue;
        // A single shape sits exactly at the centre of mass, so moving it moves that centre and
        // the whole body must be rebuilt.
        if (!b.compound) {
            BuildBody(b);
            return;
        }
        b.partPositions[i] = pp;
        b.partRotations[i] = pq;
        // The centre of mass and inertia stay those of the last build; subtracting the same com
        // keeps the child in the frame the body's origin defines.
        b.compound->updateChildTransform(static_cast<int>(i), MakeTransform(pp - b.com, pq));
        world.updateSingleAabb(b.body.get());
    }
    const int layer = b.rb->gameObject().layer();
    if (layer != b.layer) {
        b.layer = layer;
        RefreshPairs(b.body.get());
    }
}

void PhysicsSystem::Impl::SetDamping(PhysicsBodyRecord& b, float dt) {
    // Bullet scales velocity by (1 − d)^dt; choose d so that the factor is 1 / (1 + drag·dt).
    auto factor = [dt](float drag) {
        if (!(dt > 0) || drag <= 0) return 0.0f;
        // With drag 1 and dt 0.02 the wanted factor is 1 / 1.02 ≈ 0.980, so d = 1 − 0.980^50 ≈
        // 0.628; Bullet's (1 − d)^0.02 then gives 0.980 again.
        return 1.0f - std::pow(1.0f / (1.0f + drag * dt), 1.0f / dt);
    };
    b.body->setDamping(factor(b.rb->drag_), factor(b.rb->angularDrag_));
}

// Walks up from the collider's own object to the nearest Rigidbody other than `skip`. If that one
// has no record the result is null, and bodies further up are not tried. Character controllers
// belong to no body.
PhysicsBodyRecord* PhysicsSystem::Impl::FindBody(const PhysicsColliderRecord& r,
                                                 const Rigidbody* skip) const {
    if (r.controller) return nullptr;
    for (const Transform* t = &r.collider->transform(); t; t = t->parent()) {
        Rigidbody* rb = t->gameObject().GetComponent<Rigidbody>();
        if (!rb || rb == skip) continue;
        return rb->record_;
    }
    return nullptr;
}

// Moves a collider to `body`, or makes it scenery when `body` is null. Solid colliders become
// parts of the body's shape and give up their own Bullet object; triggers, meshes and controllers
// keep theirs, and are listed as riders when there is a body to follow.
void PhysicsSystem::Impl::Attach(PhysicsColliderRecord& r, PhysicsBodyRecord* body) {
    // Leave the current place first.
    if (r.attached) {
        PhysicsBodyRecord& old = *r.attached;
        if (r.part) {
            old.parts.erase(std::remove(old.parts.begin(), old.parts.end(), &r), old.parts.end());
            r.part = false;
            r.attached = nullptr;
            BuildBody(old);  // at once: the old shape pointed at this part's shape
        } else {
            old.riders.erase(std::remove(old.riders.begin(), old.riders.end(), &r), old.riders.end());
            r.attached = nullptr;
        }
    }
    const bool solidPart = body && !r.trigger && !r.mesh && !r.controller;
    if (solidPart) {
        if (r.inWorld || r.object) RemoveStandalone(r);
        r.attached = body;
        r.part = true;
        body->parts.push_back(&r);
        body->dirty = true;
        // Lets the next SyncAll run, and so rebuild the dirty body, even if no transform has
        // changed.
        structureDirty = true;
    } else {
        r.attached = body;
        if (body) body->riders.push_back(&r);
        // A collider that was standalone keeps its object; one that was a part has none and gets
        // it here.
        if (!r.object) AddStandalone(r);
    }
    r.dynamic = false;
    r.noPairs = r.trigger;
}

void PhysicsSystem::AddBody(Rigidbody& rb) {
    if (rb.record_) return;
    Impl& w = *impl_;
    auto rec = std::make_unique<PhysicsBodyRecord>();
    PhysicsBodyRecord& b = *rec;
    b.rb = &rb;
    b.id = rb.id();
    b.seq = w.nextSeq++;
    // The record's place in the list, kept so that RemoveBody can find it without a search.
    b.index = w.bodies.size();
    // Set before the loop below, because FindBody returns this pointer and would otherwise find no
    // record for the new body.
    rb.record_ = &b;
    w.bodies.push_back(std::move(rec));
    // Colliders already in the world whose nearest body this is now join it.
    for (Collider* c : rb.gameObject().GetComponentsInChildren<Collider>()) {
        PhysicsColliderRecord* r = c->record_;
        // Skips colliders that are not in the world, and those under a nested Rigidbody, which is
        // nearer to them.
        if (!r || w.FindBody(*r, nullptr) != &b || r->attached == &b) continue;
        w.Attach(*r, &b);
    }
    w.BuildBody(b);
}

void PhysicsSystem::RemoveBody(Rigidbody& rb) {
    PhysicsBodyRecord* bp = rb.record_;
    if (!bp) return;
    Impl& w = *impl_;
    PhysicsBodyRecord& b = *bp;
    if (b.body) {
        // Kept for the next AddBody, so a body that leaves and returns goes on moving as before. A
        // kinematic body stores zero.
        rb.velocity_ = b.dynamic ? FromBt(b.body->getLinearVelocity()) : Vector3{0, 0, 0};
        rb.angularVelocity_ = b.dynamic ? FromBt(b.body->getAngularVelocity()) : Vector3{0, 0, 0};
    }
    w.RemoveBodyFromWorld(b);
    // Its colliders go to the next body up, or become scenery.
    std::vector<PhysicsColliderRecord*> members = b.parts;
    members.insert(members.end(), b.riders.begin(), b.riders.end());
    for (PhysicsColliderRecord* r : members) {
        // Cleared first so that Attach skips its leaving step, which would rebuild this body and
        // put it back into the world.
        r->attached = nullptr;
        r->part = false;
    }
    b.parts.clear();
    b.riders.clear();
    // The Rigidbody can still be found on its object at this point, so it is passed as the one to
    // skip.
    for (PhysicsColliderRecord* r : members) w.Attach(*r, w.FindBody(*r, &rb));
    rb.record_ = nullptr;
    const size_t index = b.index;
    // The last record fills the gap, so removal does not shift the list: taking index 1 out of 4
    // moves record 3 to 1. This destroys the removed record, so `b` must not be used afterwards.
    if (index + 1 != w.bodies.size()) {
        w.bodies[index] = std::move(w.bodies.back());
        w.bodies[index]->index = index;
    }
    w.bodies.pop_back();
}

// Applies changed settings without rebuilding the shape. Leaving and re-entering the world makes
// Bullet sort the body again as kinematic or dynamic, and waking it lets a sleeping body respond.
void PhysicsSystem::BodySettingsChanged(Rigidbody& rb) {
    PhysicsBodyRecord* b = rb.record_;
    if (!b || !b->body) return;
    Impl& w = *impl_;
    const bool wasDynamic = b->dynamic;
    w.RemoveBodyFromWorld(*b);
    w.ApplySettings(*b);
    w.world.addRigidBody(b->body.get());
    b->inWorld = true;
    w.ApplyGravity(*b);
    if (b->dynamic) b->body->activate(true);
    if (wasDynamic != b->dynamic) w.RefreshPairs(b->body.get());
}

Vector3 PhysicsSystem::BodyVelocity(const Rigidbody& rb) const {
    const PhysicsBodyRecord* b = rb.record_;
    if (!b || !b->body) return rb.velocity_;
    // The body's origin is its centre of mass; the transform's origin may be elsewhere.
    const btVector3 w = b->body->getAngularVelocity();
    // The velocity at the transform's origin is the centre's plus w × offset: with com (1, 0, 0),
    // no rotation, spin (0, 0, 2) and a still centre, the offset is (-1, 0, 0) and the result (0,
    // -2, 0).
    const btVector3 offset = ToBt(b->rotation * -b->com);
    return FromBt(b->body->getLinearVelocity() + w.cross(offset));
}

void PhysicsSystem::SetBodyVelocity(Rigidbody& rb, const Vector3& v) {
    PhysicsBodyRecord* b = rb.record_;
    if (!b || !b->body || !b->dynamic) return;
    // Setting a velocity bypasses Bullet's axis factors, so they are multiplied in here to keep
    // frozen axes at zero.
    b->body->setLinearVelocity(ToBt(v) * b->body->getLinearFactor());
    b->body->activate(true);
}

Vector3 PhysicsSystem::BodyAngularVelocity(const Rigidbody& rb) const {
    const PhysicsBodyRecord* b = rb.record_;
    if (!b || !b->body) return rb.angularVelocity_;
    return FromBt(b->body->getAngularVelocity());
}

void PhysicsSystem::SetBodyAngularVelocity(Rigidbody& rb, const Vector3& w) {
    PhysicsBodyRecord* b = rb.record_;
    if (!b || !b->body || !b->dynamic) return;
    b->body->setAngularVelocity(ToBt(w) * b->body->getAngularFactor());
    b->body->activate(true);
}

void PhysicsSystem::BodyPose(const Rigidbody& rb, Vector3& position, Quaternion& rotation) const {
    const PhysicsBodyRecord* b = rb.record_;
    if (!b || !b->body) {
        position = rb.transform().position();
        rotation = rb.transform().rotation();
        return;
    }
    const btTransform& t = b->body->getWorldTransform();
    rotation = FromBt(t.getRotation());
    // Goes back from the centre of mass to the transform's origin, the reverse of the shift in
    // BuildBody.
    position = FromBt(t.getOrigin()) - rotation * b->com;
}

Vector3 PhysicsSystem::BodyCenterOfMass(const Rigidbody& rb) const {
    return rb.record_ ? rb.record_->com : Vector3{0, 0, 0};
}

// Force and Acceleration build up until the next step; the other two modes change the velocity at
// once. The mass-free modes multiply by the mass that Bullet divides out again: 3 m/s² on a mass
// of 4 becomes a force of 12. Kinematic bodies ignore the call.
void PhysicsSystem::ApplyForce(Rigidbody& rb, const Vector3& force, ForceMode mode) {
    PhysicsBodyRecord* b = rb.record_;
    if (!b || !b->body || !b->dynamic) return;
    btRigidBody& body = *b->body;
    const btVector3 f = ToBt(force);
    switch (mode) {
        case ForceMode::Force:
            body.applyCentralForce(f);
            break;
        case ForceMode::Acceleration:
            body.applyCentralForce(f * rb.mass_);
            break;
        case ForceMode::Impulse:
            body.applyCentralImpulse(f);
            break;
        case ForceMode::VelocityChange:
            body.applyCentralImpulse(f * rb.mass_);
            break;
    }
    body.activate(true);
}

void PhysicsSystem::ApplyTorque(Rigidbody& rb, const Vector3& torque, ForceMode mode) {
    PhysicsBodyRecord* b = rb.record_;
    if (!b || !b->body || !b->dynamic) return;
    btRigidBody& body = *b->body;
    const btVector3 t = ToBt(torque);
    switch (mode) {
        case ForceMode::Force:
            body.applyTorque(t);
            break;
        case ForceMode::Impulse:
            body.applyTorqueImpulse(t);
            break;
        case ForceMode::Acceleration:
        case ForceMode::VelocityChange: {
            // Mass-free modes change the angular velocity directly: scale by the inertia.
            const btVector3 world = body.getInvInertiaTensorWorld().inverse() * t;
            if (mode == ForceMode::Acceleration)
                body.applyTorque(world);
            else
                body.applyTorqueImpulse(world);
            break;
        }
    }
    body.activate(true);
}

void PhysicsSystem::ApplyForceAtPosition(Rigidbody& rb, const Vector3& force, const Vector3& point,
                                         ForceMode mode) {
    PhysicsBodyRecord* b = rb.record_;
    if (!b || !b->body || !b->dynamic) return;
    btRigidBody& body = *b->body;
    // Bullet wants the point relative to the centre of mass: a force (0, 3, 0) applied 2 m along x
    // also gives a torque of (0, 0, 6).
    const btVector3 rel = ToBt(point) - body.getCenterOfMassPosition();
    btVector3 f = ToBt(force);
    if (mode == ForceMode::Acceleration || mode == ForceMode::VelocityChange) f *= rb.mass_;
    if (mode == ForceMode::Force || mode == ForceMode::Acceleration)
        body.applyForce(f, rel);
    else
        body.applyImpulse(f, rel);
    body.activate(true);
}

// Only records the request; Step applies it before simulating. A later call before that step
// replaces the earlier target, and a null argument leaves the other half as it was.
void PhysicsSystem::MoveBody(Rigidbody& rb, const Vector3* position, const Quaternion* rotation) {
    PhysicsBodyRecord* b = rb.record_;
    if (!b) return;
    if (position) {
        b->hasMovePosition = true;
        b->movePosition = *position;
    }
    if (rotation) {
        b->hasMoveRotation = true;
        b->moveRotation = glm::normalize(*rotation);
    }
}

bool PhysicsSystem::BodySleeping(const Rigidbody& rb) const {
    const PhysicsBodyRecord* b = rb.record_;
    return b && b->body && b->dynamic && b->body->getActivationState() == ISLAND_SLEEPING;
}

void PhysicsSystem::SetBodySleeping(Rigidbody& rb, bool sleeping) {
    PhysicsBodyRecord* b = rb.record_;
    if (!b || !b->body || !b->dynamic) return;
    if (sleeping) {
        // Cleared so that the body does not resume its old motion when something wakes it.
        b->body->setLinearVelocity(btVector3(0, 0, 0));
        b->body->setAngularVelocity(btVector3(0, 0, 0));
        b->body->setActivationState(ISLAND_SLEEPING);
    } else {
        b->body->activate(true);
    }
}

}  // namespace engine
