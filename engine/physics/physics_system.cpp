// The Bullet world behind the physics components. Everything Bullet lives in
// this file: the world, the shapes built from the colliders, the pair filter
// that applies the layer matrix, the step, the trigger and contact bookkeeping,
// and the queries. Components reach it through the private calls of PhysicsSystem.
#include "engine/physics/physics_system.h"

#include <btBulletCollisionCommon.h>
#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cassert>
#include <cmath>
#include <exception>
#include <map>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/physics/character_controller.h"
#include "engine/physics/collider.h"
#include "engine/physics/collision.h"
#include "engine/physics/rigidbody.h"

namespace engine {

namespace {

// Keeps a Bullet world in step with the engine's components. Records tie colliders and rigidbodies
// to Bullet objects, whose user pointers lead back to the records. A fixed step takes transforms
// and requested moves into the world, simulates, writes body poses back, then compares touching
// and overlapping pairs with the last step's to send callbacks. Changes to a body's parts mostly
// wait for the next sync, which queries also run when autoSyncTransforms is on. Bullet judges a
// pair when it is formed, so a change of layer or kind has to refresh the object's proxy.
constexpr float kPi = 3.14159265358979f;
constexpr float kMinExtent = 1e-3f;       // shapes never get thinner than this (m)
// Bullet keeps contact points while two shapes are still slightly apart, so a small gap counts as
// touching: a point 0.003 m apart counts, one 0.01 m apart counts only if the solver put an
// impulse on it.
constexpr float kTouchDistance = 0.005f;  // contact points closer than this count as touching (m)
// Raycast, RaycastAll and SphereCast clamp their length to this, which gives Bullet a finite end
// point; the hit's fraction times the clamped length is the distance in metres.
constexpr float kQueryFar = 1e5f;         // an "infinite" ray stops here (m)
constexpr float kDefaultFriction = 0.6f;

btVector3 ToBt(const Vector3& v) {
    return {v.x, v.y, v.z};
}
Vector3 FromBt(const btVector3& v) {
    return {v.x(), v.y(), v.z()};
}
btQuaternion ToBt(const Quaternion& q) {
    return {q.x, q.y, q.z, q.w};
}
// The engine's constructor takes w first, Bullet's takes it last. Passing Bullet's identity (0, 0,
// 0, 1) on in its own order would give a half turn about z.
Quaternion FromBt(const btQuaternion& q) {
    return Quaternion(q.w(), q.x(), q.y(), q.z());
}
btTransform MakeTransform(const Vector3& p, const Quaternion& q) {
    return btTransform(ToBt(q), ToBt(p));
}

// No exception crosses the frame loop: a contact handler that throws is logged.
template <typename F>
void Guarded(const Component& c, const char* hook, F&& call) {
    try {
        call();
    } catch (const std::exception& ex) {
        Log::Error("PHYSICS: {} of '{}' threw: {}", hook, c.name(), ex.what());
    } catch (...) {
        Log::Error("PHYSICS: {} of '{}' threw", hook, c.name());
    }
}

float MaxAbs(float a, float b) {
    return std::max(std::fabs(a), std::fabs(b));
}

}  // namespace

// ---- records ------------------------------------------------------------------
//
// Each enabled collider has a record. A solid collider that belongs to a body is
// a "part" (a child of the body's compound shape, or the body's shape itself when
// it is the only one); every other collider (scenery, triggers, meshes, character
// controllers) is "standalone": a Bullet object of its own that follows its
// transform. Records are ordered by a sequence number given when they join, which
// orders every callback, so a run is reproducible.

/// What a Bullet object's user pointer leads to.
struct WorldEntry {
    enum class Kind { Collider, Body };
    explicit WorldEntry(Kind k) : kind(k) {}
    Kind kind;
    // Cached so that the pair filter can read it while Bullet forms pairs. The syncs copy it from
    // the game object; queries with a layer mask read the object's layer directly.
    int layer = 0;
    bool dynamic = false;  // a non-kinematic body: the only thing contacts are solved for
    bool noPairs = false;  // triggers and shapeless bodies never make contact pairs
};

struct PhysicsBodyRecord;

// One collider's place in the world. It is a part (attached and part set, no Bullet object of its
// own), a rider (attached set, part clear, own object) or plain scenery (attached null). It is
// held by unique_ptr, so its address stays fixed while user pointers, the body's lists and
// Collider::record_ refer to it.
struct PhysicsColliderRecord : WorldEntry {
    PhysicsColliderRecord() : WorldEntry(Kind::Collider) {}
    Collider* collider = nullptr;
    ObjectId id;
    // Given once when the collider joins. A collider that leaves and comes back gets a new number,
    // which is how Live tells a stale pair from a current one.
    uint64_t seq = 0;
    size_t index = 0;  // position in Impl::colliders
    detail::ShapeDesc desc;
    bool trigger = false;
    bool controller = false;
    bool mesh = false;
    PhysicsBodyRecord* attached = nullptr;  // the body this collider moves with
    bool part = false;                      // a piece of attached's shape
    int childIndex = -1;

    // Built at the world scale by BuildShape. For a part, the body's btRigidBody or compound
    // points at it, so the body must leave the world or be rebuilt before this is freed.
    std::unique_ptr<btCollisionShape> shape;
    // Mesh data Bullet reads in place.
    std::vector<btScalar> meshVerts;
    // Together with meshVerts a copy of the collider's data. The vertex array keeps raw pointers
    // into both vectors, so they must not change size while meshArray is in use.
    std::vector<int> meshIndices;
    std::unique_ptr<btTriangleIndexVertexArray> meshArray;
    std::unique_ptr<btBvhTriangleMeshShape> meshBase;

    std::unique_ptr<btRigidBody> object;  // standalone only
    bool inWorld = false;
    bool kinematic = false;  // scenery that code has moved
    float volume = 0;

    // The pose the world last took from the transform.
    Vector3 position{0, 0, 0};
    Quaternion rotation{1, 0, 0, 0};
    Vector3 scale{1, 1, 1};
    bool shapeDirty = false;
    uint64_t syncStamp = 0;  // Transform::changeCount() when the pose above was taken
};

// One Rigidbody in the world. Bullet puts a body's origin at its centre of mass, while the
// transform's origin may lie elsewhere, so a pose going to Bullet is p + q * com and a pose coming
// back has q * com taken off. The position and rotation kept here are the transform's, not
// Bullet's.
struct PhysicsBodyRecord : WorldEntry {
    PhysicsBodyRecord() : WorldEntry(Kind::Body) {}
    Rigidbody* rb = nullptr;
    ObjectId id;
    uint64_t seq = 0;
    size_t index = 0;
    std::vector<PhysicsColliderRecord*> parts;   // in compound-child order
    std::vector<PhysicsColliderRecord*> riders;  // triggers and meshes that follow this body
    std::unique_ptr<btCompoundShape> compound;
    std::unique_ptr<btSphereShape> placeholder;  // the shape of a body with no solid collider
    std::unique_ptr<btRigidBody> body;
    bool inWorld = false;
    // Set when the parts change. SyncBody then calls BuildBody, so several changes before a sync
    // cost one rebuild.
    bool dirty = true;
    Vector3 com{0, 0, 0};  // centre of mass in the body's own space
    Vector3 position{0, 0, 0};
    Quaternion rotation{1, 0, 0, 0};
    // Requests from MoveBody, held until the next Step applies and clears them. When only one is
    // set, Step takes the other half from the pose above.
    bool hasMovePosition = false, hasMoveRotation = false;
    Vector3 movePosition{0, 0, 0};
    Quaternion moveRotation{1, 0, 0, 0};
    // Taken just before the solver runs. Afterwards a bounce has already changed the velocity, so
    // collision events report this one.
    btVector3 preStepVelocity{0, 0, 0};
    uint64_t syncStamp = 0;              // Transform::changeCount() when the pose above was taken
    std::vector<Vector3> partPositions;  // parts' poses relative to the body, as built
    std::vector<Quaternion> partRotations;
};

namespace {

/// Sorted pair of colliders by sequence number.
struct PairKey {
    // MakeKey puts the smaller number first, so a pair has one key whichever side is met first:
    // colliders 9 and 4 give lo 4, hi 9, as do 4 and 9.
    uint64_t lo = 0, hi = 0;
    ObjectId idLo, idHi;
    bool operator<(const PairKey& o) const { return lo != o.lo ? lo < o.lo : hi < o.hi; }
    bool operator==(const PairKey& o) const { return lo == o.lo && hi == o.hi; }
    bool Has(uint64_t s) const { return lo == s || hi == s; }
};

PairKey MakeKey(const PhysicsColliderRecord& a, const PhysicsColliderRecord& b) {
    PairKey k;
    if (a.seq < b.seq) {
        k = {a.seq, b.seq, a.id, b.id};
    } else {
        k = {b.seq, a.seq, b.id, a.id};
    }
    return k;
}

struct RawContact {
    Vector3 point;
    Vector3 normal;  // points towards the lower-sequence collider
    float separation;
    float impulse;
};

struct PendingEvent {
    enum class Kind { CollisionEnter, TriggerEnter, TriggerStay, TriggerExit };
    Kind kind;
    PairKey key;
    std::vector<RawContact> contacts;
    Vector3 velocityLo{0, 0, 0}, velocityHi{0, 0, 0};
};

// User pointers are stored as WorldEntry*, so the cast back from void* holds for both record
// types. A query's probe object has none set and gives null.
WorldEntry* EntryOf(const btCollisionObject* o) {
    return o ? static_cast<WorldEntry*>(o->getUserPointer()) : nullptr;
}

}  // namespace

// ---- the world ------------------------------------------------------------------

struct PhysicsSystem::Impl {
    // Replaces Bullet's group and mask test. A pair is kept when both objects have records,
    // neither is a trigger or a shapeless body, at least one is dynamic, and the layer matrix
    // allows it; two pieces of scenery or two kinematic bodies make no pair. Bullet asks when a
    // pair is formed, not at each step, so later changes to these fields take effect through
    // RefreshPairs.
    struct PairFilter : btOverlapFilterCallback {
        Impl* impl = nullptr;
        bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
            const WorldEntry* a = EntryOf(static_cast<btCollisionObject*>(p0->m_clientObject));
            const WorldEntry* b = EntryOf(static_cast<btCollisionObject*>(p1->m_clientObject));
            if (!a || !b || a->noPairs || b->noPairs) return false;
            if (!a->dynamic && !b->dynamic) return false;
            return impl->LayersCollide(a->layer, b->layer);
        }
    };

