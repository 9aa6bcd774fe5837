// A plane in the world (a unit normal and a signed distance from the origin):
// the faces of a camera's view volume, and ground tests.
#pragma once

#include "engine/core/math.h"

namespace engine {

/// The points p with dot(normal, p) + distance == 0. Points on the side the
/// normal points to have a positive distance.
struct Plane {
    Vector3 normal{0, 1, 0};
    float distance = 0;

    constexpr Plane() = default;
    /// `inNormal` is normalised here.
    Plane(const Vector3& inNormal, float d);
    /// The plane through `point` facing `inNormal`.
    Plane(const Vector3& inNormal, const Vector3& point);

    /// Signed distance of `point` (positive on the normal's side).
    float GetDistanceToPoint(const Vector3& point) const { return glm::dot(normal, point) + distance; }
    bool GetSide(const Vector3& point) const { return GetDistanceToPoint(point) > 0; }
    Vector3 ClosestPointOnPlane(const Vector3& point) const {
        return point - normal * GetDistanceToPoint(point);
    }
};

}  // namespace engine
