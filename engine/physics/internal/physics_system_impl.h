// Private to engine/physics: the state the physics system's source files share.
// The Bullet world, the records kept for each collider and body, the pairs and
// events of a step, and the Bullet conversions. Nothing outside engine/physics
// includes this; the rest of the engine and the game see physics_system.h.
#pragma once

#include <btBulletCollisionCommon.h>
#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <exception>
#include <memory>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_system.h"

namespace engine {

struct Collision;

inline constexpr float kPi = 3.14159265358979f;
inline constexpr float kMinExtent = 1e-3f;       // shapes never get thinner than this (m)
inline constexpr float kTouchDistance = 0.005f;  // contact points closer than this count as touching (m)
inline constexpr float kQueryFar = 1e5f;         // an "infinite" ray stops here (m)
inline constexpr float kDefaultFriction = 0.6f;

inline btVector3 ToBt(const Vector3& v) {
    return {v.x, v.y, v.z};
}
inline Vector3 FromBt(const btVector3& v) {
    return {v.x(), v.y(), v.z()};
}
inline btQuaternion ToBt(const Quaternion& q) {
    return {q.x, q.y, q.z, q.w};
}
inline Quaternion FromBt(const btQuaternion& q) {
    return Quaternion(q.w(), q.x(), q.y(), q.z());
}
inline btTransform MakeTransform(const Vector3& p, const Quaternion& q) {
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

inline float MaxAbs(float a, float b) {
    return std::max(std::fabs(a), std::fabs(b));
}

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
    int layer = 0;
    bool dynamic = false;  // a non-kinematic body: the only thing contacts are solved for
    bool noPairs = false;  // triggers and shapeless bodies never make contact pairs
};

struct PhysicsBodyRecord;

struct PhysicsColliderRecord : WorldEntry {
    PhysicsColliderRecord() : WorldEntry(Kind::Collider) {}
    Collider* collider = nullptr;
    ObjectId id;
    uint64_t seq = 0;
    size_t index = 0;  // position in Impl::colliders
    detail::ShapeDesc desc;
    bool trigger = false;
    bool controller = false;
    bool mesh = false;
    PhysicsBodyRecord* attached = nullptr;  // the body this collider moves with
    bool part = false;                      // a piece of attached's shape
    int childIndex = -1;

