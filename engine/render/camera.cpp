// Camera maths and the list of enabled cameras.
#include "engine/render/camera.h"

#include <algorithm>
#include <cmath>

#include <glm/ext/matrix_clip_space.hpp>

#include "engine/core/game_object.h"
#include "engine/core/screen.h"
#include "engine/render/geometry_utility.h"

namespace engine {
namespace {

// Live cameras in enabling order; a camera is here exactly between OnEnable and OnDisable.
std::vector<Camera*>& Registry() {
    // Built on the first call, so it exists before any camera can register, whatever order static
    // objects are initialised in.
    static std::vector<Camera*> cameras;
    return cameras;
}

// A point in the camera's own plane has w = 0; dividing by a tiny w of the same
// sign keeps the result finite (far off screen) instead of infinite or NaN.
float SafeW(float w) {
    constexpr float kTiny = 1e-6f;
    if (std::fabs(w) >= kTiny) return w;
    // An exact zero counts as positive: a clip x of 0.5 with w = 0 divides by 1e-6 and gives
    // 500000.
    return w < 0 ? -kTiny : kTiny;
}

}  // namespace

// A camera destroyed while still enabled would otherwise leave a dangling pointer in the registry.
Camera::~Camera() {
    Unregister();
}

void Camera::OnEnable() {
    // A repeated enable must not add a second entry, or allCameras() would list this camera twice.
    if (registered_) return;
    Registry().push_back(this);
    registered_ = true;
}

void Camera::OnDisable() {
    Unregister();
}

void Camera::Unregister() {
    if (!registered_) return;
    auto& list = Registry();
    list.erase(std::remove(list.begin(), list.end(), this), list.end());
    registered_ = false;
}

// Scans in enabling order and ignores depth. Disabling and re-enabling a tagged camera moves it to
// the end, so another tagged one can take over.
Camera* Camera::main() {
    for (Camera* c : Registry())
        if (c->gameObject().CompareTag("MainCamera")) return c;
    return nullptr;
}

std::vector<Camera*> Camera::allCameras() {
    // Sorts a copy, because main() depends on the registry staying in enabling order.
    std::vector<Camera*> out = Registry();
    std::stable_sort(out.begin(), out.end(),
                     [](const Camera* a, const Camera* b) { return a->depth < b->depth; });
    return out;
}

int Camera::allCamerasCount() {
    return static_cast<int>(Registry().size());
}

// ---- viewport ----------------------------------------------------------------

ScreenRect Camera::pixelRect() const {
    const float sw = static_cast<float>(std::max(0, Screen::width));
    const float sh = static_cast<float>(std::max(0, Screen::height));
    // Clamps the edges, not the size: x = -0.25 with width 0.75 covers 0 to 0.5, which is 500
    // pixels of a 1000 pixel screen.
    float x0 = math::Clamp01(rect.x), y0 = math::Clamp01(rect.y);
    float x1 = math::Clamp01(rect.x + rect.width), y1 = math::Clamp01(rect.y + rect.height);
    // A negative width or height collapses to an empty rectangle.
    x1 = std::max(x0, x1);
    y1 = std::max(y0, y1);
    return {x0 * sw, y0 * sh, (x1 - x0) * sw, (y1 - y0) * sh};
}

int Camera::pixelWidth() const {
    return static_cast<int>(std::lround(pixelRect().width));
}
int Camera::pixelHeight() const {
    return static_cast<int>(std::lround(pixelRect().height));
}

float Camera::aspect() const {
    ScreenRect r = pixelRect();
    return (r.width > 0 && r.height > 0) ? r.width / r.height : 1.0f;
}

float Camera::TanHalfFov() const {
    // Must clamp as projectionMatrix() does, or the viewport-to-world conversions stop being the
    // inverse of the world-to-viewport ones.
    return std::tan(math::Clamp(fieldOfView, 1.0f, 179.0f) * 0.5f * math::kDeg2Rad);
}

// ---- matrices ----------------------------------------------------------------

Matrix4x4 Camera::cameraToWorldMatrix() const {
    const Transform& t = transform();
    return glm::translate(Matrix4x4(1.0f), t.position()) * glm::mat4_cast(t.rotation());
}

Matrix4x4 Camera::worldToCameraMatrix() const {
    const Transform& t = transform();
    // Inverse of a rotation and a translation, without a general inverse.
    Matrix4x4 invRot = glm::mat4_cast(glm::conjugate(glm::normalize(t.rotation())));
    // Undoes cameraToWorldMatrix() in reverse order, translation first. The conjugate equals the
    // inverse only for a unit quaternion, hence the normalize above.
    return invRot * glm::translate(Matrix4x4(1.0f), -t.position());
}

Matrix4x4 Camera::projectionMatrix() const {
    float n = std::max(nearClipPlane, 1e-5f);
    // Keeps far beyond near, since the projection divides by their difference.
    float f = std::max(farClipPlane, n * 1.0001f);
    return glm::perspectiveLH_NO(math::Clamp(fieldOfView, 1.0f, 179.0f) * math::kDeg2Rad, aspect(), n, f);
}

// ---- conversions -------------------------------------------------------------

Vector3 Camera::WorldToViewportPoint(const Vector3& world) const {
    Vector4 clip = viewProjectionMatrix() * Vector4(world, 1.0f);
    // Clip w is the view-space z: the distance along the camera's forward.
    float w = SafeW(clip.w);
    // z returns the raw clip.w, not the SafeW value, so callers can still test its sign.
    return {(clip.x / w + 1.0f) * 0.5f, (clip.y / w + 1.0f) * 0.5f, clip.w};
}

Vector3 Camera::WorldToScreenPoint(const Vector3& world) const {
    return ViewportToScreenPoint(WorldToViewportPoint(world));
}

Vector3 Camera::ViewportToScreenPoint(const Vector3& v) const {
    ScreenRect r = pixelRect();
    return {r.x + v.x * r.width, r.y + v.y * r.height, v.z};
}

Vector3 Camera::ScreenToViewportPoint(const Vector3& s) const {
    ScreenRect r = pixelRect();
    // An empty viewport divides by 1, which keeps the result finite.
    float w = r.width > 0 ? r.width : 1.0f, h = r.height > 0 ? r.height : 1.0f;
    return {(s.x - r.x) / w, (s.y - r.y) / h, s.z};
}

Vector3 Camera::ViewportToCameraSpace(const Vector3& v) const {
    const float z = v.z;
    // The half extents grow with depth: at 60 degrees and z = 10, halfH is about 5.77. A negative
    // z flips both axes, which undoes the mirroring of points behind the camera.
    const float halfH = TanHalfFov() * z;
    const float halfW = halfH * aspect();
    return {(v.x * 2.0f - 1.0f) * halfW, (v.y * 2.0f - 1.0f) * halfH, z};
}

Vector3 Camera::ViewportToWorldPoint(const Vector3& v) const {
    const Transform& t = transform();
    return t.position() + t.rotation() * ViewportToCameraSpace(v);
}

Vector3 Camera::ScreenToWorldPoint(const Vector3& s) const {
    return ViewportToWorldPoint(ScreenToViewportPoint(s));
}

Ray Camera::ViewportPointToRay(const Vector3& v) const {
    const Transform& t = transform();
    // The depth must be above 0, or local would be zero and the ray would have no direction.
    Vector3 local = ViewportToCameraSpace({v.x, v.y, std::max(nearClipPlane, 1e-5f)});
    Vector3 origin = t.position() + t.rotation() * local;
    return Ray(origin, t.rotation() * local);
}

Ray Camera::ScreenPointToRay(const Vector3& s) const {
    return ViewportPointToRay(ScreenToViewportPoint(s));
}

std::array<Plane, 6> Camera::CalculateFrustumPlanes() const {
    return GeometryUtility::CalculateFrustumPlanes(viewProjectionMatrix());
}

}  // namespace engine
