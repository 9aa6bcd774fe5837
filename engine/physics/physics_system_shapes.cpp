// Colliders in the physics world: the Bullet shape built from each collider's
// description and scale, and the standalone colliders (scenery, triggers, meshes,
// character controllers) that are Bullet objects of their own and follow their
// transforms. Also where colliders join, change and leave the world.
#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/physics/internal/physics_system_impl.h"
#include "engine/physics/rigidbody.h"

namespace engine {

// Keeps the Bullet side of each collider in step with its component. AddCollider creates the
// record and attaches it to a body or to none; a part lends its shape to the body, while a
// standalone collider gets an object from AddStandalone. SyncStandalone then compares pose, scale
// and layer with the values stored in the record and refreshes pairs, moves the object or rebuilds
// it. Objects point at shapes, and mesh shapes at their base and arrays, so teardown goes from the
// object down to the arrays.
void PhysicsSystem::Impl::BuildShape(PhysicsColliderRecord& r, const Vector3& scale) {
    r.shape.reset();
    r.meshBase.reset();
    r.meshArray.reset();
    const detail::ShapeDesc& d = r.desc;
    const Vector3 s = glm::abs(scale);
    using Kind = detail::ShapeDesc::Kind;
    switch (d.kind) {
        case Kind::Box: {
            // Size 2 under scale 3 gives half extents of 3 and a volume of 216. A flat box is
            // thickened to kMinExtent on its thin axis.
            const Vector3 half = glm::max(d.size * s * 0.5f, Vector3(kMinExtent));
            r.shape = std::make_unique<btBoxShape>(ToBt(half));
            r.volume = 8 * half.x * half.y * half.z;
            break;
        }
        case Kind::Sphere: {
            // A sphere cannot be stretched, so the largest scale wins: radius 0.5 under scale (1,
            // 2, 3) becomes 1.5.
            const float radius = std::max(d.radius * std::max({s.x, s.y, s.z}), kMinExtent);
            r.shape = std::make_unique<btSphereShape>(radius);
            r.volume = 4.0f / 3.0f * kPi * radius * radius * radius;
            break;
        }
        case Kind::Capsule:
        case Kind::Controller: {
            const int axis = d.kind == Kind::Controller ? 1 : d.direction;
            const float along = s[axis];
            const float across = axis == 0   ? MaxAbs(s.y, s.z)
                                 : axis == 1 ? MaxAbs(s.x, s.z)
                                             : MaxAbs(s.x, s.y);
            const float radius = std::max(d.radius * across, kMinExtent);
            // The described height includes both caps, but Bullet wants only the straight part
            // between them: height 2 with radius 0.5 leaves 1. If the caps alone exceed the
            // height, the result is 0 and the capsule is a sphere.
            const float cylinder = std::max(d.height * along - 2 * radius, 0.0f);
            if (axis == 0)
                r.shape = std::make_unique<btCapsuleShapeX>(radius, cylinder);
            else if (axis == 2)
                r.shape = std::make_unique<btCapsuleShapeZ>(radius, cylinder);
            else
                r.shape = std::make_unique<btCapsuleShape>(radius, cylinder);
            r.volume = kPi * radius * radius * cylinder + 4.0f / 3.0f * kPi * radius * radius * radius;
            break;
        }
        case Kind::Mesh: {
            r.volume = 0;
            // The shape stays null here, and AddStandalone then makes no object.
            if (!d.vertices || !d.indices || d.indices->size() < 3) return;
            // Bullet's vertex array keeps pointers instead of copying, so the record holds its own
            // vertices and indices. They must not be changed or resized while the shape exists.
            r.meshVerts.clear();
            r.meshVerts.reserve(d.vertices->size() * 3);
            for (const Vector3& v : *d.vertices) r.meshVerts.insert(r.meshVerts.end(), {v.x, v.y, v.z});
            r.meshIndices = *d.indices;
            r.meshArray = std::make_unique<btTriangleIndexVertexArray>(
                static_cast<int>(r.meshIndices.size() / 3), r.meshIndices.data(), 3 * sizeof(int),
                static_cast<int>(d.vertices->size()), r.meshVerts.data(), 3 * sizeof(btScalar));
            r.meshBase = std::make_unique<btBvhTriangleMeshShape>(r.meshArray.get(), true);
            // The scale sits in a wrapper, so the tree beneath it is built from the unscaled
            // vertices.
            r.shape = std::make_unique<btScaledBvhTriangleMeshShape>(r.meshBase.get(),
                                                                     ToBt(glm::max(s, Vector3(kMinExtent))));
            break;
        }
    }
}

void PhysicsSystem::Impl::ColliderPose(const PhysicsColliderRecord& r, Vector3& p, Quaternion& q,
                                       Vector3& s) {
    const Transform& t = r.collider->transform();
    s = t.lossyScale();
    // A mesh sits at the transform's own position; the other kinds are offset by their center.
    if (r.mesh) {
        p = t.position();
        q = t.rotation();
    } else if (r.controller) {
        p = t.TransformPoint(r.collider->center());
        q = Quaternion(1, 0, 0, 0);  // the controller's capsule always stands upright
    } else {
        p = t.TransformPoint(r.collider->center());
        q = t.rotation();
    }
}

void PhysicsSystem::Impl::AddStandalone(PhysicsColliderRecord& r) {
    Vector3 p, s;
    Quaternion q;
    ColliderPose(r, p, q, s);
    // Stamp, pose and scale are stored even if no shape comes out, so SyncStandalone does not try
    // again until something changes.
    r.syncStamp = Transform::changeCount();
    r.position = p;
    r.rotation = q;
    r.scale = s;
    r.shapeDirty = false;
    BuildShape(r, s);
    r.part = false;
    r.childIndex = -1;
    r.object.reset();
    r.inWorld = false;
    if (!r.shape) return;
    btRigidBody::btRigidBodyConstructionInfo info(0, nullptr, r.shape.get(), btVector3(0, 0, 0));
    info.m_friction = kDefaultFriction;
    r.object = std::make_unique<btRigidBody>(info);
    // The cast to the base comes first because a void pointer must be cast back to the type it was
    // made from, and EntryOf yields a WorldEntry.
    r.object->setUserPointer(static_cast<WorldEntry*>(&r));
    r.object->setWorldTransform(MakeTransform(p, q));
    r.object->setInterpolationWorldTransform(r.object->getWorldTransform());
    r.dynamic = false;
    r.noPairs = r.trigger;
    int flags = btCollisionObject::CF_STATIC_OBJECT;
    if (r.trigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    if (r.controller || r.kinematic) {
        // Assigned, not or-ed, because kinematic replaces static. The kinematic mark stays in the
        // record through a rebuild, so scenery that has moved once remains kinematic.
        flags = btCollisionObject::CF_KINEMATIC_OBJECT;
        r.object->setActivationState(DISABLE_DEACTIVATION);
    }
    r.object->setCollisionFlags(flags);
    world.addRigidBody(r.object.get());
    r.inWorld = true;
}

void PhysicsSystem::Impl::RemoveStandalone(PhysicsColliderRecord& r) {
    if (r.inWorld) {
        btVector3 lo, hi;
        // The box has to be read while the object still has its shape. Sleeping bodies that rested
        // on the collider are then woken, or they would hang in the air.
        r.object->getAabb(lo, hi);
        world.removeRigidBody(r.object.get());
        if (!r.trigger) WakeAround(lo, hi);
    }
    r.inWorld = false;
    r.object.reset();
    r.shape.reset();
    r.meshBase.reset();
    r.meshArray.reset();
}

void PhysicsSystem::Impl::SyncStandalone(PhysicsColliderRecord& r) {
    const int layer = r.collider->gameObject().layer();
    // The layer is compared apart from the transform's stamp, so a new layer takes effect even if
    // nothing moved.
    if (!r.shapeDirty && !r.collider->transform().ChangedSince(r.syncStamp)) {
        if (layer != r.layer) {
            r.layer = layer;
            if (r.inWorld) RefreshPairs(r.object.get());
        }
        return;
    }
    Vector3 p, s;
    Quaternion q;
    ColliderPose(r, p, q, s);
    r.syncStamp = Transform::changeCount();
    // Scale is built into the shape, so a new scale needs a rebuild where a new pose only needs a
    // move.
    if (r.shapeDirty || s != r.scale) {
        RemoveStandalone(r);
        AddStandalone(r);
        r.layer = layer;
        return;
    }
    // Without an object, as for an empty mesh, there is nothing to move and only the layer is
    // noted.
    if (!r.inWorld) {
        r.layer = layer;
        return;
    }
    if (p != r.position || q != r.rotation) {
        btVector3 lo, hi;
        // This is the box at the old pose, taken before the move, so that the bodies which rested
        // there are the ones woken.
        r.object->getAabb(lo, hi);
        r.position = p;
        r.rotation = q;
        if (!r.trigger && !r.controller && !r.kinematic) {
            // Scenery that code moves becomes kinematic, so that it carries and
            // pushes bodies instead of teleporting through them.
            r.kinematic = true;
            r.object->setCollisionFlags(btCollisionObject::CF_KINEMATIC_OBJECT);
            r.object->forceActivationState(DISABLE_DEACTIVATION);
        }
        r.object->setWorldTransform(MakeTransform(p, q));
        // For kinematic objects the interpolation pose is left behind on purpose: Bullet derives
        // their velocity from the difference between the two poses. A trigger pushes nothing, so
        // both poses jump together.
        if (r.trigger) r.object->setInterpolationWorldTransform(r.object->getWorldTransform());
        // Updates the broadphase box at once, so a query right after the sync finds the object in
        // its new place.
        world.updateSingleAabb(r.object.get());
        if (!r.trigger) WakeAround(lo, hi);
    }
    if (layer != r.layer) {
        r.layer = layer;
        RefreshPairs(r.object.get());
    }
}

void PhysicsSystem::Impl::WakeAround(const btVector3& lo, const btVector3& hi) {
    struct Waker : btBroadphaseAabbCallback {
        bool process(const btBroadphaseProxy* proxy) override {
            auto* o = static_cast<btCollisionObject*>(proxy->m_clientObject);
            const WorldEntry* e = EntryOf(o);
            if (e && e->dynamic) o->activate(true);
            return true;
        }
    } waker;
    // Resting bodies may sit slightly apart from what holds them. With a top at 1.00 and a body
    // starting at 1.03, the padded box reaches 1.05 and finds it.
    const btVector3 pad(0.05f, 0.05f, 0.05f);
    broadphase.aabbTest(lo - pad, hi + pad, waker);
}

void PhysicsSystem::Impl::RefreshPairs(btCollisionObject* o) {
    // Refreshing recreates the broadphase proxy, so pairs formed under the old layer are dropped
    // and filtered anew. An object without a handle is not in the broadphase and has no pairs.
    if (o && o->getBroadphaseHandle()) world.refreshBroadphaseProxy(o);
}

void PhysicsSystem::AddCollider(Collider& c) {
    if (c.record_) return;
    Impl& w = *impl_;
    // Held by pointer so that the record's address survives growth of the list; the collider and
    // its body keep raw pointers to it.
    auto rec = std::make_unique<PhysicsColliderRecord>();
    PhysicsColliderRecord& r = *rec;
    r.collider = &c;
    r.id = c.id();
    r.seq = w.nextSeq++;
    r.desc = c.Describe();
    r.controller = r.desc.kind == detail::ShapeDesc::Kind::Controller;
    r.mesh = r.desc.kind == detail::ShapeDesc::Kind::Mesh;
    // A controller is never a trigger, whatever its flag says; ColliderChanged applies the same
    // rule.
    r.trigger = c.isTrigger_ && !r.controller;
    r.layer = c.gameObject().layer();
    r.index = w.colliders.size();
    c.record_ = &r;
    w.colliders.push_back(std::move(rec));
    w.Attach(r, w.FindBody(r, nullptr));
}

void PhysicsSystem::RemoveCollider(Collider& c) {
    PhysicsColliderRecord* rp = c.record_;
    if (!rp) return;
    Impl& w = *impl_;
    PhysicsColliderRecord& r = *rp;
    // Saved now because the record is destroyed before the exit step at the end, which still needs
    // it.
    const uint64_t seq = r.seq;
    std::vector<PairKey> left = w.DropPairs(seq);
    std::vector<ObjectId> receivers;
    // Gathered while the collider is still attached to its body, and only if some pair was
    // actually dropped.
    if (!left.empty()) Impl::Receivers(c, receivers);
    if (r.attached) {
        PhysicsBodyRecord& body = *r.attached;
        if (r.part) {
            body.parts.erase(std::remove(body.parts.begin(), body.parts.end(), &r), body.parts.end());
            r.part = false;
            r.attached = nullptr;
            w.BuildBody(body);  // at once: the body's shape points at this part's shape
        } else {
            body.riders.erase(std::remove(body.riders.begin(), body.riders.end(), &r), body.riders.end());
            r.attached = nullptr;
        }
    }
    w.RemoveStandalone(r);
    c.record_ = nullptr;
    const size_t index = r.index;
    // Fills the gap with the last record instead of shifting the list. Removing index 1 of 5 moves
    // record 4 to slot 1 and renumbers it. The move or the pop destroys the removed record, so r
    // must not be used from here on.
    if (index + 1 != w.colliders.size()) {
        w.colliders[index] = std::move(w.colliders.back());
        w.colliders[index]->index = index;
    }
    w.colliders.pop_back();
    if (w.suppressCallbacks) return;
    // Comes last, when the list is whole again, and works from the saved values because the record
    // is gone.
    w.ExitTriggersOnLeave(c, seq, left, receivers);
}

void PhysicsSystem::ColliderChanged(Collider& c) {
    PhysicsColliderRecord* r = c.record_;
    if (!r) return;
    const bool trigger = c.isTrigger_ && !r->controller;
    if (trigger != r->trigger) {
        // Becoming (or ceasing to be) a trigger changes everything about the collider.
        RemoveCollider(c);
        // The new record gets a new seq, so the collider now sorts behind the others in queries
        // that order by joining.
        AddCollider(c);
        return;
    }
    r->desc = c.Describe();
    if (r->part && r->attached) {
        // Bodies are rebuilt at the next sync, so that setting up several parts costs one build.
        r->shapeDirty = true;
        r->attached->dirty = true;
        impl_->structureDirty = true;
    } else {
        // A standalone collider has no body build to share, so it is rebuilt at once. Removing
        // first also wakes the bodies around its old shape.
        impl_->RemoveStandalone(*r);
        impl_->AddStandalone(*r);
    }
}

Bounds PhysicsSystem::ColliderBounds(const Collider& c) {
    Impl& w = *impl_;
    if (autoSyncTransforms) w.SyncAll(false);
    const PhysicsColliderRecord* r = c.record_;
    if (!r || !r->shape) return Bounds(c.transform().position(), Vector3{0, 0, 0});
    btVector3 lo, hi;
    if (r->part && r->attached) {
        const PhysicsBodyRecord& b = *r->attached;
        // With automatic syncing off, the body may still await its rebuild and the child index may
        // be stale, so an empty box at the transform is returned.
        if (b.dirty || !b.body || r->childIndex < 0)
            return Bounds(c.transform().position(), Vector3{0, 0, 0});
        btTransform t = b.body->getWorldTransform();
        // In a compound the part has its own offset from the body; otherwise its shape is placed
        // directly at the body's pose.
        if (b.compound) t = t * b.compound->getChildTransform(r->childIndex);
        r->shape->getAabb(t, lo, hi);
    } else if (r->object) {
        r->shape->getAabb(r->object->getWorldTransform(), lo, hi);
    } else {
        return Bounds(c.transform().position(), Vector3{0, 0, 0});
    }
    return Bounds::FromMinMax(FromBt(lo), FromBt(hi));
}

Rigidbody* PhysicsSystem::AttachedBody(const Collider& c) const {
    return c.record_ && c.record_->attached ? c.record_->attached->rb : nullptr;
}

}  // namespace engine
