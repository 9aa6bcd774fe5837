// Bakes the walkable-area mesh of a level from its geometry (Recast), in
// square tiles so that a 200 m map fits Detour's limits. A bake touches no
// engine object: the asynchronous scene load runs it in its prepare step on a
// worker thread and hands the result to the scene build on the main thread.
#pragma once

#include <memory>

#include "engine/nav/nav_mesh_data.h"
#include "engine/nav/nav_mesh_source.h"

namespace engine {

/// How the walkable area is worked out. The defaults suit the game's soldiers,
/// dogs and animals on levels of about 200 m × 200 m; name only what differs.
struct NavMeshBuildSettings {
    float agentRadius = 0.4f;     ///< metres kept clear of walls
    float agentHeight = 1.8f;     ///< metres of headroom needed
    float agentMaxClimb = 0.4f;   ///< highest step walked up, metres
    float agentMaxSlope = 45.0f;  ///< steepest walkable slope, degrees
    float cellSize = 0.3f;        ///< horizontal voxel size, metres
    float cellHeight = 0.2f;      ///< vertical voxel size, metres
    /// Tile side in cells; 0 picks 128 cells (38.4 m at the default cell size).
    /// One tile holds at most 65,535 vertices, so keep tiles small on busy maps.
    int tileSize = 0;
    float maxEdgeLength = 12.0f;          ///< longest polygon edge along walls, metres
    float maxSimplificationError = 1.3f;  ///< how far outlines may stray from the voxels, cells
    int minRegionSize = 8;                ///< islands smaller than this many cells squared are dropped
    int mergeRegionSize = 20;             ///< regions smaller than this squared merge into neighbours
    float detailSampleDistance = 6.0f;    ///< height sampling step of the detail mesh, cells
    float detailSampleMaxError = 1.0f;    ///< height error of the detail mesh, cell heights
    /// Threads baking tiles side by side, the calling thread included; 0 picks
    /// from the machine, at most 4. 1 bakes everything on the calling thread.
    int threads = 0;
};

class NavMeshBuilder {
  public:
    /// Bakes `source`. Safe on any thread; reads nothing but its arguments.
    /// Bad input (no triangles, NaN or infinite coordinates, indices out of
    /// range, bad settings, a level too big for the tile limits, nothing
    /// walkable) is logged with its cause ("NAV: ...") and gives null.
    static std::shared_ptr<NavMeshData> Bake(const NavMeshSource& source,
                                             const NavMeshBuildSettings& settings = {});
};

}  // namespace engine
