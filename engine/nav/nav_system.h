// The navigation system: holds the active level's navigation mesh, answers
// queries on it, and steers every NavMeshAgent (DetourCrowd) once a frame so
// that enemies and animals run round buildings, crates and each other.
#pragma once

#include <memory>
#include <thread>
#include <vector>

#include "engine/core/engine_system.h"
#include "engine/core/math.h"
#include "engine/nav/nav_mesh_data.h"
#include "engine/nav/nav_mesh_hit.h"
#include "engine/nav/nav_mesh_path.h"

namespace engine {

class NavMeshAgent;

class NavSystem : public EngineSystem {
  public:
    NavSystem();
    ~NavSystem() override;

    /// Makes `data` the mesh that agents walk on and queries use (null clears
    /// it). Main thread only. Agents already enabled are placed on it at once.
    /// The active scene's unload clears it.
    void SetActive(std::shared_ptr<NavMeshData> data);
    const std::shared_ptr<NavMeshData>& active() const { return data_; }

    /// The nearest mesh point within `maxDistance` metres of `point`. False when
    /// there is none (or no mesh).
    bool SamplePosition(const Vector3& point, float maxDistance, NavMeshHit* hit);
    /// The walking route from `from` (within a couple of metres of the mesh) to
    /// `to` (moved onto the mesh like an agent's destination). True for a
    /// complete or partial route; the corners go to `path`.
    bool CalculatePath(const Vector3& from, const Vector3& to, NavMeshPath* path);
    /// Walks straight along the mesh from `from` towards `to`; true when an edge
    /// of the walkable area blocks the way, with the blocking point in `hit`.
    bool Raycast(const Vector3& from, const Vector3& to, NavMeshHit* hit);

    /// Moves every agent on by `dt` seconds; nothing for dt <= 0.
    void Step(float dt);
    /// Enabled agents, and those of them steered on the mesh.
    int agentCount() const { return static_cast<int>(agents_.size()); }
    int steeredAgentCount() const;

    /// The frame's navigation step: Step(Time::deltaTime), after every Update and
    /// LateUpdate of the frame. Destinations set in Update or FixedUpdate take
    /// effect in the same frame, and positions are on the transforms before the
    /// next frame's hooks read them. A paused game (time scale 0) does not step,
    /// so agents freeze. A drawing system that runs before this one in the frame
    /// draws agents one step behind, which no one sees.
    void Render() override;
    /// Unloading the level's scene (not the kept objects' one) clears the active mesh.
    void SceneUnloading(Scene& scene) override;

  private:
    friend class NavMeshAgent;
    struct Impl;

    void Register(NavMeshAgent& agent);
    void Unregister(NavMeshAgent& agent);
    bool SetDestination(NavMeshAgent& agent, const Vector3& target);
    bool Warp(NavMeshAgent& agent, const Vector3& position);
    void ResetPath(NavMeshAgent& agent);
    float RemainingDistance(const NavMeshAgent& agent);
    bool HasPath(const NavMeshAgent& agent) const;
    bool PathPending(const NavMeshAgent& agent) const;

    void Release();
    void RebuildCrowd(int capacity);
    bool Place(NavMeshAgent& agent, const Vector3& where);
    void Insert(NavMeshAgent& agent, const Vector3& onMesh);
    void Remove(NavMeshAgent& agent);
    void PrepareAgent(NavMeshAgent& agent);
    void SyncTarget(NavMeshAgent& agent);
    void FinishAgent(NavMeshAgent& agent, float dt);
    void NoteNoMesh();
    void AssertMainThread() const;

    std::unique_ptr<Impl> impl_;
    std::shared_ptr<NavMeshData> data_;
    std::vector<NavMeshAgent*> agents_;  // enabled agents; each leaves in its OnDisable
    bool warnedNoMesh_ = false;
    std::thread::id mainThread_;
};

}  // namespace engine
