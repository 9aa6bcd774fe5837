// The navigation system: the active mesh's Detour query and crowd, placing
// agents on the mesh, passing their destinations to the crowd (bending the
// current path for a target that moved a little, as a chased player does),
// braking at the stopping distance, and writing positions back each frame.
#include "engine/nav/nav_system.h"

#include <recastnavigation/DetourCommon.h>
#include <recastnavigation/DetourCrowd.h>
#include <recastnavigation/DetourNavMesh.h>
#include <recastnavigation/DetourNavMeshQuery.h>

#include <algorithm>
#include <cassert>
#include <cmath>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/nav/nav_mesh_agent.h"

namespace engine {
namespace {

// Doubling from 64 reaches 4096 exactly (64 × 2^6), so the growth in RebuildCrowd lands on the cap
// instead of stepping over it.
constexpr int kInitialCapacity = 64;
constexpr int kMaxCapacity = 4096;
constexpr int kQueryNodes = 4096;  // enough for a route across a 200 m level
constexpr int kMaxPathPolys = 512;
constexpr int kMaxCorners = 256;
// Detour takes half extents, so this box reaches 3 m to each side of the point, not 3 m across.
constexpr float kPlaceExtents[3] = {3, 3, 3};   // "a few metres" for placing and warping agents
constexpr float kNearExtents[3] = {1, 2, 1};    // a destination on or just beside the mesh
constexpr float kFarExtents[3] = {10, 20, 10};  // the generous search for a destination off the mesh
constexpr float kStartExtents[3] = {2, 4, 2};   // the start of a route or a straight walk
// Compared with a squared distance: 1e-6 square metres means a move of more than 1 mm.
constexpr float kMovedSq = 1e-6f;               // a transform moved by game code, squared metres
constexpr float kArriveTolerance = 0.01f;       // metres past the stopping distance that count as there
constexpr float kFinalApproach = 1.0f;          // metres before the end walked without avoidance
constexpr float kBendRange = 3.0f;              // a destination moved less than this bends the current path

void ToFloats(const Vector3& v, float* out) {
    out[0] = v.x;
    out[1] = v.y;
    out[2] = v.z;
}
Vector3 ToVector(const float* v) {
    return Vector3{v[0], v[1], v[2]};
}
bool Finite(const Vector3& v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}
float LengthSq(const Vector3& v) {
    return glm::dot(v, v);
}
float NonNegative(float v) {
    return v >= 0 ? v : 0;
}  // also turns NaN into 0

// True from the moment a target is handed to the crowd until its full route is ready.
bool Pending(unsigned char state) {
    return state == DT_CROWDAGENT_TARGET_REQUESTING || state == DT_CROWDAGENT_TARGET_WAITING_FOR_QUEUE ||
           state == DT_CROWDAGENT_TARGET_WAITING_FOR_PATH;
}

// Rebuilt from the agent's fields on each step, so a change made by game code takes effect on the
// next one. The lower limits keep the ranges derived from the radius above zero: a radius of 0.4 m
// gives a neighbour range of 3.2 m and a path-shortening range of 12 m, and a radius of 0 counts
// as 0.05 m.
dtCrowdAgentParams MakeParams(const NavMeshAgent& a) {
    dtCrowdAgentParams p{};
    p.radius = std::max(0.05f, NonNegative(a.radius));
    p.height = std::max(0.1f, NonNegative(a.height));
    p.maxAcceleration = NonNegative(a.acceleration);
    p.maxSpeed = NonNegative(a.speed);
    p.collisionQueryRange = p.radius * 8.0f;
    p.pathOptimizationRange = p.radius * 30.0f;
    p.separationWeight = 2.0f;
    p.updateFlags = DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OBSTACLE_AVOIDANCE | DT_CROWD_SEPARATION |
                    DT_CROWD_OPTIMIZE_VIS | DT_CROWD_OPTIMIZE_TOPO;
    // Picks avoidance slot 0, the one RebuildCrowd tunes.
    p.obstacleAvoidanceType = 0;
    p.queryFilterType = 0;
    p.userData = nullptr;
    return p;
}

// Distance along the crowd's corners from the agent; true when the last corner
// is the end of its path (so the distance is the whole way left).
bool CornerDistance(const dtCrowdAgent& ag, float& left) {
    left = 0;
    if (ag.ncorners == 0) return true;  // at the end: Detour drops corners closer than 1 cm
    const float* prev = ag.npos;
    for (int i = 0; i < ag.ncorners; ++i) {
        left += dtVdist(prev, &ag.cornerVerts[i * 3]);
        prev = &ag.cornerVerts[i * 3];
    }
    // The crowd keeps only the next few corners. On a long route the last of them is just a
    // turning point and the sum covers only the first stretch; false then stops the caller from
    // braking for it.
    return (ag.cornerFlags[ag.ncorners - 1] & DT_STRAIGHTPATH_END) != 0;
}

}  // namespace

// A crowd exists only together with a query and a mesh, so code that has checked `crowd` may use
// `query` too. The reverse does not hold: if the crowd could not be made, path queries still work
// while agents stay idle.
struct NavSystem::Impl {
    dtNavMeshQuery* query = nullptr;
    dtCrowd* crowd = nullptr;
    int capacity = 0;
    float maxAgentRadius = 1.0f;
    // Left at Detour's defaults, which pass a polygon only if at least one of its flags is set.
    dtQueryFilter filter;
    // Every dog of a wave asks for the player's position in the same frame:
    // the last destination lookup is kept for the next agent that asks.
    bool cacheValid = false;
    // The key is the point as it was asked for, compared exactly, not the mesh point it was
    // snapped to. The polygon reference means something only on the current mesh, so Free drops
    // the entry.
    Vector3 cachePoint{0, 0, 0};
    dtPolyRef cacheRef = 0;
    float cacheNearest[3] = {0, 0, 0};
    // Scratch space shared by RemainingDistance, CalculatePath and Raycast to spare an allocation
    // per call. The next query overwrites it, so results must be copied out before returning.
    std::vector<dtPolyRef> polys = std::vector<dtPolyRef>(kMaxPathPolys);
    std::vector<float> cornerVerts = std::vector<float>(kMaxCorners * 3);
    std::vector<unsigned char> cornerFlags = std::vector<unsigned char>(kMaxCorners);
    std::vector<dtPolyRef> cornerPolys = std::vector<dtPolyRef>(kMaxCorners);

