// The orbit camera. Time runs on the real clock: the showcase turns the same
// whatever the game's time scale is.
#include "game/frontend/orbit_camera.h"

#include <algorithm>
#include <cmath>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/screen.h"
#include "engine/core/time.h"
#include "engine/input/input.h"
#include "engine/render/camera.h"
#include "engine/ui/ui_system.h"

namespace {

// Below this the turn after a drag counts as stopped (degrees per second).
constexpr float kRestSpeed = 0.5f;
// The drag's speed is averaged over about this many seconds, so a finger lifted a frame
// after its last move still throws the camera on, and one held still first does not.
constexpr float kVelocitySmoothing = 0.06f;

bool OnWidget(int pointerId) {
    if (!engine::Engine::Exists()) return false;
    const engine::UISystem* ui = engine::Engine::Get().GetSystem<engine::UISystem>();
    return ui && ui->IsPointerOnWidget(pointerId);
}

}  // namespace

void OrbitCamera::Start() {
    Snap();
}

void OrbitCamera::OnDisable() {
    dragPointer_ = kNoPointer;
    velocity_ = {0, 0};
}

void OrbitCamera::ReadPointers(engine::Vector2& dragPixels) {
    for (const engine::PointerEvent& e : engine::Input::pointerEvents()) {
        switch (e.type) {
            case engine::PointerEventType::Press:
                // The widget dispatch ran before this: a press it took is marked as on a widget.
                if (!dragging() && !(ignorePointersOnWidgets && OnWidget(e.pointerId))) {
                    dragPointer_ = e.pointerId;
                    velocity_ = {0, 0};
                }
                break;
            case engine::PointerEventType::Move:
                if (e.pointerId == dragPointer_) dragPixels += e.delta;
                break;
            case engine::PointerEventType::Release:
            case engine::PointerEventType::Cancel:
                if (e.pointerId == dragPointer_) dragPointer_ = kNoPointer;
                break;
        }
    }
}

void OrbitCamera::LateUpdate() {
    const float dt = engine::Time::unscaledDeltaTime;
    const bool wasDragging = dragging();
    engine::Vector2 dragPixels{0, 0};
    ReadPointers(dragPixels);

    if (wasDragging || dragging()) {
        const float degreesPerPixel =
            degreesPerScreenHeight / static_cast<float>(std::max(1, engine::Screen::height));
        // The camera goes against the finger, so the gun seems to follow it.
        const engine::Vector2 turn{-dragPixels.x * degreesPerPixel, -dragPixels.y * degreesPerPixel};
        yaw += turn.x;
        pitch += turn.y;
        if (dt > 0) {
            const float follow = 1 - std::exp(-dt / kVelocitySmoothing);
            velocity_ += (turn / dt - velocity_) * follow;
        }
    } else if (velocity_ != engine::Vector2{0, 0}) {
        yaw += velocity_.x * dt;
        pitch += velocity_.y * dt;
        velocity_ *= std::exp(-inertiaDamping * dt);
        if (glm::length(velocity_) < kRestSpeed) velocity_ = {0, 0};
    }
    const float clamped = engine::math::Clamp(pitch, minPitch, maxPitch);
    if (clamped != pitch) velocity_.y = 0;
    pitch = clamped;
    yaw = std::fmod(yaw, 360.0f);
    Snap();
}

float OrbitCamera::ViewDistance() const {
    const engine::Camera* cam = gameObject().GetComponent<engine::Camera>();
    if (fitWidth <= 0 || !cam) return distance;
    const float halfHeight =
        std::tan(engine::math::Clamp(cam->fieldOfView, 1.0f, 179.0f) * 0.5f * engine::math::kDeg2Rad);
    const float halfWidth = halfHeight * cam->aspect();
    return halfWidth > 0 ? std::max(distance, fitWidth * 0.5f / halfWidth) : distance;
}

void OrbitCamera::Snap() {
    engine::Transform* centre = target.get();
    if (!centre) return;
    const engine::Quaternion rotation = engine::math::Euler(pitch, yaw, 0);
    const engine::Vector3 focus = centre->position() + targetOffset;
    const engine::Vector3 shift = rotation * engine::Vector3{viewShift.x, viewShift.y, 0};
    transform().SetPositionAndRotation(focus - rotation * engine::math::kForward * ViewDistance() + shift,
                                       rotation);
}
