// What every marker asks of the tracking camera, worked out once a frame: its
// view-projection, view volume, place and axes. Two hundred markers asking the
// camera itself would rebuild its matrices four hundred times a frame.
#pragma once

#include <array>
#include <cstdint>

#include "engine/core/math.h"
#include "engine/render/plane.h"
#include "engine/render/screen_rect.h"

namespace engine {
class Camera;
}

namespace markers {

class CameraView {
  public:
    /// The view of `camera` this frame, worked out at the first question of the frame: every
    /// marker of a frame sees the camera in the same place.
    static const CameraView& Of(const engine::Camera& camera);

    /// As Camera::WorldToViewportPoint: 0..1 across the viewport, z the depth ahead.
    engine::Vector3 ViewportPoint(const engine::Vector3& world) const;
    /// The way to `world` in the camera's own axes (x right, y up, z ahead).
    engine::Vector3 ToLocal(const engine::Vector3& world) const;

    std::array<engine::Plane, 6> planes;
    engine::Vector3 position{0, 0, 0};
    engine::Vector3 forward{0, 0, 1};
    engine::ScreenRect rect;  ///< the camera's viewport, screen fractions

  private:
    engine::Matrix4x4 viewProjection_{1};
    engine::Quaternion inverseRotation_{1, 0, 0, 0};
};

}  // namespace markers
