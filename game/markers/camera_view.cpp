// The per-frame view of the tracking camera.
#include "game/markers/camera_view.h"

#include <cmath>

#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/render/camera.h"

namespace markers {
namespace {

// The camera's id, not its address: ids are never handed out twice, so a new camera made where
// an old one lay (a test's next engine) is never taken for it.
struct Key {
    engine::ObjectId camera;
    int64_t frame = -1;
};

}  // namespace

const CameraView& CameraView::Of(const engine::Camera& camera) {
    static Key cached;
    static CameraView view;
    // Asked again in the same frame: the camera is where it was (markers run in one frame step).
    if (cached.camera == camera.id() && cached.frame == engine::Time::frameCount) return view;
    cached = {camera.id(), engine::Time::frameCount};
    const engine::Transform& t = camera.transform();
    view.planes = camera.CalculateFrustumPlanes();
    view.position = t.position();
    const engine::Quaternion rotation = t.rotation();
    view.forward = rotation * engine::math::kForward;
    view.rect = camera.rect;
    view.viewProjection_ = camera.viewProjectionMatrix();
    view.inverseRotation_ = glm::inverse(rotation);
    return view;
}

engine::Vector3 CameraView::ViewportPoint(const engine::Vector3& world) const {
    const engine::Vector4 clip = viewProjection_ * engine::Vector4(world, 1.0f);
    constexpr float kTiny = 1e-6f;
    const float w = std::fabs(clip.w) >= kTiny ? clip.w : (clip.w < 0 ? -kTiny : kTiny);
    return {(clip.x / w + 1.0f) * 0.5f, (clip.y / w + 1.0f) * 0.5f, clip.w};
}

engine::Vector3 CameraView::ToLocal(const engine::Vector3& world) const {
    return inverseRotation_ * (world - position);
}

}  // namespace markers
