// The main camera of the player: placed each frame at the body's eye (with
// crouch, head-bob and lean), turned by the mouse look, its field of view
// moving to the scoped gun's zoom while zoomed, and dropping to the ground
// when the player dies.
#pragma once

#include "engine/core/behaviour.h"
#include "engine/core/object.h"

namespace engine {
class Camera;
class Transform;
}  // namespace engine

namespace fps {

class FPSPlayer;
class MouseLook;

class CameraControl : public engine::Behaviour {
  public:
    // Designer-set.
    engine::Ref<FPSPlayer> player;
    engine::Ref<MouseLook> mouseLook;  ///< the look on the same camera
    float baseFieldOfView = 65;        ///< vertical degrees when not zoomed through a scope
    float zoomSpeed = 360;             ///< degrees of field of view changed per second
    float leanDistance = 0.35f;        ///< metres the eye moves sideways at full lean
    float leanRoll = 10;               ///< degrees the view rolls at full lean
    float deathDropTime = 1.2f;        ///< seconds the view takes to sink to the ground at death
    float deadEyeHeight = 0.3f;        ///< metres above the feet the dead player's view rests

    // Runtime.
    float fieldOfView = 65;  ///< the current vertical field of view (written to the camera)
    float targetFieldOfView = 65;
    float deathBlend = 0;  ///< 0 alive .. 1 lying on the ground

    void Awake() override;
    void LateUpdate() override;
    /// Writes `fieldOfView` to the camera now (a setting changed while the level is paused).
    void ApplyFieldOfView();

  private:
    engine::Ref<engine::Camera> camera_;
};

}  // namespace fps