    // Sets every bit of the matrix, so all layers collide until IgnoreLayerCollision clears some.
    // The filter has to be in place before the first object is added, because that is when pairs
    // are formed.
    explicit Impl(PhysicsSystem& o) : owner(o) {
        filter.impl = this;
        broadphase.getOverlappingPairCache()->setOverlapFilterCallback(&filter);
        world.setGravity(ToBt(gravity));
        // Scenery's boxes are updated when it moves; the rest need no refresh each step.
        world.setForceUpdateAllAabbs(false);
        for (uint32_t& row : layerRows) row = 0xffffffffu;
    }

    // Objects leave the world first: bodies and colliders are declared after world, so they are
    // destroyed before it, and it would still list freed objects. The components may outlive this
    // system, so their record_ pointers are cleared.
    ~Impl() {
        for (auto& b : bodies)
            if (b->inWorld) world.removeRigidBody(b->body.get());
        for (auto& c : colliders)
            if (c->inWorld) world.removeRigidBody(c->object.get());
        for (auto& b : bodies) b->rb->record_ = nullptr;
        for (auto& c : colliders) c->collider->record_ = nullptr;
    }

    // Row a holds one bit for each layer b. With the pair 3 and 7 ignored, bit 7 of row 3 is 0 and
    // LayersCollide(3, 7) is false. Masking with 31 keeps the index and the shift in range.
    bool LayersCollide(int a, int b) const { return (layerRows[a & 31] >> (b & 31)) & 1u; }

    // ---- shapes ----

    /// Builds the record's shape for `scale`; null for an empty mesh.
    void BuildShape(PhysicsColliderRecord& r, const Vector3& scale) {
        // Freed from the outside in: the scaled shape refers to the base tree, which reads the
        // vertex array. The object that uses the old shape must be out of the world by now.
        r.shape.reset();
        r.meshBase.reset();
        r.meshArray.reset();
        const detail::ShapeDesc& d = r.desc;
        const Vector3 s = glm::abs(scale);
        using Kind = detail::ShapeDesc::Kind;
        switch (d.kind) {
            case Kind::Box: {
                // Half extents are clamped to 1e-3, so a box of size (10, 0, 10) at scale 1 gets
                // half extents (5, 0.001, 5) and still has a volume to weigh: 8 * 5 * 0.001 * 5 =
                // 0.2.
                const Vector3 half = glm::max(d.size * s * 0.5f, Vector3(kMinExtent));
                r.shape = std::make_unique<btBoxShape>(ToBt(half));
                r.volume = 8 * half.x * half.y * half.z;
                break;
            }
            case Kind::Sphere: {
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
                // The height is measured over both caps, so the straight piece is what they leave:
                // height 2 and radius 0.5 give a cylinder of 1. A height of 0.8 would give -0.2,
                // which is clamped to 0 and leaves a ball.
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
                if (!d.vertices || !d.indices || d.indices->size() < 3) return;
                r.meshVerts.clear();
                r.meshVerts.reserve(d.vertices->size() * 3);
                for (const Vector3& v : *d.vertices) r.meshVerts.insert(r.meshVerts.end(), {v.x, v.y, v.z});
                r.meshIndices = *d.indices;
                r.meshArray = std::make_unique<btTriangleIndexVertexArray>(
                    static_cast<int>(r.meshIndices.size() / 3), r.meshIndices.data(), 3 * sizeof(int),
                    static_cast<int>(d.vertices->size()), r.meshVerts.data(), 3 * sizeof(btScalar));
                r.meshBase = std::make_unique<btBvhTriangleMeshShape>(r.meshArray.get(), true);
                r.shape = std::make_unique<btScaledBvhTriangleMeshShape>(
                    r.meshBase.get(), ToBt(glm::max(s, Vector3(kMinExtent))));
                break;
            }
        }
    }

