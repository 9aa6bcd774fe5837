// Plane construction.
#include "engine/render/plane.h"

namespace engine {

// Builds unit-normal planes, scaling d along with the normal so the plane stays put; a near-zero
// normal keeps the defaults.
Plane::Plane(const Vector3& inNormal, float d) {
    float len = glm::length(inNormal);
    if (len > 1e-12f) {
        normal = inNormal / len;
        distance = d / len;
    }
}

Plane::Plane(const Vector3& inNormal, const Vector3& point) : normal(math::Normalized(inNormal)) {
    distance = -glm::dot(normal, point);
}

}  // namespace engine
