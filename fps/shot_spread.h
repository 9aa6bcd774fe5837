// The scatter of a shot about its aim, shared by the player's guns and the
// soldiers' rifles: a random direction within a cone, uniform over its disc.
#pragma once

#include "engine/core/math.h"

namespace fps {

/// `direction` (unit length) turned by a random angle of at most `degrees`; unchanged for 0 or less.
engine::Vector3 ScatterDirection(const engine::Vector3& direction, float degrees);

}  // namespace fps
