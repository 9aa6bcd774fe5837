// The game's entry to the navigation mesh: which baked mesh is active and
// the queries on it (nearest walkable point, walking routes, straight walks).
// A thin facade over the running engine's NavSystem; main thread only.
#pragma once

#include <memory>

#include "engine/core/math.h"
#include "engine/nav/nav_mesh_data.h"
#include "engine/nav/nav_mesh_hit.h"
#include "engine/nav/nav_mesh_path.h"

namespace engine {

class NavMesh {
  public:
    /// Makes `data` the mesh agents walk on (null clears it); see NavSystem::SetActive.
    static void SetActive(std::shared_ptr<NavMeshData> data);
    /// The active mesh, or null.
    static std::shared_ptr<NavMeshData> GetActive();
    /// The nearest mesh point within `maxDistance` metres of `point`.
    static bool SamplePosition(const Vector3& point, float maxDistance, NavMeshHit* hit);
    /// The walking route between two points, as corners; true for a complete or partial route.
    static bool CalculatePath(const Vector3& from, const Vector3& to, NavMeshPath* path);
    /// True when the walkable area's edge blocks a straight walk from `from` to `to`.
    static bool Raycast(const Vector3& from, const Vector3& to, NavMeshHit* hit);
};

}  // namespace engine
