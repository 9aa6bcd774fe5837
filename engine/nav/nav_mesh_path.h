// A walking route over the navigation mesh as the corners an agent turns at,
// from the start to the end; what enemies and the game's debug views read.
#pragma once

#include <vector>

#include "engine/core/math.h"

namespace engine {

enum class NavMeshPathStatus {
    Complete,  ///< the route reaches the end point
    Partial,   ///< the end cannot be reached; the route ends at the nearest reachable point
    Invalid,   ///< no route (start or end off the mesh, or no mesh)
};

struct NavMeshPath {
    std::vector<Vector3> corners;  ///< start, turning points, end (world metres)
    NavMeshPathStatus status = NavMeshPathStatus::Invalid;

    /// Walking length along the corners, metres.
    float Length() const;
    void Clear() {
        corners.clear();
        status = NavMeshPathStatus::Invalid;
    }
};

}  // namespace engine