    ~Impl() { Free(); }
    // The query and the crowd both point into the mesh, so this must run before the mesh is let
    // go. Nulling the pointers makes a second call harmless.
    void Free() {
        dtFreeCrowd(crowd);
        crowd = nullptr;
        dtFreeNavMeshQuery(query);
        query = nullptr;
        capacity = 0;
        cacheValid = false;
    }
    bool FindNearest(const Vector3& point, const float* extents, dtPolyRef& ref, float* nearest) const {
        ref = 0;
        if (!query) return false;
        float p[3];
        ToFloats(point, p);
        // Detour reports success even when the box holds no polygon, leaving the reference at 0,
        // so both are tested. On false `nearest` may be unset and must not be read.
        return dtStatusSucceed(query->findNearestPoly(p, extents, &filter, &ref, nearest)) && ref != 0;
    }
};

// The constructing thread becomes the one that AssertMainThread accepts.
NavSystem::NavSystem() : impl_(std::make_unique<Impl>()), mainThread_(std::this_thread::get_id()) {}

NavSystem::~NavSystem() {
    // Agents normally leave in OnDisable before the engine drops its systems.
    for (NavMeshAgent* a : agents_) {
        // The crowd dies with impl_, so no slot is handed back one by one; the agents only lose
        // their links, and one that outlives the system keeps no dangling pointer.
        a->slot_ = -1;
        a->crowdIndex_ = -1;
        a->system_ = nullptr;
    }
}

void NavSystem::AssertMainThread() const {
    assert(std::this_thread::get_id() == mainThread_ &&
           "NavSystem is main-thread only: bake on a worker, then SetActive on the main thread");
}

void NavSystem::NoteNoMesh() {
    // Warns once per mesh change: SetActive clears the flag.
    if (warnedNoMesh_) return;
    warnedNoMesh_ = true;
    Log::Warning("NAV: no navigation mesh is active; agents stay idle");
}

// ---- the active mesh ---------------------------------------------------------

void NavSystem::Release() {
    // Crowd indices mean nothing once the crowd is freed. The agents stay listed and keep their
    // destinations, so RebuildCrowd can place them and find those destinations again on the next
    // mesh.
    for (NavMeshAgent* a : agents_) {
        a->crowdIndex_ = -1;
        a->velocity_ = Vector3{0, 0, 0};
    }
    impl_->Free();
}

void NavSystem::SetActive(std::shared_ptr<NavMeshData> data) {
    AssertMainThread();
    // Must come before data_ is replaced: dropping the last holder frees the mesh, which the old
    // query and crowd still point into.
    Release();
    data_ = std::move(data);
    warnedNoMesh_ = false;
    if (!data_) return;
    if (!data_->mesh_) {
        Log::Error("NAV: the navigation mesh given holds nothing; no mesh is active");
        data_.reset();
        return;
    }
    impl_->query = dtAllocNavMeshQuery();
    if (!impl_->query || dtStatusFailed(impl_->query->init(data_->mesh_, kQueryNodes))) {
        Log::Error("NAV: no memory for navigation queries; no mesh is active");
        impl_->Free();
        data_.reset();
        return;
    }
    // The crowd lays out its neighbour grid by the largest radius it is told to expect. A mesh
    // baked for 0.4 m gets the floor of 1 m, one baked for 0.6 m gets 1.2 m.
    impl_->maxAgentRadius = std::max(1.0f, data_->agentRadius() * 2.0f);
    RebuildCrowd(kInitialCapacity);
}

void NavSystem::SceneUnloading(Scene& scene) {
    // Only the level's own scene takes its mesh with it, not the kept objects' one.
    if (Engine::Exists() && &scene == &Engine::Get().keptScene()) return;
    SetActive(nullptr);
}

// A Detour crowd cannot grow in place, so a new one is made and every listed agent is placed again
// from its transform. SetActive calls this for a new mesh and Insert when the slots run out; data_
// and the query must already be set.
void NavSystem::RebuildCrowd(int capacity) {
    int needed = kInitialCapacity;
    while (needed < static_cast<int>(agents_.size()) + 1 && needed < kMaxCapacity) needed *= 2;
    // With 100 agents `needed` goes from 64 to 128, so even a request for 64 gives 128 slots.
    // Below the cap there is a slot for everyone, which keeps the Insert calls made further down
    // from finding the crowd full and coming back here.
    capacity = std::min(kMaxCapacity, std::max(capacity, needed));
    // Must be cleared before the agents are placed: Insert first calls Remove, which would
    // otherwise use an old index on the new crowd and could throw out another agent.
    for (NavMeshAgent* a : agents_) a->crowdIndex_ = -1;
    dtFreeCrowd(impl_->crowd);
    impl_->crowd = dtAllocCrowd();
    if (!impl_->crowd || !impl_->crowd->init(capacity, impl_->maxAgentRadius, data_->mesh_)) {
        Log::Error("NAV: no memory for steering {} agents; agents stay idle", capacity);
        dtFreeCrowd(impl_->crowd);
        // A null crowd is the sign the other methods test for "agents stay idle".
        impl_->crowd = nullptr;
        impl_->capacity = 0;
        return;
    }
    impl_->capacity = capacity;
    // Starts from Detour's own values and trims the search to a single pass of 5 directions on 2
    // rings plus the centre, 11 candidate velocities per agent, to keep large groups cheap.
    dtObstacleAvoidanceParams avoid = *impl_->crowd->getObstacleAvoidanceParams(0);
    avoid.velBias = 0.5f;
    avoid.adaptiveDivs = 5;
    avoid.adaptiveRings = 2;
    avoid.adaptiveDepth = 1;
    impl_->crowd->setObstacleAvoidanceParams(0, &avoid);
    impl_->cacheValid = false;

    for (NavMeshAgent* a : agents_) {
        if (a->wantsPath_) {
            // Polygon references belong to a mesh: find the destination again.
            dtPolyRef ref = 0;
            float nearest[3];
            if (impl_->FindNearest(a->destination_, kFarExtents, ref, nearest)) {
                // Only the snapped point is replaced; requested_ keeps what the caller asked for,
                // so asking for the same point again still returns early in SetDestination.
                a->destination_ = ToVector(nearest);
                a->destinationPoly_ = ref;
                a->targetDirty_ = true;
            } else {
                // Without the wish, the next SetDestination searches again, even for the same
                // point.
                a->wantsPath_ = false;
            }
        }
        Place(*a, a->transform().position());
    }
}

// ---- placing agents ---------------------------------------------------------------

bool NavSystem::Place(NavMeshAgent& a, const Vector3& where) {
    dtPolyRef ref = 0;
    float nearest[3];
    if (!Finite(where) || !impl_->FindNearest(where, kPlaceExtents, ref, nearest)) {
        Remove(a);
        // Remembers the spot that failed, so that Step searches again only after the object has
        // moved instead of on each frame.
        a.lastPlacement_ = where;
        a.lastWritten_ = where;
        if (!a.warnedOffMesh_) Log::Warning("NAV: agent '{}' is off the navigation mesh", a.name());
        a.warnedOffMesh_ = true;
        return false;
    }
    Insert(a, ToVector(nearest));
    // Being near the mesh is not enough: at the agent cap, or if a rebuild fails, Insert leaves
    // the agent without a slot.
    return a.crowdIndex_ >= 0;
}

// Moves an agent by taking it out of the crowd and adding it afresh, for Place and Warp alike. The
// new slot knows no target, so a destination still wanted is marked dirty and SyncTarget sends it
// again on a later step.
void NavSystem::Insert(NavMeshAgent& a, const Vector3& onMesh) {
    Remove(a);
    if (!impl_->crowd) return;
    float p[3];
    ToFloats(onMesh, p);
    const dtCrowdAgentParams params = MakeParams(a);
    const int index = impl_->crowd->addAgent(p, &params);
    if (index < 0) {
        if (impl_->capacity >= kMaxCapacity) {
            Log::Error("NAV: more than {} agents; '{}' stays idle", kMaxCapacity, a.name());
            return;
        }
        // The crowd is full: make a bigger one, which places every agent, this one too.
        RebuildCrowd(impl_->capacity * 2);
        return;
    }
    a.crowdIndex_ = index;
    a.warnedOffMesh_ = false;
    a.velocity_ = Vector3{0, 0, 0};
    Transform& t = a.transform();
    t.SetPosition(onMesh);
    // Reads back what the transform reports, so that rounding inside it cannot pass for a move by
    // game code in PrepareAgent.
    a.lastWritten_ = t.position();
    if (a.wantsPath_) a.targetDirty_ = true;
}

void NavSystem::Remove(NavMeshAgent& a) {
    if (a.crowdIndex_ >= 0 && impl_->crowd) impl_->crowd->removeAgent(a.crowdIndex_);
    a.crowdIndex_ = -1;
    a.velocity_ = Vector3{0, 0, 0};
}

void NavSystem::Register(NavMeshAgent& a) {
    AssertMainThread();
    assert(a.slot_ < 0 && "NavMeshAgent registered twice");
    // slot_ is the agent's index in agents_; Unregister relies on it to find the entry without a
    // search.
    a.slot_ = static_cast<int>(agents_.size());
    agents_.push_back(&a);
    a.wantsPath_ = false;
    a.targetDirty_ = false;
    a.warnedOffMesh_ = false;
    a.warnedNoTarget_ = false;
    a.warnedNoPath_ = false;
    const Vector3 p = a.transform().position();
    a.lastWritten_ = p;
    a.lastPlacement_ = p;
    // The agent is already listed, so RebuildCrowd places it as soon as a mesh becomes active.
    if (!impl_->crowd) {
        NoteNoMesh();
        return;
    }
    Place(a, p);
}

void NavSystem::Unregister(NavMeshAgent& a) {
    AssertMainThread();
    Remove(a);
    const int slot = a.slot_;
    if (slot < 0) return;
    // The last agent fills the gap: removing B from A, B, C, D leaves A, D, C with D's slot_ set
    // to 1. If the agent is itself the last, it is assigned to itself, which is why its own slot_
    // is reset only at the end.
    agents_[static_cast<size_t>(slot)] = agents_.back();
    agents_[static_cast<size_t>(slot)]->slot_ = slot;
    agents_.pop_back();
    a.slot_ = -1;
}

int NavSystem::steeredAgentCount() const {
    return static_cast<int>(std::count_if(agents_.begin(), agents_.end(),
                                          [](const NavMeshAgent* a) { return a->crowdIndex_ >= 0; }));
}

// ---- destinations -------------------------------------------------------------

bool NavSystem::SetDestination(NavMeshAgent& a, const Vector3& target) {
    AssertMainThread();
    if (!impl_->crowd) {
        NoteNoMesh();
        return false;
    }
    if (a.crowdIndex_ < 0) {
        if (!a.warnedOffMesh_) Log::Warning("NAV: agent '{}' is off the navigation mesh", a.name());
        a.warnedOffMesh_ = true;
        return false;
    }
    if (!Finite(target)) {
        Log::Error("NAV: agent '{}' was sent to a bad point ({}, {}, {})", a.name(), target.x, target.y,
                   target.z);
        return false;
    }
    // The same point again (a dog holding still next to the player): nothing new.
    if (a.wantsPath_ && target == a.requested_) return true;

    dtPolyRef ref = 0;
    float nearest[3];
    if (impl_->cacheValid && impl_->cachePoint == target) {
        ref = impl_->cacheRef;
        dtVcopy(nearest, impl_->cacheNearest);
    } else if (impl_->FindNearest(target, kNearExtents, ref, nearest) ||
               impl_->FindNearest(target, kFarExtents, ref, nearest)) {
        // The small box is tried first and the 10 m one only if it finds nothing. Only a hit is
        // kept, so a point with nothing walkable near is searched for again by the next agent.
        impl_->cacheValid = true;
        impl_->cachePoint = target;
        impl_->cacheRef = ref;
        dtVcopy(impl_->cacheNearest, nearest);
    }
    // A refused point leaves the earlier destination untouched, so an agent already walking
    // carries on there.
    if (ref == 0) {
        if (!a.warnedNoTarget_)
            Log::Warning("NAV: agent '{}': nothing walkable near its destination ({:.1f}, {:.1f}, {:.1f})",
                         a.name(), target.x, target.y, target.z);
        a.warnedNoTarget_ = true;
        return false;
    }
    a.warnedNoTarget_ = false;
    a.warnedNoPath_ = false;
    // The asked point lets a repeated call return early; the snapped one is where the crowd walks
    // to.
    a.requested_ = target;
    a.destination_ = ToVector(nearest);
    a.destinationPoly_ = ref;
    a.wantsPath_ = true;
    // Only noted here. SyncTarget passes it on in the next step, so several calls within one frame
    // cost one request.
    a.targetDirty_ = true;
    return true;
}

// Bends the current path, waits, or asks for a new plan. The agent must hold a crowd slot, which
// PrepareAgent checks first.
void NavSystem::SyncTarget(NavMeshAgent& a) {
    if (!a.targetDirty_) return;
    dtCrowd& crowd = *impl_->crowd;
    dtCrowdAgent* ag = crowd.getEditableAgent(a.crowdIndex_);
    float dest[3];
    ToFloats(a.destination_, dest);
    // Measured from the target the crowd was last given, not from the agent.
    const float gap = dtVdist(ag->targetPos, dest);
    if (ag->targetState == DT_CROWDAGENT_TARGET_VALID && !ag->partial && ag->corridor.getPathCount() > 0 &&
        gap < kBendRange) {
        // A target that moved a little (the chased player): slide the end of the
        // current path after it instead of planning the whole way again.
        if (ag->corridor.moveTargetPosition(dest, impl_->query, &impl_->filter) &&
            dtVdist2DSqr(ag->corridor.getTarget(), dest) < 1e-4f) {
            // The slide can be stopped by a wall, so the bend counts only if the path's end comes
            // within 1 cm of the new point on the ground plane; otherwise a full plan is requested
            // below. The crowd's own path checks read these two fields, so they must follow the
            // moved end.
            dtVcopy(ag->targetPos, dest);
            ag->targetRef = ag->corridor.getLastPoly();
            a.targetDirty_ = false;
            return;
        }
    } else if (Pending(ag->targetState) && gap < kBendRange) {
        // The target stays dirty on purpose. A new request on each frame for a moving target would
        // restart the planning each time.
        return;  // let the path being planned arrive; the rest is bent in afterwards
    }
    crowd.requestMoveTarget(a.crowdIndex_, static_cast<dtPolyRef>(a.destinationPoly_), dest);
    a.targetDirty_ = false;
}

bool NavSystem::Warp(NavMeshAgent& a, const Vector3& position) {
    AssertMainThread();
    if (!impl_->crowd) {
        NoteNoMesh();
        a.transform().SetPosition(position);
        // Without a mesh the object still moves, although the call returns false; RebuildCrowd
        // later starts from this transform.
        a.lastWritten_ = a.lastPlacement_ = position;
        return false;
    }
    dtPolyRef ref = 0;
    float nearest[3];
    if (!Finite(position) || !impl_->FindNearest(position, kPlaceExtents, ref, nearest)) {
        Log::Warning(
            "NAV: agent '{}' cannot warp to ({:.1f}, {:.1f}, {:.1f}): no mesh point within a few metres",
            a.name(), position.x, position.y, position.z);
        return false;
    }
    // Cleared before Insert, which would otherwise mark the old destination dirty and send the
    // agent back to it.
    a.wantsPath_ = false;
    a.targetDirty_ = false;
    Insert(a, ToVector(nearest));
    return a.crowdIndex_ >= 0;
}

void NavSystem::ResetPath(NavMeshAgent& a) {
    // Clears only the crowd's side; wantsPath_ and targetDirty_ are not touched here.
    if (a.crowdIndex_ >= 0 && impl_->crowd) impl_->crowd->resetMoveTarget(a.crowdIndex_);
}

bool NavSystem::PathPending(const NavMeshAgent& a) const {
    if (!a.wantsPath_ || a.crowdIndex_ < 0 || !impl_->crowd) return false;
    // A dirty target counts as pending, so the answer is already true between SetDestination and
    // the next step.
    return a.targetDirty_ || Pending(impl_->crowd->getAgent(a.crowdIndex_)->targetState);
}

bool NavSystem::HasPath(const NavMeshAgent& a) const {
    if (!a.wantsPath_ || a.crowdIndex_ < 0 || !impl_->crowd) return false;
    const dtCrowdAgent* ag = impl_->crowd->getAgent(a.crowdIndex_);
    // While the full route is being planned the crowd already walks a quick first stretch, so the
    // two waiting states count and PathPending can be true at the same time. In the requesting
    // state that stretch does not exist yet.
    const bool walking = ag->targetState == DT_CROWDAGENT_TARGET_VALID ||
                         ag->targetState == DT_CROWDAGENT_TARGET_WAITING_FOR_QUEUE ||
                         ag->targetState == DT_CROWDAGENT_TARGET_WAITING_FOR_PATH;
    return walking && ag->corridor.getPathCount() > 0;
}

float NavSystem::RemainingDistance(const NavMeshAgent& a) {
    if (!a.wantsPath_ || a.crowdIndex_ < 0 || !impl_->crowd) return 0;
    // No finished route to measure yet, so the straight line serves as a low estimate.
    if (PathPending(a)) return glm::length(a.destination_ - a.transform().position());
    dtCrowdAgent* ag = impl_->crowd->getEditableAgent(a.crowdIndex_);
    if (ag->targetState != DT_CROWDAGENT_TARGET_VALID) return 0;
    Impl& m = *impl_;
    // Asks the corridor for up to 256 corners, as the crowd's own short list may end before the
    // destination. Corners 3 m and then 4 m further on give 7 m.
    const int n = ag->corridor.findCorners(m.cornerVerts.data(), m.cornerFlags.data(), m.cornerPolys.data(),
                                           kMaxCorners, m.query, &m.filter);
    float left = 0;
    const float* prev = ag->npos;
    for (int i = 0; i < n; ++i) {
        left += dtVdist(prev, &m.cornerVerts[static_cast<size_t>(i) * 3]);
        prev = &m.cornerVerts[static_cast<size_t>(i) * 3];
    }
    // The buffer filled up before the end: the rest is added as a straight line, so the result is
    // a lower bound.
    if (n == kMaxCorners && !(m.cornerFlags[static_cast<size_t>(n) - 1] & DT_STRAIGHTPATH_END))
        left += dtVdist(prev, ag->corridor.getTarget());
    return left;
}

// ---- the step -----------------------------------------------------------------

void NavSystem::Render() {
    Step(Time::deltaTime);
}

void NavSystem::PrepareAgent(NavMeshAgent& a) {
    // Game code moved the object (a spawner, an animal running freely): the agent follows.
    const Vector3 p = a.transform().position();
    // More than 1 mm away from what was last written means someone else moved the object. If the
    // new spot is off the mesh, Place has already taken the agent out of the crowd.
    if (LengthSq(p - a.lastWritten_) > kMovedSq && !Place(a, p)) return;
    if (a.crowdIndex_ < 0) return;
    SyncTarget(a);

    dtCrowdAgent* ag = impl_->crowd->getEditableAgent(a.crowdIndex_);
    dtCrowdAgentParams params = MakeParams(a);
    bool halt = a.isStopped;
    // While the target is dirty the corners still lead to the old destination, so neither stopping
    // nor braking may be judged by them.
    if (!halt && a.wantsPath_ && !a.targetDirty_ && ag->targetState == DT_CROWDAGENT_TARGET_VALID) {
        float left = 0;
        if (CornerDistance(*ag, left)) {
            // Braking uses v = sqrt(2 · a · s): with 5 m left, a stopping distance of 1 m and an
            // acceleration of 8, the 4 m beyond allow 8 m/s. With 1.005 m left the agent halts,
            // being within the 1 cm tolerance.
            const float beyond = left - NonNegative(a.stoppingDistance);
            if (beyond <= kArriveTolerance)
                halt = true;
            else if (a.autoBraking)
                params.maxSpeed =
                    std::min(params.maxSpeed, std::sqrt(2.0f * params.maxAcceleration * beyond));
            // Avoidance keeps a radius off the mesh's edges, which already keep a
            // radius off the walls: on the last stretch it would stop an agent
            // short of a destination by a wall, so it walks straight in.
            if (left < std::max(kFinalApproach, 3.0f * params.radius))
                params.updateFlags &= static_cast<unsigned char>(~DT_CROWD_OBSTACLE_AVOIDANCE);
        }
    }
    if (halt) {
        // Stand still at once: no drifting on the speed left over.
        params.maxSpeed = 0;
        // The crowd changes velocity by at most maxAcceleration × dt per step. With maxSpeed alone
        // at 0, an agent doing 5 m/s with an acceleration of 10 would slide on for half a second.
        dtVset(ag->vel, 0, 0, 0);
        dtVset(ag->nvel, 0, 0, 0);
        dtVset(ag->dvel, 0, 0, 0);
    }
    // The halt is not stored: the next step starts from MakeParams again, so the agent walks on as
    // soon as the reason is gone.
    impl_->crowd->updateAgentParameters(a.crowdIndex_, &params);
}

void NavSystem::FinishAgent(NavMeshAgent& a, float dt) {
    const dtCrowdAgent* ag = impl_->crowd->getAgent(a.crowdIndex_);
    const Vector3 velocity = ToVector(ag->vel);
    a.velocity_ = velocity;
    Transform& t = a.transform();
    t.SetPosition(ToVector(ag->npos));
    // The vertical part is dropped so that an agent turns on the spot but does not tilt on slopes.
    // Below 1 cm/s (1e-4 squared) the direction is too weak to face.
    const Vector3 flat{velocity.x, 0, velocity.z};
    if (a.updateRotation && a.angularSpeed > 0 && LengthSq(flat) > 1e-4f)
        t.SetRotation(math::RotateTowards(t.rotation(), math::LookRotation(flat), a.angularSpeed * dt));
    a.lastWritten_ = t.position();
    if (a.wantsPath_ && ag->targetState == DT_CROWDAGENT_TARGET_FAILED && !a.warnedNoPath_) {
        Log::Warning("NAV: agent '{}' found no path to ({:.1f}, {:.1f}, {:.1f})", a.name(), a.destination_.x,
                     a.destination_.y, a.destination_.z);
        // One warning per destination; SetDestination clears the flag.
        a.warnedNoPath_ = true;
    }
}

void NavSystem::Step(float dt) {
    AssertMainThread();
    // Written as a negation so that NaN is turned away along with zero and negative times.
    if (!impl_->crowd || !(dt > 0)) return;
    // Indexing, not iterators: placing an agent may rebuild the crowd, never the list.
    for (size_t i = 0; i < agents_.size(); ++i) {
        NavMeshAgent& a = *agents_[i];
        if (a.crowdIndex_ < 0) {
            // Off the mesh: try again once its object has moved.
            const Vector3 p = a.transform().position();
            // lastPlacement_ holds the spot where Place last failed. An agent placed here joins
            // this step's crowd update, but its destination is passed on only in the next step.
            if (LengthSq(p - a.lastPlacement_) > kMovedSq) Place(a, p);
            continue;
        }
        PrepareAgent(a);
    }
    // Placing an agent may have rebuilt the crowd, and a failed rebuild leaves none.
    if (!impl_->crowd) return;
    impl_->crowd->update(dt, nullptr);
    for (NavMeshAgent* a : agents_)
        if (a->crowdIndex_ >= 0) FinishAgent(*a, dt);
}

// ---- queries -------------------------------------------------------------------

bool NavSystem::SamplePosition(const Vector3& point, float maxDistance, NavMeshHit* hit) {
    AssertMainThread();
    // Cleared before the first check, so each failing return leaves `hit` false.
    if (hit) *hit = NavMeshHit{};
    if (!impl_->query) {
        NoteNoMesh();
        return false;
    }
    if (!Finite(point) || !(maxDistance > 0) || !std::isfinite(maxDistance)) return false;
    const float extents[3] = {maxDistance, maxDistance, maxDistance};
    dtPolyRef ref = 0;
    float nearest[3];
    if (!impl_->FindNearest(point, extents, ref, nearest)) return false;
    const Vector3 at = ToVector(nearest);
    const float distance = glm::length(at - point);
    // The search box reaches further at its corners than the distance asked for: with a maximum of
    // 2 m, a point off by (2, 2, 2) is found but lies 3.46 m away.
    if (distance > maxDistance) return false;
    if (hit) *hit = NavMeshHit{at, distance, true};
    return true;
}

bool NavSystem::CalculatePath(const Vector3& from, const Vector3& to, NavMeshPath* path) {
    AssertMainThread();
    // Clearing sets the status to Invalid, which is what the caller sees after each early return.
    if (path) path->Clear();
    if (!impl_->query) {
        NoteNoMesh();
        return false;
    }
    if (!Finite(from) || !Finite(to)) return false;
    Impl& m = *impl_;
    dtPolyRef startRef = 0, endRef = 0;
    float start[3], end[3];
    if (!m.FindNearest(from, kStartExtents, startRef, start)) return false;
    if (!m.FindNearest(to, kNearExtents, endRef, end) && !m.FindNearest(to, kFarExtents, endRef, end))
        return false;
    int npolys = 0;
    const dtStatus status =
        m.query->findPath(startRef, endRef, start, end, &m.filter, m.polys.data(), &npolys, kMaxPathPolys);
    if (dtStatusFailed(status) || npolys == 0) return false;
    // Detour flags an unreachable end itself. Comparing the last polygon also catches a route cut
    // off at kMaxPathPolys.
    bool partial =
        dtStatusDetail(status, DT_PARTIAL_RESULT) || m.polys[static_cast<size_t>(npolys) - 1] != endRef;
    // Pulls the end back onto the last polygon reached, so that the final corner lies on the route
    // and not at the unreachable point.
    if (partial) m.query->closestPointOnPoly(m.polys[static_cast<size_t>(npolys) - 1], end, end, nullptr);
    int ncorners = 0;
    m.query->findStraightPath(start, end, m.polys.data(), npolys, m.cornerVerts.data(), m.cornerFlags.data(),
                              m.cornerPolys.data(), &ncorners, kMaxCorners, 0);
    if (ncorners == 0) return false;
    // A null `path` just asks whether there is a route; a partial one also returns true.
    if (path) {
        path->corners.reserve(static_cast<size_t>(ncorners));
        for (int i = 0; i < ncorners; ++i)
            path->corners.push_back(ToVector(&m.cornerVerts[static_cast<size_t>(i) * 3]));
        path->status = partial ? NavMeshPathStatus::Partial : NavMeshPathStatus::Complete;
    }
    return true;
}

bool NavSystem::Raycast(const Vector3& from, const Vector3& to, NavMeshHit* hit) {
    AssertMainThread();
    if (hit) *hit = NavMeshHit{};
    if (!impl_->query) {
        NoteNoMesh();
        return false;
    }
    // False stands for a clear walk as well as for a question that could not be asked: no mesh, a
    // bad point, or a start too far from the mesh.
    if (!Finite(from) || !Finite(to)) return false;
    Impl& m = *impl_;
    dtPolyRef startRef = 0;
    float start[3], end[3], normal[3];
    if (!m.FindNearest(from, kStartExtents, startRef, start)) return false;
    ToFloats(to, end);
    float t = 0;
    int npolys = 0;
    if (dtStatusFailed(m.query->raycast(startRef, start, end, &m.filter, &t, normal, m.polys.data(), &npolys,
                                        kMaxPathPolys)))
        return false;
    if (t > 1.0f) return false;  // Detour's FLT_MAX: the walk reaches `to`
    float at[3];
    // t is the fraction walked before the wall: from x = 0 to x = 10 with t = 0.4 the walk stops
    // at x = 4.
    dtVlerp(at, start, end, t);
    if (npolys > 0) {
        // The raycast works on the ground plane, and the interpolated height lies on the straight
        // line to `to`, which may run above or below the floor. The height of the last polygon
        // crossed replaces it where Detour can give one.
        float h = at[1];
        if (dtStatusSucceed(m.query->getPolyHeight(m.polys[static_cast<size_t>(npolys) - 1], at, &h)))
            at[1] = h;
    }
    if (hit) *hit = NavMeshHit{ToVector(at), dtVdist(start, at), true};
    return true;
}

}  // namespace engine