    std::unique_ptr<btCollisionShape> shape;
    // Mesh data Bullet reads in place.
    std::vector<btScalar> meshVerts;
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
    bool dirty = true;
    Vector3 com{0, 0, 0};  // centre of mass in the body's own space
    Vector3 position{0, 0, 0};
    Quaternion rotation{1, 0, 0, 0};
    bool hasMovePosition = false, hasMoveRotation = false;
    Vector3 movePosition{0, 0, 0};
    Quaternion moveRotation{1, 0, 0, 0};
    btVector3 preStepVelocity{0, 0, 0};
    uint64_t syncStamp = 0;              // Transform::changeCount() when the pose above was taken
    std::vector<Vector3> partPositions;  // parts' poses relative to the body, as built
    std::vector<Quaternion> partRotations;
};

/// Sorted pair of colliders by sequence number.
struct PairKey {
    uint64_t lo = 0, hi = 0;
    ObjectId idLo, idHi;
    bool operator<(const PairKey& o) const { return lo != o.lo ? lo < o.lo : hi < o.hi; }
    bool operator==(const PairKey& o) const { return lo == o.lo && hi == o.hi; }
    bool Has(uint64_t s) const { return lo == s || hi == s; }
};

inline PairKey MakeKey(const PhysicsColliderRecord& a, const PhysicsColliderRecord& b) {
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

inline WorldEntry* EntryOf(const btCollisionObject* o) {
    return o ? static_cast<WorldEntry*>(o->getUserPointer()) : nullptr;
}

struct PhysicsSystem::Impl {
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

    explicit Impl(PhysicsSystem& o);
    ~Impl();

    bool LayersCollide(int a, int b) const { return (layerRows[a & 31] >> (b & 31)) & 1u; }

    // ---- the world (physics_system.cpp) ----

    /// Takes moved transforms, changed shapes and layers into the world. Unless
    /// forced, it does nothing when no transform anywhere has changed since the last
    /// sync and no shape waits to be rebuilt (so a run of queries costs one sync).
    void SyncAll(bool force);
    void Step(float dt);

    // ---- shapes and standalone colliders (physics_system_shapes.cpp) ----

    /// Builds the record's shape for `scale`; null for an empty mesh.
    void BuildShape(PhysicsColliderRecord& r, const Vector3& scale);
    /// Where a collider's shape sits in the world, from its transform.
    static void ColliderPose(const PhysicsColliderRecord& r, Vector3& p, Quaternion& q, Vector3& s);
    void AddStandalone(PhysicsColliderRecord& r);
    void RemoveStandalone(PhysicsColliderRecord& r);
    /// Brings a standalone collider's Bullet object up to date with its transform.
    void SyncStandalone(PhysicsColliderRecord& r);
    void WakeAround(const btVector3& lo, const btVector3& hi);
    void RefreshPairs(btCollisionObject* o);

    // ---- bodies, and colliders attached to them (physics_system_bodies.cpp) ----

    static void BodyTransformPose(const PhysicsBodyRecord& b, Vector3& p, Quaternion& q);
    /// A part's pose relative to its body's transform (scale taken into the offset).
    static void PartPose(const PhysicsBodyRecord& b, const PhysicsColliderRecord& r, Vector3& p,
                         Quaternion& q);
    void RemoveBodyFromWorld(PhysicsBodyRecord& b);
    /// (Re)builds a body's shape from its parts and puts it in the world.
    void BuildBody(PhysicsBodyRecord& b);
    /// Mass, kinematic flag, damping factors, constraints and continuous detection.
    void ApplySettings(PhysicsBodyRecord& b);
    void ApplyGravity(PhysicsBodyRecord& b);
    /// Teleports, part movement and layer changes of a body, from its transforms.
    void SyncBody(PhysicsBodyRecord& b);
    void SetDamping(PhysicsBodyRecord& b, float dt);
    /// The body a collider belongs with: the nearest Rigidbody on it or above it,
    /// if that one is in the world (and is not `skip`). Controllers never belong to one.
    PhysicsBodyRecord* FindBody(const PhysicsColliderRecord& r, const Rigidbody* skip) const;
    /// Makes the record a part or a rider of `body` (or standalone scenery when null).
    void Attach(PhysicsColliderRecord& r, PhysicsBodyRecord* body);

    // ---- contacts and triggers (physics_system_contacts.cpp) ----

    /// Exits of a collider that left the world: its side goes to the objects
    /// listed when it left (it is no longer in the world to ask).
    struct LeftExit {
        ObjectId self;
        std::vector<ObjectId> receivers;
        ObjectId other;
        uint64_t otherSeq;
        bool tellSelf, tellOther;
    };

    /// The trigger enters of the step being delivered, and which side has heard
    /// each: a collider leaving in a handler only sends exits to sides that heard the enter.
    struct EnterProgress {
        PairKey key;
        bool loTold = false, hiTold = false;
    };

    static bool HasBodyOrController(const PhysicsColliderRecord& r) { return r.attached || r.controller; }
    PhysicsColliderRecord* ColliderOf(const btCollisionObject* o, int childIndex) const;
    /// The live collider of a pair side, or null when it left the world since.
    static Collider* Live(ObjectId id, uint64_t seq);
    /// Whether a trigger and another collider report to each other.
    bool TriggerPairAllowed(const PhysicsColliderRecord& trigger, const PhysicsColliderRecord& other) const;
    /// The objects that hear a collider's callbacks: its own, and its body's when different.
    static void Receivers(const Collider& c, std::vector<ObjectId>& out);
    /// `receivers` overrides the list of `to` (a collider that has just left the world).
    void SendTrigger(PendingEvent::Kind kind, Collider& to, Collider& other,
                     const std::vector<ObjectId>* receivers = nullptr);
    static Collision MakeCollision(Collider& self, Collider& other, const PendingEvent& e, bool selfIsLo);
    void SendCollision(Collider& to, Collider& other, const PendingEvent& e, bool toIsLo);
    void Deliver(const PendingEvent& e);
    void SendLeftExit(const LeftExit& x);
    void FlushExits();
    EnterProgress* FindEntering(const PairKey& k);
    /// Every pair of a trigger and another collider that overlap now.
    void FindTriggerPairs(std::vector<PairKey>& out);
    Vector3 VelocityOf(const PhysicsColliderRecord& r) const;
    /// New touching pairs of the step, from Bullet's contact manifolds.
    void FindCollisionEnters(std::vector<PendingEvent>& events);
    /// Removes a collider's trigger and contact pairs; returns the trigger pairs it was in.
    std::vector<PairKey> DropPairs(uint64_t seq);
    /// Finds the step's new contacts and the trigger enters, stays and exits, and delivers them.
    void DeliverContactsAndTriggers();
    /// The exits of a collider that has just left the world, for each trigger pair it was in.
    void ExitTriggersOnLeave(const Collider& c, uint64_t seq, const std::vector<PairKey>& left,
                             const std::vector<ObjectId>& receivers);

    // ---- queries (physics_system_queries.cpp) ----

    bool SeesTriggers(QueryTriggerInteraction q) const;
    /// Queries read the object's layer as it is now, so a new layer counts at once.
    static bool QueryAccepts(const PhysicsColliderRecord& r, int mask, bool triggersToo);
    /// Proxy-level test of a query: the body's parts are tested one by one later.
    bool QueryMayAccept(const btBroadphaseProxy* proxy, int mask, bool triggersToo,
                        const btCollisionObject* skip) const;
    void FillHit(RaycastHit& hit, PhysicsColliderRecord& r, const Vector3& point, const Vector3& normal,
                 float distance, int triangle) const;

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
        bool Accepts(const PhysicsColliderRecord& r) const;
        bool needsCollision(btBroadphaseProxy* proxy) const override;
        btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override;
    };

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
        bool needsCollision(btBroadphaseProxy* proxy) const override;
        bool Accepts(const PhysicsColliderRecord& r) const;
        btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool normalInWorldSpace) override;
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
        bool Accepts(const PhysicsColliderRecord& r) const;
        bool needsCollision(btBroadphaseProxy* proxy) const override;
        btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int index0,
                                 const btCollisionObjectWrapper* w1, int, int index1) override;
    };

    /// Bullet's default pools hold 4,096 contact manifolds and as many pair
    /// algorithms (about 4 MB, all touched when made); a level has a few hundred
    /// pairs near each other, and past its pool Bullet allocates each one alone.
    static constexpr int kManifoldPoolSize = 512;
    static constexpr int kAlgorithmPoolSize = 512;
    static btDefaultCollisionConstructionInfo PoolSizes();

    PhysicsSystem& owner;
    btDefaultCollisionConfiguration config{PoolSizes()};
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
    bool suppressCallbacks = false;
    bool structureDirty = true;  // a body or shape waits to be rebuilt
    uint64_t syncedAt = 0;       // Transform::changeCount() at the last full sync
    float lastDampingDt = -1;
    long long steps = 0;
};

}  // namespace engine
