// The answer of a navigation-mesh query that looks for one point: the
// nearest walkable spot to where a spawn point or a target stands, or where
// a straight walk along the mesh is blocked.
#pragma once

#include "engine/core/math.h"

namespace engine {

struct NavMeshHit {
    Vector3 position{0, 0, 0};  ///< the point on the mesh (world metres)
    float distance = 0;         ///< from the query point to `position`, metres
    bool hit = false;           ///< a point was found (SamplePosition) or the walk was blocked (Raycast)
};

}  // namespace engine
