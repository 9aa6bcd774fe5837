// View-volume tests: the six planes of a camera's view and the box-against-
// planes test the renderer's culling and the marker system's in-view check use.
#pragma once

#include <array>
#include <span>

#include "engine/core/bounds.h"
#include "engine/core/math.h"
#include "engine/render/plane.h"

namespace engine {

class Camera;

class GeometryUtility {
  public:
    /// Planes (left, right, bottom, top, near, far) of the volume a view-projection
    /// matrix with OpenGL depth (-1..1) sees; normals point inwards and are unit length.
    static std::array<Plane, 6> CalculateFrustumPlanes(const Matrix4x4& viewProjection);
    static std::array<Plane, 6> CalculateFrustumPlanes(const Camera& camera);
    /// True when `bounds` is inside or crosses the volume the planes enclose
    /// (conservative: a box near a corner outside may still answer true).
    static bool TestPlanesAABB(std::span<const Plane> planes, const Bounds& bounds);
};

}  // namespace engine
