// The eye the player sees the level through (and the gun shop's showcase
// camera, the cut scene's aircraft camera): perspective projection, viewport,
// draw order, layer mask, clear settings, and the conversions between world,
// viewport and screen points that the markers, hit arrows and taps use.
//
// Conventions: the world and the camera's own space are left-handed (+X right,
// +Y up, +Z forward). The view matrix takes world points into that camera
// space, so a point ahead of the camera has a positive view z. The projection
// is glm::perspectiveLH_NO (clip w = view z, depth mapped to -1..1 as OpenGL
// expects); a renderer uses viewProjectionMatrix() as it is.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/math.h"
#include "engine/render/plane.h"
#include "engine/render/screen_rect.h"

namespace engine {

enum class CameraClearFlags {
    Skybox,      ///< the sky (RenderSettings) behind everything
    SolidColor,  ///< backgroundColor
    Depth,       ///< keep the colour of cameras drawn before; clear depth only
};

class Camera : public Behaviour {
  public:
    Camera() = default;
    ~Camera() override;

    float fieldOfView = 60.0f;           ///< vertical, degrees (clamped to 1..179 when used)
    float nearClipPlane = 0.3f;          ///< metres, above 0
    float farClipPlane = 1000.0f;        ///< metres, beyond nearClipPlane
    ScreenRect rect{0, 0, 1, 1};         ///< viewport as fractions of the screen, from the bottom left
    float depth = 0;                     ///< draw order: lower depth draws first
    uint32_t cullingMask = 0xFFFFFFFFu;  ///< bit n set: objects on layer n are drawn
    CameraClearFlags clearFlags = CameraClearFlags::Skybox;
    Color backgroundColor{0.19f, 0.3f, 0.47f, 1.0f};

    /// The viewport in pixels of the current Screen (rect clipped to the screen).
    ScreenRect pixelRect() const;
    int pixelWidth() const;
    int pixelHeight() const;
    /// Width over height of the pixel rectangle (1 when it is empty).
    float aspect() const;

    /// World to camera space (left-handed, +Z ahead); the transform's scale is ignored.
    Matrix4x4 worldToCameraMatrix() const;
    Matrix4x4 cameraToWorldMatrix() const;
    /// glm::perspectiveLH_NO of fieldOfView, aspect(), near and far.
    Matrix4x4 projectionMatrix() const;
    Matrix4x4 viewProjectionMatrix() const { return projectionMatrix() * worldToCameraMatrix(); }

    /// Pixels from the bottom-left of the screen; z = distance in front of the
    /// camera along its forward (negative behind it, where x and y come out mirrored).
    Vector3 WorldToScreenPoint(const Vector3& world) const;
    /// 0..1 across the camera's own viewport; z as for WorldToScreenPoint.
    Vector3 WorldToViewportPoint(const Vector3& world) const;
    /// The world point at the screen pixel (x, y), z units in front of the camera.
    Vector3 ScreenToWorldPoint(const Vector3& screen) const;
    Vector3 ViewportToWorldPoint(const Vector3& viewport) const;
    Vector3 ScreenToViewportPoint(const Vector3& screen) const;
    Vector3 ViewportToScreenPoint(const Vector3& viewport) const;
    /// From the near plane through the screen pixel (x, y); z of the argument is ignored.
    Ray ScreenPointToRay(const Vector3& screen) const;
    Ray ViewportPointToRay(const Vector3& viewport) const;

    /// The six planes of the view volume (left, right, bottom, top, near, far),
    /// normals pointing inwards.
    std::array<Plane, 6> CalculateFrustumPlanes() const;

    /// The first enabled camera on an active object tagged "MainCamera" (in the
    /// order the cameras were enabled), or null.
    static Camera* main();
    /// Every enabled camera on an active object, by depth (ties in enabling order).
    /// A fresh list: do not keep it across frames.
    static std::vector<Camera*> allCameras();
    static int allCamerasCount();

    void OnEnable() override;
    void OnDisable() override;

  private:
    void Unregister();
    /// Viewport point (0..1, z = view depth) to camera space.
    Vector3 ViewportToCameraSpace(const Vector3& viewport) const;
    float TanHalfFov() const;
    bool registered_ = false;
};

}  // namespace engine
