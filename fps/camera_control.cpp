// Placing and turning the player's camera, and its field of view.
#include "fps/camera_control.h"

#include "engine/core/game_object.h"
#include "engine/core/math.h"
#include "engine/core/time.h"
#include "engine/render/camera.h"
#include "fps/fps_player.h"
#include "fps/fps_walker.h"
#include "fps/horizontal_bob.h"
#include "fps/ironsights.h"
#include "fps/mouse_look.h"
#include "fps/weapon_behavior.h"

namespace fps {

using engine::Vector3;

// Composes the view from the player's parts each frame: eye height from the walker and head-bob,
// sideways shift from the lean, direction from the mouse look, all blended towards the ground by
// deathBlend. The field of view then moves towards its target and is written to the camera.
// Missing parts fall back to fixed values, but without a player nothing is updated.
void CameraControl::Awake() {
    camera_ = GetComponent<engine::Camera>();
    if (!mouseLook) mouseLook = GetComponent<MouseLook>();
    fieldOfView = targetFieldOfView = baseFieldOfView;
    if (engine::Camera* cam = camera_.get()) cam->fieldOfView = fieldOfView;
}

void CameraControl::ApplyFieldOfView() {
    if (engine::Camera* cam = camera_.get()) cam->fieldOfView = fieldOfView;
}

void CameraControl::LateUpdate() {
    FPSPlayer* p = player.get();
    if (!p) return;
    const float dt = engine::Time::deltaTime;
    engine::Transform& body = p->transform();
    FPSWalker* walk = p->walker.get();
    HorizontalBob* bob = p->headBob.get();
    MouseLook* look = mouseLook.get();

    if (p->dead && deathDropTime > 0)
        deathBlend = engine::math::MoveTowards(deathBlend, 1, dt / deathDropTime);
    // Handled apart because the step above would divide by zero; the view drops at once.
    if (p->dead && deathDropTime <= 0) deathBlend = 1;

    float eye = walk ? walk->eyeHeight : 1.6f;
    if (bob) eye += bob->eyeOffset;
    // Halfway through the drop, an eye at 1.6 with deadEyeHeight 0.3 sits at 0.95.
    eye = engine::math::Lerp(eye, deadEyeHeight, deathBlend);
    const float lean = walk ? walk->leanPos : 0.0f;
    const float yaw = look ? look->yaw : body.eulerAngles().y;
    const float pitch = look ? look->viewPitch() : 0.0f;
    // Yaw only, so the lean shift stays level when the player looks up or down.
    const engine::Quaternion facing = engine::math::Euler(0, yaw, 0);
    const Vector3 position =
        body.position() + engine::math::kUp * eye + facing * engine::math::kRight * (lean * leanDistance);
    // A positive x turn looks down in our convention; the dead player's view rolls onto its side.
    const float roll = -lean * leanRoll + deathBlend * 70.0f;
    transform().SetPositionAndRotation(position, engine::math::Euler(-pitch, yaw, roll));

    WeaponBehavior* w = p->CurrentWeapon();
    const bool scoped = p->zoomed && w && !w->def.showAimingCrosshair;
    targetFieldOfView = scoped ? w->def.zoomFOV : baseFieldOfView;
    // A constant rate, not an easing: 65 to 20 degrees at 360 per second takes 0.125 seconds.
    fieldOfView = engine::math::MoveTowards(fieldOfView, targetFieldOfView, zoomSpeed * dt);
    if (engine::Camera* cam = camera_.get()) cam->fieldOfView = fieldOfView;

    // Last, so the sights are placed after this frame's camera pose and field of view are set.
    if (Ironsights* sights = p->ironsights.get()) sights->PlaceHolder();
}

}  // namespace fps