    /// Where a collider's shape sits in the world, from its transform.
    static void ColliderPose(const PhysicsColliderRecord& r, Vector3& p, Quaternion& q, Vector3& s) {
        // The scale is returned too, because callers compare it with the record's to decide on a
        // rebuild. A mesh sits at the object's origin, since its vertices are already in that
        // space; the other kinds sit at the collider's centre, taken through the whole transform
        // so that scale and rotation move it.
        const Transform& t = r.collider->transform();
        s = t.lossyScale();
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

    // ---- standalone colliders ----

    void AddStandalone(PhysicsColliderRecord& r) {
        // Records the pose just read, builds the shape and adds a btRigidBody of mass 0. An
        // earlier object must already be out of the world, as RemoveStandalone leaves it. An empty
        // mesh has no shape and ends here with no object and inWorld false.
        Vector3 p, s;
        Quaternion q;
        ColliderPose(r, p, q, s);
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
        r.object->setUserPointer(static_cast<WorldEntry*>(&r));
        r.object->setWorldTransform(MakeTransform(p, q));
        r.object->setInterpolationWorldTransform(r.object->getWorldTransform());
        r.dynamic = false;
        // Must be set before addRigidBody, which creates the proxy and runs the pair filter at
        // once.
        r.noPairs = r.trigger;
        int flags = btCollisionObject::CF_STATIC_OBJECT;
        if (r.trigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
        if (r.controller || r.kinematic) {
            // Replaces the static flag. Bullet works out a kinematic object's velocity from its
            // motion, and does so only while the object is not asleep.
            flags = btCollisionObject::CF_KINEMATIC_OBJECT;
            r.object->setActivationState(DISABLE_DEACTIVATION);
        }
        r.object->setCollisionFlags(flags);
        world.addRigidBody(r.object.get());
        r.inWorld = true;
    }

    // Wakes the dynamic bodies around the place it held, since one asleep on top would otherwise
    // stay hanging in the air; a trigger holds nothing up. The box is read before the removal, and
    // the object is freed before the shapes it points at. Also works when nothing is in the world.
    void RemoveStandalone(PhysicsColliderRecord& r) {
        if (r.inWorld) {
            btVector3 lo, hi;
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

    /// Brings a standalone collider's Bullet object up to date with its transform.
    void SyncStandalone(PhysicsColliderRecord& r) {
        // Picks the smallest update that fits: a layer change alone refreshes the pairs, a new
        // scale or shape rebuilds the object, and a plain move sets the pose and keeps the shape.
        const int layer = r.collider->gameObject().layer();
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
        if (r.shapeDirty || s != r.scale) {
            RemoveStandalone(r);
            AddStandalone(r);
            r.layer = layer;
            return;
        }
        if (!r.inWorld) {
            r.layer = layer;
            return;
        }
        if (p != r.position || q != r.rotation) {
            btVector3 lo, hi;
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
            // For a kinematic object the interpolation transform stays at the old pose, and Bullet
            // takes the difference over the step as its velocity: 0.1 m in a step of 0.02 s is 5
            // m/s. A trigger pushes nothing, so its interpolation transform moves along.
            r.object->setWorldTransform(MakeTransform(p, q));
            if (r.trigger) r.object->setInterpolationWorldTransform(r.object->getWorldTransform());
            world.updateSingleAabb(r.object.get());
            if (!r.trigger) WakeAround(lo, hi);
        }
        if (layer != r.layer) {
            r.layer = layer;
            RefreshPairs(r.object.get());
        }
    }

    // Sleeping bodies are not simulated, so those near a removed or moved object must be woken to
    // notice the change. The box is padded by 0.05 m on each side to reach bodies that rest
    // against it with a small gap. Static and kinematic objects are passed over.
    void WakeAround(const btVector3& lo, const btVector3& hi) {
        struct Waker : btBroadphaseAabbCallback {
            bool process(const btBroadphaseProxy* proxy) override {
                auto* o = static_cast<btCollisionObject*>(proxy->m_clientObject);
                const WorldEntry* e = EntryOf(o);
                if (e && e->dynamic) o->activate(true);
                return true;
            }
        } waker;
        const btVector3 pad(0.05f, 0.05f, 0.05f);
        broadphase.aabbTest(lo - pad, hi + pad, waker);
    }

    // Destroys the object's broadphase proxy and makes a new one, so that its pairs are formed
    // again and pass the filter with the current layer and flags. An object outside the world has
    // no handle and is skipped.
    void RefreshPairs(btCollisionObject* o) {
        if (o && o->getBroadphaseHandle()) world.refreshBroadphaseProxy(o);
    }

    // ---- bodies ----

    static void BodyTransformPose(const PhysicsBodyRecord& b, Vector3& p, Quaternion& q) {
        const Transform& t = b.rb->transform();
        p = t.position();
        q = t.rotation();
    }

    /// A part's pose relative to its body's transform (scale taken into the offset).
    static void PartPose(const PhysicsBodyRecord& b, const PhysicsColliderRecord& r, Vector3& p,
                         Quaternion& q) {
        Vector3 bp;
        Quaternion bq;
        BodyTransformPose(b, bp, bq);
        const Transform& t = r.collider->transform();
        const Quaternion inv = glm::inverse(bq);
        // Takes off the body's position and rotation but not its scale, since a Bullet body has
        // none: a part at world x 3 on an unrotated body at x 1 gets offset 2, whatever the body's
        // scale.
        p = inv * (t.TransformPoint(r.collider->center()) - bp);
        q = glm::normalize(inv * t.rotation());
    }

    void RemoveBodyFromWorld(PhysicsBodyRecord& b) {
        if (b.inWorld) world.removeRigidBody(b.body.get());
        b.inWorld = false;
    }

    /// (Re)builds a body's shape from its parts and puts it in the world.
    void BuildBody(PhysicsBodyRecord& b) {
        // The order matters: the old body leaves the world before its shapes are replaced, the
        // parts are measured to find the centre of mass, the shape is chosen, and noPairs, layer
        // and dynamic are set before addRigidBody runs the pair filter. The btRigidBody itself is
        // kept across rebuilds, and a dynamic one keeps its velocities.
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
            // A first build starts from the velocities stored in the Rigidbody, which RemoveBody
            // fills when a body leaves the world.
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
            r.scale = s;
            r.shapeDirty = false;
            r.layer = r.collider->gameObject().layer();
            BuildShape(r, s);
            r.childIndex = static_cast<int>(i);
            PartPose(b, r, b.partPositions[i], b.partRotations[i]);
            totalVolume += r.volume;
            weighted += b.partPositions[i] * r.volume;
        }
        // Centre of mass weighted by volume: a part of volume 1 at x 0 and one of volume 3 at x 4
        // give (0 + 12) / 4 = 3. Without parts it is the body's own origin.
        if (n == 0)
            b.com = Vector3{0, 0, 0};
        else if (totalVolume > 0)
            b.com = weighted / totalVolume;
        else
            b.com = b.partPositions[0];

        btCollisionShape* shape = nullptr;
        // A lone part needs no compound when it is not rotated against the body: com is then that
        // part's centre, so its shape sits right at Bullet's body origin. A rotated part needs the
        // compound to hold its rotation.
        const bool single = n == 1 && math::Angle(b.partRotations[0], Quaternion(1, 0, 0, 0)) < 1e-3f;
        if (n == 0) {
            if (!b.placeholder) b.placeholder = std::make_unique<btSphereShape>(0.05f);
            shape = b.placeholder.get();
        } else if (single) {
            shape = b.parts[0]->shape.get();
        } else {
            b.compound = std::make_unique<btCompoundShape>(true, static_cast<int>(n));
            // Children go in the order of parts, which ColliderOf relies on to turn a child index
            // back into a collider. Offsets are taken from the centre of mass, which is the
            // compound's origin.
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
        const btTransform pose = MakeTransform(p + q * b.com, q);
        if (!b.body) {
            btRigidBody::btRigidBodyConstructionInfo info(1, nullptr, shape, btVector3(1, 1, 1));
            info.m_friction = kDefaultFriction;
            b.body = std::make_unique<btRigidBody>(info);
            b.body->setUserPointer(static_cast<WorldEntry*>(&b));
        } else {
            b.body->setCollisionShape(shape);
        }
        b.body->setWorldTransform(pose);
        b.body->setInterpolationWorldTransform(pose);
        ApplySettings(b);
        if (!rb.isKinematic_) {
            b.body->setLinearVelocity(linear);
            b.body->setAngularVelocity(angular);
        }
        world.addRigidBody(b.body.get());
        b.inWorld = true;
        ApplyGravity(b);
        // Keeps a body that was asleep from waking just because it was rebuilt.
        if (hadBody && activation == ISLAND_SLEEPING && !rb.isKinematic_)
            b.body->setActivationState(ISLAND_SLEEPING);
        b.dirty = false;
    }

    /// Mass, kinematic flag, damping factors, constraints and continuous detection.
    void ApplySettings(PhysicsBodyRecord& b) {
        // Needs the final shape in place, since inertia and the sweep radius are measured from it.
        // The body must also be out of the world, because Bullet sorts objects into static,
        // kinematic and dynamic when they are added.
        Rigidbody& rb = *b.rb;
        btRigidBody& body = *b.body;
        btCollisionShape* shape = body.getCollisionShape();
        b.dynamic = !rb.isKinematic_;
        if (rb.isKinematic_) {
            // setMassProps marks an object of mass 0 as static, so the kinematic flag is written
            // after it and replaces that mark.
            body.setMassProps(0, btVector3(0, 0, 0));
            body.setCollisionFlags(btCollisionObject::CF_KINEMATIC_OBJECT);
            body.forceActivationState(DISABLE_DEACTIVATION);
            body.setLinearVelocity(btVector3(0, 0, 0));
            body.setAngularVelocity(btVector3(0, 0, 0));
        } else {
            btVector3 inertia(0, 0, 0);
            shape->calculateLocalInertia(rb.mass_, inertia);
            body.setCollisionFlags(0);
            body.setMassProps(rb.mass_, inertia);
            // Only forceActivationState can leave DISABLE_DEACTIVATION; setActivationState would
            // ignore the request.
            if (body.getActivationState() == DISABLE_DEACTIVATION) body.forceActivationState(ACTIVE_TAG);
        }
        body.updateInertiaTensor();
        int flags = body.getFlags() & ~BT_DISABLE_WORLD_GRAVITY;
        // Without this flag addRigidBody and the world's setGravity would give the body gravity
        // again.
        if (!rb.useGravity_) flags |= BT_DISABLE_WORLD_GRAVITY;
        body.setFlags(flags);
        const RigidbodyConstraints c = rb.constraints_;
        auto keep = [&](RigidbodyConstraints f) { return HasFlag(c, f) ? 0.0f : 1.0f; };
        body.setLinearFactor(btVector3(keep(RigidbodyConstraints::FreezePositionX),
                                       keep(RigidbodyConstraints::FreezePositionY),
                                       keep(RigidbodyConstraints::FreezePositionZ)));
        body.setAngularFactor(btVector3(keep(RigidbodyConstraints::FreezeRotationX),
                                        keep(RigidbodyConstraints::FreezeRotationY),
                                        keep(RigidbodyConstraints::FreezeRotationZ)));
        body.setSleepingThresholds(0.1f, 0.1f);
        // The body is swept only when it moves more than half its smallest side in one step: for a
        // box 0.2 m thick the threshold is 0.1 and the swept ball has radius 0.08, a little less
        // than half the thickness.
        if (rb.detection_ == CollisionDetectionMode::Continuous) {
            btVector3 lo, hi;
            shape->getAabb(btTransform::getIdentity(), lo, hi);
            const btVector3 size = hi - lo;
            const float smallest = std::max(std::min({size.x(), size.y(), size.z()}), kMinExtent);
            body.setCcdMotionThreshold(smallest * 0.5f);
            body.setCcdSweptSphereRadius(smallest * 0.4f);
        } else {
            body.setCcdMotionThreshold(0);
            body.setCcdSweptSphereRadius(0);
        }
        lastDampingDt = -1;  // recompute the damping factors at the next step
    }

    // Bullet takes an acceleration here and multiplies it by the mass it knows, so this must run
    // after the mass is set.
    void ApplyGravity(PhysicsBodyRecord& b) {
        b.body->setGravity(b.rb->useGravity_ ? ToBt(gravity) : btVector3(0, 0, 0));
    }

    /// Teleports, part movement and layer changes of a body, from its transforms.
    void SyncBody(PhysicsBodyRecord& b) {
        if (b.dirty) {
            BuildBody(b);
            return;
        }
        bool moved = b.rb->transform().ChangedSince(b.syncStamp);
        for (size_t i = 0; i < b.parts.size() && !moved; ++i)
            moved = b.parts[i]->collider->transform().ChangedSince(b.syncStamp);
        if (!moved) {
            // The body's own layer decides which contacts it makes, while a part's layer decides
            // its trigger pairs and the controller's probes, so both are kept up to date.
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
        // Step stores the pose the transform reads back after writing to it, so a difference here
        // means that something else has moved the body.
        if (p != b.position || q != b.rotation) {
            b.position = p;
            b.rotation = q;
            btTransform pose = MakeTransform(p + q * b.com, q);
            b.body->setWorldTransform(pose);
            // A dynamic body is teleported and woken, and keeps its velocity. A kinematic one
            // keeps its old interpolation transform, from which Bullet works out the velocity that
            // pushes other bodies.
            if (b.dynamic) {
                b.body->setInterpolationWorldTransform(pose);
                b.body->activate(true);
            }
            world.updateSingleAabb(b.body.get());
        }
        // Parts on child objects may have moved against the body (a turning turret).
        for (size_t i = 0; i < b.parts.size(); ++i) {
            const PhysicsColliderRecord& r = *b.parts[i];
            if (&r.collider->gameObject() == &b.rb->gameObject()) continue;
            Vector3 pp;
            Quaternion pq;
            PartPose(b, r, pp, pq);
            if (pp == b.partPositions[i] && pq == b.partRotations[i]) continue;
            if (!b.compound) {
                BuildBody(b);
                return;
            }
            b.partPositions[i] = pp;
            b.partRotations[i] = pq;
            // The centre of mass keeps its value from the last build; only the child moves.
            b.compound->updateChildTransform(static_cast<int>(i), MakeTransform(pp - b.com, pq));
            world.updateSingleAabb(b.body.get());
        }
        const int layer = b.rb->gameObject().layer();
        if (layer != b.layer) {
            b.layer = layer;
            RefreshPairs(b.body.get());
        }
    }

    /// Takes moved transforms, changed shapes and layers into the world. Unless
    /// forced, it does nothing when no transform anywhere has changed since the last
    /// sync and no shape waits to be rebuilt (so a run of queries costs one sync).
    void SyncAll(bool force) {
        // Step and SyncTransforms force the pass. For a query, the global counter of transform
        // changes and structureDirty show at once that there is nothing to do, so ten ray casts in
        // a row cost at most one pass if nothing moves between them.
        if (!force && !structureDirty && Transform::changeCount() == syncedAt) return;
        // Bodies first: rebuilding one can move colliders between standalone and part.
        for (size_t i = 0; i < bodies.size(); ++i) SyncBody(*bodies[i]);
        for (size_t i = 0; i < colliders.size(); ++i)
            if (!colliders[i]->part) SyncStandalone(*colliders[i]);
        syncedAt = Transform::changeCount();
        structureDirty = false;
    }

    // ---- attaching colliders to bodies ----

    /// The body a collider belongs with: the nearest Rigidbody on it or above it,
    /// if that one is in the world (and is not `skip`). Controllers never belong to one.
    PhysicsBodyRecord* FindBody(const PhysicsColliderRecord& r, const Rigidbody* skip) const {
        if (r.controller) return nullptr;
        // Walks from the collider's own object up through its parents. The nearest Rigidbody
        // decides even when its record_ is null, that is, when it is not in the world: the
        // collider is then scenery and does not pass to a body further up.
        for (const Transform* t = &r.collider->transform(); t; t = t->parent()) {
            Rigidbody* rb = t->gameObject().GetComponent<Rigidbody>();
            if (!rb || rb == skip) continue;
            return rb->record_;
        }
        return nullptr;
    }

    /// Makes the record a part or a rider of `body` (or standalone scenery when null).
    void Attach(PhysicsColliderRecord& r, PhysicsBodyRecord* body) {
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
        // A part has no Bullet object of its own. The body is only marked here; the next sync
        // builds it, or AddBody does so itself after attaching.
        if (solidPart) {
            if (r.inWorld || r.object) RemoveStandalone(r);
            r.attached = body;
            r.part = true;
            body->parts.push_back(&r);
            body->dirty = true;
            structureDirty = true;
        } else {
            r.attached = body;
            if (body) body->riders.push_back(&r);
            // A rider keeps an object of its own that follows the body, so one it already has is
            // kept when the body changes.
            if (!r.object) AddStandalone(r);
        }
        r.dynamic = false;
        r.noPairs = r.trigger;
    }

    // ---- pairs and callbacks ----

    PhysicsColliderRecord* ColliderOf(const btCollisionObject* o, int childIndex) const {
        // A standalone object stands for one collider, so the index, which can be a triangle
        // there, is ignored. For a body the index is the compound's child. A body with a single
        // part may use that part's shape directly and report no child, so its one part is
        // returned.
        WorldEntry* e = EntryOf(o);
        if (!e) return nullptr;
        if (e->kind == WorldEntry::Kind::Collider) return static_cast<PhysicsColliderRecord*>(e);
        auto* b = static_cast<PhysicsBodyRecord*>(e);
        if (b->parts.empty()) return nullptr;
        if (b->parts.size() == 1 || childIndex < 0 || childIndex >= static_cast<int>(b->parts.size()))
            return b->parts[0];
        return b->parts[static_cast<size_t>(childIndex)];
    }

    /// The live collider of a pair side, or null when it left the world since.
    static Collider* Live(ObjectId id, uint64_t seq) {
        // Resolving by id covers a destroyed object. Comparing the sequence number covers a
        // collider that was taken out and added again, which has a new record.
        auto* c = dynamic_cast<Collider*>(Object::Resolve(id));
        if (!c || !c->record_ || c->record_->seq != seq) return nullptr;
        return c;
    }

    static bool HasBodyOrController(const PhysicsColliderRecord& r) { return r.attached || r.controller; }

    /// Whether a trigger and another collider report to each other.
    bool TriggerPairAllowed(const PhysicsColliderRecord& trigger, const PhysicsColliderRecord& other) const {
        if (&trigger == &other) return false;
        // A trigger in the scenery and a wall do not report to each other: one side must belong to
        // a body or be a controller. Colliders of the same body are also left out, so a body does
        // not set off its own trigger.
        if (!HasBodyOrController(trigger) && !HasBodyOrController(other)) return false;
        if (trigger.attached && trigger.attached == other.attached) return false;
        return LayersCollide(trigger.layer, other.layer);
    }

    /// The objects that hear a collider's callbacks: its own, and its body's when different.
    static void Receivers(const Collider& c, std::vector<ObjectId>& out) {
        // Ids are copied rather than pointers, because a handler may remove components while the
        // list is being worked through.
        out.clear();
        GameObject& own = c.gameObject();
        for (const auto& comp : own.components()) out.push_back(comp->id());
        if (c.record_ && c.record_->attached) {
            GameObject& bodyObject = c.record_->attached->rb->gameObject();
            if (&bodyObject != &own)
                for (const auto& comp : bodyObject.components()) out.push_back(comp->id());
        }
    }

    /// `receivers` overrides the list of `to` (a collider that has just left the world).
    void SendTrigger(PendingEvent::Kind kind, Collider& to, Collider& other,
                     const std::vector<ObjectId>* receivers = nullptr) {
        std::vector<ObjectId> ids;
        if (receivers)
            ids = *receivers;
        else
            Receivers(to, ids);
        const ObjectId otherId = other.id();
        for (const ObjectId& id : ids) {
            auto* comp = static_cast<Component*>(Object::Resolve(id));
            // The other collider may go away in an earlier handler (Destroy waits, but
            // a component removed in OnDisable could not be told).
            auto* o = static_cast<Collider*>(Object::Resolve(otherId));
            if (!comp || !o) continue;
            switch (kind) {
                case PendingEvent::Kind::TriggerEnter:
                    Guarded(*comp, "OnTriggerEnter", [&] { comp->OnTriggerEnter(*o); });
                    break;
                case PendingEvent::Kind::TriggerStay:
                    Guarded(*comp, "OnTriggerStay", [&] { comp->OnTriggerStay(*o); });
                    break;
                default:
                    Guarded(*comp, "OnTriggerExit", [&] { comp->OnTriggerExit(*o); });
                    break;
            }
        }
    }

    static Collision MakeCollision(Collider& self, Collider& other, const PendingEvent& e, bool selfIsLo) {
        Collision col;
        col.collider = &other;
        col.gameObject = &other.gameObject();
        Rigidbody* otherBody =
            other.record_ && other.record_->attached ? other.record_->attached->rb : nullptr;
        col.rigidbody = otherBody;
        col.transform = otherBody ? &otherBody->transform() : &other.transform();
        // Normals are stored pointing to the lower side, so they are turned round for the higher
        // one. In both reports the normal then points from the other collider to the receiver, and
        // the summed impulse pushes the same way.
        const float sign = selfIsLo ? 1.0f : -1.0f;
        Vector3 impulse{0, 0, 0};
        for (const RawContact& rc : e.contacts) {
            ContactPoint cp;
            cp.point = rc.point;
            cp.normal = rc.normal * sign;
            cp.separation = rc.separation;
            cp.thisCollider = &self;
            cp.otherCollider = &other;
            col.contacts.push_back(cp);
            impulse += cp.normal * rc.impulse;
        }
        col.impulse = impulse;
        // Velocity of the other side as seen from this one: a ball falling at 5 m/s onto a floor
        // at rest gives the floor's receivers (0, -5, 0) and the ball's (0, 5, 0).
        col.relativeVelocity = selfIsLo ? e.velocityHi - e.velocityLo : e.velocityLo - e.velocityHi;
        return col;
    }

    void SendCollision(Collider& to, Collider& other, const PendingEvent& e, bool toIsLo) {
        std::vector<ObjectId> ids;
        Receivers(to, ids);
        Collision col = MakeCollision(to, other, e, toIsLo);
        for (const ObjectId& id : ids) {
            auto* comp = static_cast<Component*>(Object::Resolve(id));
            // The Collision holds plain pointers to both colliders, so it goes to no further
            // receiver once either has left the world.
            if (!comp || !Live(e.key.idLo, e.key.lo) || !Live(e.key.idHi, e.key.hi)) continue;
            Guarded(*comp, "OnCollisionEnter", [&] { comp->OnCollisionEnter(col); });
        }
    }

    void Deliver(const PendingEvent& e) {
        // The lower sequence number hears first. Both sides are looked up again before the second
        // half, since a handler in the first may have removed either collider; trigger exits are
        // then the business of RemoveCollider.
        Collider* lo = Live(e.key.idLo, e.key.lo);
        Collider* hi = Live(e.key.idHi, e.key.hi);
        if (!lo || !hi) return;
        if (e.kind == PendingEvent::Kind::CollisionEnter) {
            SendCollision(*lo, *hi, e, true);
            lo = Live(e.key.idLo, e.key.lo);
            hi = Live(e.key.idHi, e.key.hi);
            if (lo && hi) SendCollision(*hi, *lo, e, false);
            return;
        }
        EnterProgress* progress = e.kind == PendingEvent::Kind::TriggerEnter ? FindEntering(e.key) : nullptr;
        // Marked before the call, so that a handler which removes the collider finds this side
        // noted as told, and the exit is sent to it.
        if (progress) progress->loTold = true;
        SendTrigger(e.kind, *lo, *hi);
        lo = Live(e.key.idLo, e.key.lo);
        hi = Live(e.key.idHi, e.key.hi);
        if (!lo || !hi) return;
        if ((progress = e.kind == PendingEvent::Kind::TriggerEnter ? FindEntering(e.key) : nullptr))
            progress->hiTold = true;
        SendTrigger(e.kind, *hi, *lo);
    }

    /// Exits of a collider that left the world: its side goes to the objects
    /// listed when it left (it is no longer in the world to ask).
    struct LeftExit {
        ObjectId self;
        std::vector<ObjectId> receivers;
        ObjectId other;
        uint64_t otherSeq;
        // An exit goes only to a side that has heard the enter. Both stay true for a pair that is
        // not among the enters of the step being delivered.
        bool tellSelf, tellOther;
    };

    void SendLeftExit(const LeftExit& x) {
        // Self is only resolved by id and not checked with Live, because it has lost its record by
        // now. The other side must still be in the world.
        auto* self = dynamic_cast<Collider*>(Object::Resolve(x.self));
        Collider* other = Live(x.other, x.otherSeq);
        if (!self || !other) return;
        if (x.tellSelf) SendTrigger(PendingEvent::Kind::TriggerExit, *self, *other, &x.receivers);
        self = dynamic_cast<Collider*>(Object::Resolve(x.self));
        if (x.tellOther && self && (other = Live(x.other, x.otherSeq)))
            SendTrigger(PendingEvent::Kind::TriggerExit, *other, *self);
    }

    void FlushExits() {
        // Exits may cause more exits; each round takes what is queued so far.
        while (!leftExits.empty()) {
            std::vector<LeftExit> batch = std::move(leftExits);
            leftExits.clear();
            for (const LeftExit& x : batch) SendLeftExit(x);
        }
    }

    /// The trigger enters of the step being delivered, and which side has heard
    /// each: a collider leaving in a handler only sends exits to sides that heard the enter.
    struct EnterProgress {
        PairKey key;
        bool loTold = false, hiTold = false;
    };
    EnterProgress* FindEntering(const PairKey& k) {
        for (EnterProgress& p : entering)
            if (p.key == k) return &p;
        return nullptr;
    }

    /// Every pair of a trigger and another collider that overlap now.
    void FindTriggerPairs(std::vector<PairKey>& out) {
        // Triggers make no broadphase pairs, so each is tested against the world directly. A body
        // passes needsCollision whatever its layer, because its parts may lie on different layers;
        // addSingleResult then judges the part that was hit.
        struct Overlaps : btCollisionWorld::ContactResultCallback {
            Impl* impl;
            PhysicsColliderRecord* trigger;
            std::vector<PhysicsColliderRecord*> found;
            bool needsCollision(btBroadphaseProxy* proxy) const override {
                const WorldEntry* e = EntryOf(static_cast<btCollisionObject*>(proxy->m_clientObject));
                if (!e || e == trigger) return false;
                if (e->kind == WorldEntry::Kind::Body) {
                    auto* b = static_cast<const PhysicsBodyRecord*>(e);
                    return !b->parts.empty() && b != trigger->attached;
                }
                auto* r = static_cast<const PhysicsColliderRecord*>(e);
                return impl->TriggerPairAllowed(*trigger, *r);
            }
            btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int index0,
                                     const btCollisionObjectWrapper* w1, int, int index1) override {
                if (cp.getDistance() > 0) return 0;  // near is not inside
                const bool firstIsTrigger = w0->getCollisionObject() == trigger->object.get();
                const btCollisionObjectWrapper* other = firstIsTrigger ? w1 : w0;
                PhysicsColliderRecord* r =
                    impl->ColliderOf(other->getCollisionObject(), firstIsTrigger ? index1 : index0);
                if (r && impl->TriggerPairAllowed(*trigger, *r) &&
                    std::find(found.begin(), found.end(), r) == found.end())
                    found.push_back(r);
                return 0;
            }
        };
        out.clear();
        for (size_t i = 0; i < colliders.size(); ++i) {
            PhysicsColliderRecord& t = *colliders[i];
            if (!t.trigger || !t.inWorld) continue;
            Overlaps cb;
            cb.impl = this;
            cb.trigger = &t;
            world.contactTest(t.object.get(), cb);
            for (PhysicsColliderRecord* r : cb.found) out.push_back(MakeKey(t, *r));
        }
        // Two triggers that overlap find each other and give the same key twice. The sorting also
        // serves the set operations in Step.
        std::sort(out.begin(), out.end());
        out.erase(std::unique(out.begin(), out.end()), out.end());
    }

    // A dynamic body reports its velocity from before the solver; a kinematic one is not changed
    // by contacts and can be read now. Moved scenery and controllers have the velocity Bullet
    // worked out from their motion, and other scenery is at rest.
    Vector3 VelocityOf(const PhysicsColliderRecord& r) const {
        if (r.part && r.attached) {
            const PhysicsBodyRecord& b = *r.attached;
            return FromBt(b.dynamic ? b.preStepVelocity : b.body->getLinearVelocity());
        }
        if (r.object && (r.kinematic || r.controller)) return FromBt(r.object->getLinearVelocity());
        return Vector3{0, 0, 0};
    }

    /// New touching pairs of the step, from Bullet's contact manifolds.
    void FindCollisionEnters(std::vector<PendingEvent>& events) {
        // Keyed by pair, so that points from several manifolds between the same two colliders join
        // one event. The map is also ordered, so keys comes out sorted, as the binary search in
        // the next step needs.
        std::map<PairKey, PendingEvent> now;
        const int manifolds = dispatcher.getNumManifolds();
        for (int m = 0; m < manifolds; ++m) {
            btPersistentManifold* man = dispatcher.getManifoldByIndexInternal(m);
            for (int j = 0; j < man->getNumContacts(); ++j) {
                const btManifoldPoint& pt = man->getContactPoint(j);
                // A contact the solver pushed on counts from that step, even while it is
                // still a hair apart: that is the step the two met, at their meeting speed.
                if (pt.getDistance() > kTouchDistance && pt.m_appliedImpulse <= 0) continue;
                PhysicsColliderRecord* a = ColliderOf(man->getBody0(), pt.m_index0);
                PhysicsColliderRecord* b = ColliderOf(man->getBody1(), pt.m_index1);
                if (!a || !b || a == b) continue;
                const PairKey key = MakeKey(*a, *b);
                auto [it, added] = now.try_emplace(key);
                PendingEvent& e = it->second;
                if (added) {
                    e.kind = PendingEvent::Kind::CollisionEnter;
                    e.key = key;
                    const bool aIsLo = a->seq == key.lo;
                    e.velocityLo = VelocityOf(aIsLo ? *a : *b);
                    e.velocityHi = VelocityOf(aIsLo ? *b : *a);
                }
                // Bullet's normal points from body 1 towards body 0.
                const Vector3 normal = FromBt(pt.m_normalWorldOnB) * (a->seq == key.lo ? 1.0f : -1.0f);
                const Vector3 point = FromBt((pt.m_positionWorldOnA + pt.m_positionWorldOnB) * 0.5f);
                e.contacts.push_back({point, normal, pt.getDistance(), pt.m_appliedImpulse});
            }
        }
        std::vector<PairKey> keys;
        keys.reserve(now.size());
        for (auto& [key, e] : now) {
            keys.push_back(key);
            // Only pairs missing from the last step's list are new: a ball resting on the floor is
            // listed at each step but reported once.
            if (!std::binary_search(touching.begin(), touching.end(), key)) events.push_back(std::move(e));
        }
        touching = std::move(keys);
    }

    // One fixed step. Transforms and pending moves go in, damping and old velocities are prepared,
    // Bullet runs, moved bodies are written back and riders follow. Only then are pairs compared
    // and callbacks sent, so handlers see transforms and pair lists that already belong to this
    // step.
    void Step(float dt) {
        SyncAll(true);
        for (auto& bp : bodies) {
            PhysicsBodyRecord& b = *bp;
            // A missing half comes from the last known pose. A kinematic body gets only a new
            // world transform, so Bullet gives it the velocity of the move; a dynamic one is
            // teleported and woken.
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
        // The damping factors depend on dt. ApplySettings sets lastDampingDt to -1, so changed
        // drag values are picked up here as well.
        if (dt != lastDampingDt) {
            lastDampingDt = dt;
            for (auto& bp : bodies) SetDamping(*bp, dt);
        }
        for (auto& bp : bodies) bp->preStepVelocity = bp->body->getLinearVelocity();

        // With 0 substeps Bullet takes the whole dt as one step and keeps no time over for the
        // next.
        world.stepSimulation(dt, 0);
        ++steps;

        for (auto& bp : bodies) {
            PhysicsBodyRecord& b = *bp;
            const bool moved = b.hasMovePosition || b.hasMoveRotation;
            // A dynamic body is written back when it is awake or was moved by MoveBody; a
            // kinematic one only in the second case, since otherwise its transform is the source
            // of its pose. Sleeping bodies thus do not write to their transforms.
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

        std::vector<PendingEvent> events;
        FindCollisionEnters(events);
        std::vector<PairKey> now;
        FindTriggerPairs(now);
        std::vector<PairKey> exits, enters, stays;
        // These algorithms need both lists sorted. With pairs {A, B} before and {B, C} now, A is
        // an exit, C an enter and B a stay.
        std::set_difference(triggers.begin(), triggers.end(), now.begin(), now.end(),
                            std::back_inserter(exits));
        std::set_difference(now.begin(), now.end(), triggers.begin(), triggers.end(),
                            std::back_inserter(enters));
        std::set_intersection(now.begin(), now.end(), triggers.begin(), triggers.end(),
                              std::back_inserter(stays));
        // Stored before callbacks run, so that a handler which removes a collider drops it from
        // the current pairs and has exits made for them.
        triggers = std::move(now);
        for (const PairKey& k : exits) events.push_back({PendingEvent::Kind::TriggerExit, k, {}, {}, {}});
        for (const PairKey& k : enters) events.push_back({PendingEvent::Kind::TriggerEnter, k, {}, {}, {}});
        for (const PairKey& k : stays) events.push_back({PendingEvent::Kind::TriggerStay, k, {}, {}, {}});

        // Handlers may change the world; the list is ours alone. Exits caused by a
        // handler wait until the event it handles has reached all its receivers.
        entering.clear();
        for (const PairKey& k : enters) entering.push_back({k});
        delivering = true;
        for (const PendingEvent& e : events) {
            if (suppressCallbacks) break;
            Deliver(e);
            FlushExits();
        }
        delivering = false;
        FlushExits();
        entering.clear();
    }

    void SetDamping(PhysicsBodyRecord& b, float dt) {
        // Bullet scales velocity by (1 − d)^dt; choose d so that the factor is 1 / (1 + drag·dt).
        auto factor = [dt](float drag) {
            if (!(dt > 0) || drag <= 0) return 0.0f;
            // For drag 0.5 and dt 0.02 the wanted factor is 1 / 1.01 = 0.9901. Then d = 1 -
            // 0.9901^50 = 0.392, and Bullet's (1 - 0.392)^0.02 gives 0.9901 back.
            return 1.0f - std::pow(1.0f / (1.0f + drag * dt), 1.0f / dt);
        };
        b.body->setDamping(factor(b.rb->drag_), factor(b.rb->angularDrag_));
    }

    /// Removes a collider's trigger and contact pairs; returns the trigger pairs it was in.
    std::vector<PairKey> DropPairs(uint64_t seq) {
        std::vector<PairKey> left;
        // remove_if keeps the order of what stays, so both lists remain sorted. Touching pairs go
        // without notice, since PendingEvent has no kind for the end of a contact.
        auto it = std::remove_if(triggers.begin(), triggers.end(), [&](const PairKey& k) {
            if (!k.Has(seq)) return false;
            left.push_back(k);
            return true;
        });
        triggers.erase(it, triggers.end());
        touching.erase(
            std::remove_if(touching.begin(), touching.end(), [&](const PairKey& k) { return k.Has(seq); }),
            touching.end());
        return left;
    }

    // ---- queries ----

    bool SeesTriggers(QueryTriggerInteraction q) const {
        return q == QueryTriggerInteraction::Collide ||
               (q == QueryTriggerInteraction::UseGlobal && owner.queriesHitTriggers);
    }

    /// Queries read the object's layer as it is now, so a new layer counts at once.
    static bool QueryAccepts(const PhysicsColliderRecord& r, int mask, bool triggersToo) {
        if (r.trigger && !triggersToo) return false;
        return (static_cast<unsigned>(mask) >> (r.collider->gameObject().layer() & 31)) & 1u;
    }

    /// Proxy-level test of a query: the body's parts are tested one by one later.
    bool QueryMayAccept(const btBroadphaseProxy* proxy, int mask, bool triggersToo,
                        const btCollisionObject* skip) const {
        auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        if (o == skip) return false;
        const WorldEntry* e = EntryOf(o);
        if (!e) return false;
        // A body is let through unless it has no parts, because its placeholder ball must not be
        // hit.
        if (e->kind == WorldEntry::Kind::Body)
            return !static_cast<const PhysicsBodyRecord*>(e)->parts.empty();
        return QueryAccepts(*static_cast<const PhysicsColliderRecord*>(e), mask, triggersToo);
    }

    void FillHit(RaycastHit& hit, PhysicsColliderRecord& r, const Vector3& point, const Vector3& normal,
                 float distance, int triangle) const {
        hit.point = point;
        hit.normal = normal;
        hit.distance = distance;
        hit.collider = r.collider;
        hit.rigidbody = r.attached ? r.attached->rb : nullptr;
        hit.transform = hit.rigidbody ? &hit.rigidbody->transform() : &r.collider->transform();
        // The value is a triangle only for a mesh. For a compound Bullet gives the child's index
        // in the same place, so it is hidden.
        hit.triangleIndex = r.mesh ? triangle : -1;
    }

    struct RayCallback : btCollisionWorld::RayResultCallback {
        const Impl* impl = nullptr;
        int mask = kAllLayers;
        bool triggersToo = false;
        bool all = false;
        struct Found {
            PhysicsColliderRecord* record;
            float fraction;
            btVector3 normal;
            int triangle;
        };
        const btCollisionObject* skip = nullptr;
        int matrixLayer = -1;     // when set, the layer matrix row decides (the controller's probes)
        std::vector<Found> hits;  // closest mode keeps only the best
        bool Accepts(const PhysicsColliderRecord& r) const {
            if (matrixLayer >= 0) return !r.trigger && impl->LayersCollide(matrixLayer, r.layer);
            return QueryAccepts(r, mask, triggersToo);
        }
        bool needsCollision(btBroadphaseProxy* proxy) const override {
            if (matrixLayer >= 0) {
                auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
                const WorldEntry* e = EntryOf(o);
                return o != skip && e &&
                       (e->kind == WorldEntry::Kind::Body ||
                        Accepts(*static_cast<const PhysicsColliderRecord*>(e)));
            }
            return impl->QueryMayAccept(proxy, mask, triggersToo, skip);
        }
        btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
            const int index = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
            PhysicsColliderRecord* rec = impl->ColliderOf(r.m_collisionObject, index);
            // A refused part leaves the fraction as it was, so the ray goes on through it to
            // whatever lies behind.
            if (!rec || !Accepts(*rec)) return m_closestHitFraction;
            btVector3 n = normalInWorldSpace
                              ? r.m_hitNormalLocal
                              : r.m_collisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
            if (all) {
                hits.push_back({rec, r.m_hitFraction, n, index});
                m_collisionObject = r.m_collisionObject;
                // Returning the unchanged fraction keeps Bullet from shortening the ray, so
                // colliders further along are still reported.
                return m_closestHitFraction;
            }
            m_closestHitFraction = r.m_hitFraction;
            m_collisionObject = r.m_collisionObject;
            hits.assign(1, {rec, r.m_hitFraction, n, index});
            // Shortens the ray to this hit. What Bullet reports after it is no further away, so
            // the last entry kept is the nearest.
            return r.m_hitFraction;
        }
    };

    // Keeps the nearest hit of a swept convex shape. SphereCast uses it with a layer mask,
    // SweepController with the layer matrix. A body passes needsCollision as a whole here too, and
    // Accepts judges the part that was hit.
    struct SweepCallback : btCollisionWorld::ConvexResultCallback {
        const Impl* impl = nullptr;
        int mask = kAllLayers;
        bool triggersToo = false;
        const btCollisionObject* skip = nullptr;
        int matrixLayer = -1;  // when set, the layer matrix row decides (the controller's sweeps)
        btVector3 direction{0, 0, 0};
        bool ignoreLeaving = false;  // skip surfaces the motion moves away from
        PhysicsColliderRecord* record = nullptr;
        btVector3 normal{0, 0, 0}, point{0, 0, 0};
        bool needsCollision(btBroadphaseProxy* proxy) const override {
            auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
            if (o == skip) return false;
            const WorldEntry* e = EntryOf(o);
            if (!e) return false;
            if (e->kind == WorldEntry::Kind::Body)
                return !static_cast<const PhysicsBodyRecord*>(e)->parts.empty();
            return Accepts(*static_cast<const PhysicsColliderRecord*>(e));
        }
        bool Accepts(const PhysicsColliderRecord& r) const {
            if (matrixLayer >= 0) return !r.trigger && impl->LayersCollide(matrixLayer, r.layer);
            return QueryAccepts(r, mask, triggersToo);
        }
        btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool normalInWorldSpace) override {
            const int index = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
            PhysicsColliderRecord* rec = impl->ColliderOf(r.m_hitCollisionObject, index);
            if (!rec || !Accepts(*rec)) return m_closestHitFraction;
            btVector3 n = normalInWorldSpace
                              ? r.m_hitNormalLocal
                              : r.m_hitCollisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
            // Drops surfaces that the motion slides along or leaves, or a controller standing on
            // the ground would be stopped at once. Motion (1, 0, 0) over a floor with normal (0,
            // 1, 0) gives a dot of 0 and is skipped; motion (0, -1, 0) gives -1 and hits.
            if (ignoreLeaving && n.dot(direction) >= -1e-4f) return m_closestHitFraction;
            m_closestHitFraction = r.m_hitFraction;
            record = rec;
            normal = n;
            point = r.m_hitPointLocal;
            return r.m_hitFraction;
        }
    };

    struct OverlapCallback : btCollisionWorld::ContactResultCallback {
        const Impl* impl = nullptr;
        int mask = kAllLayers;
        bool triggersToo = false;
        const btCollisionObject* self = nullptr;
        const btCollisionObject* skip = nullptr;
        int matrixLayer = -1;
        std::vector<PhysicsColliderRecord*> found;
        // Deepest push out for the query shape, for the controller.
        btVector3 push{0, 0, 0};
        float deepest = 0;
        bool Accepts(const PhysicsColliderRecord& r) const {
            if (matrixLayer >= 0) return !r.trigger && impl->LayersCollide(matrixLayer, r.layer);
            return QueryAccepts(r, mask, triggersToo);
        }
        bool needsCollision(btBroadphaseProxy* proxy) const override {
            auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
            if (o == self || o == skip) return false;
            const WorldEntry* e = EntryOf(o);
            if (!e) return false;
            if (e->kind == WorldEntry::Kind::Body)
                return !static_cast<const PhysicsBodyRecord*>(e)->parts.empty();
            return Accepts(*static_cast<const PhysicsColliderRecord*>(e));
        }
        btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int index0,
                                 const btCollisionObjectWrapper* w1, int, int index1) override {
            const bool selfFirst = w0->getCollisionObject() == self;
            const btCollisionObjectWrapper* other = selfFirst ? w1 : w0;
            PhysicsColliderRecord* r =
                impl->ColliderOf(other->getCollisionObject(), selfFirst ? index1 : index0);
            const float d = cp.getDistance();
            if (!r || !Accepts(*r) || d > 0) return 0;
            if (std::find(found.begin(), found.end(), r) == found.end()) found.push_back(r);
            // Distances are negative for an overlap, and deepest starts at 0 and goes down. With
            // -0.02 and then -0.05 the second wins, and push becomes 0.05 m long.
            if (d < deepest) {
                deepest = d;
                // The normal points from body 1 to body 0: along it moves body 0 out.
                push = cp.m_normalWorldOnB * (selfFirst ? -d : d);
            }
            return 0;
        }
    };

    PhysicsSystem& owner;
    btDefaultCollisionConfiguration config;
    btCollisionDispatcher dispatcher{&config};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &config};
    PairFilter filter;
    Vector3 gravity{0, -9.81f, 0};
    uint32_t layerRows[32];
    std::vector<std::unique_ptr<PhysicsColliderRecord>> colliders;
    std::vector<std::unique_ptr<PhysicsBodyRecord>> bodies;
    uint64_t nextSeq = 1;
    std::vector<PairKey> triggers;  // trigger pairs overlapping at the last step, sorted
    std::vector<PairKey> touching;  // contact pairs touching at the last step, sorted
    std::vector<EnterProgress> entering;
    std::vector<LeftExit> leftExits;  // queued while a step's callbacks are delivered
    bool delivering = false;
    // Set while a scene unloads, so that removing its colliders sends no exits. Cleared when a
    // scene has loaded, or at the next FixedStep.
    bool suppressCallbacks = false;
    bool structureDirty = true;  // a body or shape waits to be rebuilt
    uint64_t syncedAt = 0;       // Transform::changeCount() at the last full sync
    float lastDampingDt = -1;
    long long steps = 0;
};

// ---- PhysicsSystem ------------------------------------------------------------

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

// ---- colliders ----

void PhysicsSystem::AddCollider(Collider& c) {
    if (c.record_) return;
    Impl& w = *impl_;
    auto rec = std::make_unique<PhysicsColliderRecord>();
    PhysicsColliderRecord& r = *rec;
    r.collider = &c;
    r.id = c.id();
    r.seq = w.nextSeq++;
    r.desc = c.Describe();
    r.controller = r.desc.kind == detail::ShapeDesc::Kind::Controller;
    r.mesh = r.desc.kind == detail::ShapeDesc::Kind::Mesh;
    r.trigger = c.isTrigger_ && !r.controller;
    // Set before Attach, which may add the object and so run the pair filter on it.
    r.layer = c.gameObject().layer();
    r.index = w.colliders.size();
    c.record_ = &r;
    w.colliders.push_back(std::move(rec));
    w.Attach(r, w.FindBody(r, nullptr));
}

// Pairs are dropped and the receivers listed while the record still exists, then the body or the
// standalone object lets go of the shape, then the record is freed, and last the exits go out. The
// freed slot is filled with the last record, so the vector is not in join order and code that
// needs that order sorts by seq.
void PhysicsSystem::RemoveCollider(Collider& c) {
    PhysicsColliderRecord* rp = c.record_;
    if (!rp) return;
    Impl& w = *impl_;
    PhysicsColliderRecord& r = *rp;
    const uint64_t seq = r.seq;
    std::vector<PairKey> left = w.DropPairs(seq);
    std::vector<ObjectId> receivers;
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
    if (index + 1 != w.colliders.size()) {
        w.colliders[index] = std::move(w.colliders.back());
        // The moved record must learn its new slot, or its own removal would free a different one.
        w.colliders[index]->index = index;
    }
    w.colliders.pop_back();
    if (w.suppressCallbacks) return;
    // The collider leaves every trigger it was in (or every collider leaves it, if
    // it is the trigger): both sides hear the exit now, while the collider exists.
    for (const PairKey& k : left) {
        const bool selfLo = k.lo == seq;
        Impl::LeftExit x{c.id(), receivers, selfLo ? k.idHi : k.idLo, selfLo ? k.hi : k.lo, true, true};
        if (const Impl::EnterProgress* p = w.FindEntering(k)) {
            // When the pair only began in this step, a side that has not yet heard the enter gets
            // no exit either.
            x.tellSelf = selfLo ? p->loTold : p->hiTold;
            x.tellOther = selfLo ? p->hiTold : p->loTold;
        }
        if (w.delivering)
            w.leftExits.push_back(std::move(x));
        else
            w.SendLeftExit(x);
    }
}

// A change of the trigger flag goes through removal and adding, so exits are sent and the collider
// gets a new sequence number. Otherwise a part waits for the rebuild of its body, while a
// standalone collider is rebuilt at once.
void PhysicsSystem::ColliderChanged(Collider& c) {
    PhysicsColliderRecord* r = c.record_;
    if (!r) return;
    const bool trigger = c.isTrigger_ && !r->controller;
    if (trigger != r->trigger) {
        // Becoming (or ceasing to be) a trigger changes everything about the collider.
        RemoveCollider(c);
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
        impl_->RemoveStandalone(*r);
        impl_->AddStandalone(*r);
    }
}

// World-space box of the built shape. Where there is none, as for an empty mesh, a collider
// without a record, or a part whose body still waits for its rebuild while automatic syncing is
// off, the result is a box of size 0 at the transform's position.
Bounds PhysicsSystem::ColliderBounds(const Collider& c) {
    Impl& w = *impl_;
    if (autoSyncTransforms) w.SyncAll(false);
    const PhysicsColliderRecord* r = c.record_;
    if (!r || !r->shape) return Bounds(c.transform().position(), Vector3{0, 0, 0});
    btVector3 lo, hi;
    if (r->part && r->attached) {
        const PhysicsBodyRecord& b = *r->attached;
        if (b.dirty || !b.body || r->childIndex < 0)
            return Bounds(c.transform().position(), Vector3{0, 0, 0});
        btTransform t = b.body->getWorldTransform();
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

// ---- bodies ----

void PhysicsSystem::AddBody(Rigidbody& rb) {
    if (rb.record_) return;
    Impl& w = *impl_;
    auto rec = std::make_unique<PhysicsBodyRecord>();
    PhysicsBodyRecord& b = *rec;
    b.rb = &rb;
    b.id = rb.id();
    b.seq = w.nextSeq++;
    b.index = w.bodies.size();
    rb.record_ = &b;
    w.bodies.push_back(std::move(rec));
    // Colliders already in the world whose nearest body this is now join it.
    for (Collider* c : rb.gameObject().GetComponentsInChildren<Collider>()) {
        PhysicsColliderRecord* r = c->record_;
        // FindBody tells whether this body is the nearest one; colliders below another Rigidbody
        // in between stay where they are. A collider that was part of a body further up is taken
        // out by Attach, which rebuilds that body.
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
    // Saved so that BodyVelocity has an answer while the body is out of the world, and so that a
    // later BuildBody starts with this motion. A kinematic body saves zeros.
    if (b.body) {
        rb.velocity_ = b.dynamic ? FromBt(b.body->getLinearVelocity()) : Vector3{0, 0, 0};
        rb.angularVelocity_ = b.dynamic ? FromBt(b.body->getAngularVelocity()) : Vector3{0, 0, 0};
    }
    w.RemoveBodyFromWorld(b);
    // Its colliders go to the next body up, or become scenery.
    std::vector<PhysicsColliderRecord*> members = b.parts;
    members.insert(members.end(), b.riders.begin(), b.riders.end());
    // Cleared by hand, so that Attach does not see them as leaving a body and rebuild the one that
    // is being removed.
    for (PhysicsColliderRecord* r : members) {
        r->attached = nullptr;
        r->part = false;
    }
    b.parts.clear();
    b.riders.clear();
    // Former parts get an object of their own or join the next body up. rb has to be skipped
    // because its record_ is still set.
    for (PhysicsColliderRecord* r : members) w.Attach(*r, w.FindBody(*r, &rb));
    rb.record_ = nullptr;
    const size_t index = b.index;
    if (index + 1 != w.bodies.size()) {
        w.bodies[index] = std::move(w.bodies.back());
        w.bodies[index]->index = index;
    }
    w.bodies.pop_back();
}

// Bullet files an object as static, kinematic or dynamic when it is added, so the body leaves the
// world while its settings change and is then added again. Its shape and pose are kept.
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
    // Turns the velocity of the centre of mass into that of the transform's origin: v + w x r,
    // with r from the centre to the origin. With com (0, 1, 0), no rotation, spin (0, 0, 2) and v
    // zero, r is (0, -1, 0) and the result (2, 0, 0).
    const btVector3 offset = ToBt(b->rotation * -b->com);
    return FromBt(b->body->getLinearVelocity() + w.cross(offset));
}

void PhysicsSystem::SetBodyVelocity(Rigidbody& rb, const Vector3& v) {
    PhysicsBodyRecord* b = rb.record_;
    if (!b || !b->body || !b->dynamic) return;
    // The linear factor is 0 on frozen axes, so a velocity set from code cannot get round a frozen
    // position.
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
    position = FromBt(t.getOrigin()) - rotation * b->com;
}

Vector3 PhysicsSystem::BodyCenterOfMass(const Rigidbody& rb) const {
    return rb.record_ ? rb.record_->com : Vector3{0, 0, 0};
}

// Bullet gathers Force and Acceleration and applies them over the next step; Impulse and
// VelocityChange alter the velocity at once. The two mass-free modes multiply by the mass, which
// Bullet divides out again: Acceleration 3 on a mass of 2 becomes a force of 6. Kinematic bodies
// ignore all four.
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
    // Bullet wants the lever arm from the centre of mass, not from the transform's origin; a push
    // whose line passes through the centre gives no spin.
    const btVector3 rel = ToBt(point) - body.getCenterOfMassPosition();
    btVector3 f = ToBt(force);
    if (mode == ForceMode::Acceleration || mode == ForceMode::VelocityChange) f *= rb.mass_;
    if (mode == ForceMode::Force || mode == ForceMode::Acceleration)
        body.applyForce(f, rel);
    else
        body.applyImpulse(f, rel);
    body.activate(true);
}

// Only notes the target; the next Step moves the body there. Either pointer may be null to leave
// that half alone, and a second call before the step overwrites the first.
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
        b->body->setLinearVelocity(btVector3(0, 0, 0));
        b->body->setAngularVelocity(btVector3(0, 0, 0));
        b->body->setActivationState(ISLAND_SLEEPING);
    } else {
        b->body->activate(true);
    }
}

// ---- queries ----

bool PhysicsSystem::Raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hit,
                            float maxDistance, int layerMask, QueryTriggerInteraction triggers) {
    Impl& w = *impl_;
    const Vector3 dir = math::Normalized(direction);
    // A zero direction, or a distance that is zero, negative or NaN, finds nothing and leaves hit
    // untouched.
    if (dir == math::kZero || !(maxDistance > 0)) return false;
    if (autoSyncTransforms) w.SyncAll(false);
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
    // The sweep runs between two positions of the ball's centre, so this is how far the centre
    // travels before it touches, not how far the contact point lies from origin.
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
    btCollisionObject probe;
    probe.setCollisionShape(&sphere);
    probe.setWorldTransform(MakeTransform(center, Quaternion(1, 0, 0, 0)));
    Impl::OverlapCallback cb;
    cb.impl = &w;
    cb.mask = layerMask;
    cb.triggersToo = w.SeesTriggers(triggers);
    cb.self = &probe;
    w.world.contactTest(&probe, cb);
    std::sort(cb.found.begin(), cb.found.end(),
              [](const PhysicsColliderRecord* a, const PhysicsColliderRecord* b) { return a->seq < b->seq; });
    for (PhysicsColliderRecord* r : cb.found) out.push_back(r->collider);
    return out;
}

