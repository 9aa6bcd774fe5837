// Random shot directions within a cone.
#include "fps/shot_spread.h"

#include <cmath>

#include "engine/core/random.h"

namespace fps {

// Tilts a shot by adding a random offset, taken from a disc across the aim, and making the result
// unit length again.
engine::Vector3 ScatterDirection(const engine::Vector3& direction, float degrees) {
    if (degrees <= 0) return direction;
    // An aim close to vertical is nearly parallel to kUp, and their cross product would shrink
    // towards zero.
    const engine::Vector3 helper = std::fabs(direction.y) < 0.99f ? engine::math::kUp : engine::math::kRight;
    const engine::Vector3 right = glm::normalize(glm::cross(helper, direction));
    const engine::Vector3 up = glm::cross(direction, right);
    // The tangent is the disc's radius at distance 1: 45 degrees gives 1.
    const engine::Vector2 r = engine::Random::insideUnitCircle() * std::tan(degrees * engine::math::kDeg2Rad);
    return glm::normalize(direction + right * r.x + up * r.y);
}

}  // namespace fps
