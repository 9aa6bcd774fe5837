// A half-line from an origin along a unit direction: what a tap on the screen
// becomes (Camera::ScreenPointToRay), and what aiming and ray casts take.
#pragma once

#include "engine/core/math.h"

namespace engine {

struct Ray {
    Vector3 origin{0, 0, 0};
    Vector3 direction{0, 0, 1};  // unit length (a zero direction stays zero)

    constexpr Ray() = default;
    /// `dir` is normalised here.
    Ray(const Vector3& o, const Vector3& dir) : origin(o), direction(math::Normalized(dir)) {}
    /// The point `distance` units along the ray.
    Vector3 GetPoint(float distance) const { return origin + direction * distance; }
};

}  // namespace engine