// ---- the character controller's sweeps ----

bool PhysicsSystem::SweepController(const CharacterController& cc, const Vector3& from, const Vector3& to,
                                    SweepHit& hit) {
    // Reads the world as last synced. Triggers are ignored and the layer matrix decides, as it
    // does for contacts. The controller's own object is skipped, since the capsule would otherwise
    // meet itself. The fraction in hit is the share of the motion that is free.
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

// Returns the offset that takes the capsule from center out of what it overlaps, or zero when it
// is free or has no shape. Nothing in the world is moved: a loose probe borrows the controller's
// shape and is placed again after each push.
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

// Takes this one controller's transform into the world at once, so that other queries meet it at
// its new place without waiting for a full sync.
void PhysicsSystem::PlaceController(CharacterController& cc) {
    PhysicsColliderRecord* r = cc.record_;
    if (!r) return;
    impl_->SyncStandalone(*r);
}

// ---- static geometry for the navigation bake ----

namespace {

struct TriangleSink {
    std::vector<float>& verts;
    std::vector<int>& tris;
    int Add(const Vector3& v) {
        verts.insert(verts.end(), {v.x, v.y, v.z});
        return static_cast<int>(verts.size() / 3 - 1);
    }
    /// Adds a triangle of a convex solid, wound to face away from `inside`.
    void AddOutward(const Vector3& a, const Vector3& b, const Vector3& c, const Vector3& inside) {
        // The normal is compared with the direction from inside to the triangle's centre; when it
        // points inwards, the last two corners are swapped. Corners are added anew for each
        // triangle, so vertices are not shared between them.
        const Vector3 n = glm::cross(b - a, c - a);
        if (glm::dot(n, n) < 1e-12f) return;  // degenerate (a pole of a sphere)
        const bool flip = glm::dot(n, (a + b + c) / 3.0f - inside) < 0;
        const int ia = Add(a), ib = Add(b), ic = Add(c);
        tris.insert(tris.end(), {ia, flip ? ic : ib, flip ? ib : ic});
    }
};

/// A surface of revolution as a grid of rings (each `segments` points), closed into a convex hull.
void AddRings(TriangleSink& sink, const std::vector<std::vector<Vector3>>& rings, const Vector3& inside) {
    for (size_t i = 0; i + 1 < rings.size(); ++i)
        for (size_t j = 0; j < rings[i].size(); ++j) {
            // The last point of a ring joins the first: with 8 points, j 7 has k 0. Each quad is
            // cut into two triangles, whose winding AddOutward settles. At a pole the ring has
            // shrunk to a point, so one of the two has no area and is dropped.
            const size_t k = (j + 1) % rings[i].size();
            sink.AddOutward(rings[i][j], rings[i + 1][j], rings[i + 1][k], inside);
            sink.AddOutward(rings[i][j], rings[i + 1][k], rings[i][k], inside);
        }
}

}  // namespace

// Appends world-space triangles to lists that may already hold some. It takes solid colliders that
// have no body or a kinematic one, in join order so that the result is repeatable. Poses come from
// the transforms and not from Bullet, so no sync is needed first.
void PhysicsSystem::CollectStaticGeometry(std::vector<float>& verts, std::vector<int>& tris, int layerMask) {
    Impl& w = *impl_;
    TriangleSink sink{verts, tris};
    std::vector<const PhysicsColliderRecord*> records;
    for (const auto& c : w.colliders) records.push_back(c.get());
    std::sort(records.begin(), records.end(), [](auto* a, auto* b) { return a->seq < b->seq; });
    using Kind = detail::ShapeDesc::Kind;
    for (const PhysicsColliderRecord* r : records) {
        if (r->trigger || r->controller) continue;
        if (r->attached && !r->attached->rb->isKinematic_) continue;
        const int layer = r->collider->gameObject().layer();
        if (!((static_cast<unsigned>(layerMask) >> layer) & 1u)) continue;
        const Transform& t = r->collider->transform();
        const detail::ShapeDesc& d = r->desc;
        const Vector3 c = r->collider->center();
        if (d.kind == Kind::Box) {
            const Vector3 h = d.size * 0.5f;
            Vector3 p[8];
            // Bits 0, 1 and 2 of the corner number give the sign on x, y and z: corner 5, binary
            // 101, is +x, -y, +z.
            for (int i = 0; i < 8; ++i)
                p[i] = t.TransformPoint(
                    c + Vector3{(i & 1) ? h.x : -h.x, (i & 2) ? h.y : -h.y, (i & 4) ? h.z : -h.z});
            const Vector3 inside = t.TransformPoint(c);
            // The six faces by their corner bits: x−, x+, y−, y+, z−, z+.
            const int faces[6][4] = {{0, 2, 6, 4}, {1, 5, 7, 3}, {0, 4, 5, 1},
                                     {2, 3, 7, 6}, {0, 1, 3, 2}, {4, 6, 7, 5}};
            for (const auto& f : faces) {
                sink.AddOutward(p[f[0]], p[f[1]], p[f[2]], inside);
                sink.AddOutward(p[f[0]], p[f[2]], p[f[3]], inside);
            }
        } else if (d.kind == Kind::Sphere || d.kind == Kind::Capsule) {
            // Low-polygon hulls: 8 segments around, 3 rings per cap.
            const Vector3 s = glm::abs(t.lossyScale());
            const int axis = d.kind == Kind::Sphere ? 1 : d.direction;
            float radius, half;
            if (d.kind == Kind::Sphere) {
                radius = d.radius * std::max({s.x, s.y, s.z});
                half = 0;
            } else {
                const float across = axis == 0   ? std::max(s.y, s.z)
                                     : axis == 1 ? std::max(s.x, s.z)
                                                 : std::max(s.x, s.y);
                radius = d.radius * across;
                // Half of the straight piece: height 2, radius 0.5 and scale 1 give 2 * 0.5 - 0.5
                // = 0.5. A sphere uses 0, so its two caps meet in the middle.
                half = std::max(d.height * s[axis] * 0.5f - radius, 0.0f);
            }
            const Vector3 centre = t.TransformPoint(c);
            const Quaternion q = t.rotation();
            Vector3 along{0, 0, 0}, u{0, 0, 0}, v{0, 0, 0};
            // The other two axes follow in turn: for direction 0, along is x, u is y and v is z.
            along[axis] = 1;
            u[(axis + 1) % 3] = 1;
            v[(axis + 2) % 3] = 1;
            constexpr int kSegments = 8, kCapRings = 3;
            std::vector<std::vector<Vector3>> rings;
            auto ring = [&](float offset, float r) {
                std::vector<Vector3> pts;
                for (int j = 0; j < kSegments; ++j) {
                    const float a = 2 * kPi * j / kSegments;
                    pts.push_back(centre + q * (along * offset + (u * std::cos(a) + v * std::sin(a)) * r));
                }
                rings.push_back(std::move(pts));
            };
            for (int i = 0; i <= kCapRings; ++i) {  // bottom cap, from the pole up
                // The angle falls from 90 degrees at the pole to 0 at the rim. With radius 0.5, i
                // 1 gives 60 degrees: the ring lies 0.433 below the cap's centre and has radius
                // 0.25. The loop makes 4 rings, counting the pole.
                const float a = kPi / 2 * (1.0f - static_cast<float>(i) / kCapRings);
                ring(-half - radius * std::sin(a), radius * std::cos(a));
            }
            for (int i = 0; i <= kCapRings; ++i) {  // top cap, up to the pole
                // Starts at the rim, so the band between the two rims forms the capsule's straight
                // side. For a sphere the rims coincide, and the band's triangles are dropped as
                // degenerate.
                const float a = kPi / 2 * static_cast<float>(i) / kCapRings;
                ring(half + radius * std::sin(a), radius * std::cos(a));
            }
            AddRings(sink, rings, centre);
        } else if (d.kind == Kind::Mesh && d.vertices && d.indices) {
            const Vector3 s = t.lossyScale();
            const bool mirrored = s.x * s.y * s.z < 0;  // a mirroring scale turns the winding over
            // The mesh's indices count from 0, so they are shifted past the vertices already in
            // the list; base must be taken before the loop adds more.
            const int base = static_cast<int>(verts.size() / 3);
            for (const Vector3& p : *d.vertices) sink.Add(t.TransformPoint(p));
            for (size_t i = 0; i + 2 < d.indices->size(); i += 3) {
                const int a = (*d.indices)[i], b = (*d.indices)[i + 1], cc = (*d.indices)[i + 2];
                // Swapping the last two corners restores the facing. Scale (-1, 1, 1) mirrors and
                // needs it; (-1, -1, 1) is only a half turn and does not.
                tris.insert(tris.end(), {base + a, base + (mirrored ? cc : b), base + (mirrored ? b : cc)});
            }
        }
    }
}

}  // namespace engine
