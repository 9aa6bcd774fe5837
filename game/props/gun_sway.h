// The held weapon's sway: each frame the weapon holder turns to follow the
// camera's pitch and yaw, swings in yaw and roll with the head-bob of walking
// and sprinting, rolls with the lean and kicks in roll while firing; and a
// small side and raise offset, from how fast the view turns, goes to the
// player's aiming component, which moves the holder by it.
//
// The component sits on the player's weapon holder (the object of
// fps::PlayerWeapons), which hands it the sway amount and the aiming mode and
// switches it off at death.
#pragma once

#include "engine/core/behaviour.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "fps/weapon_sway_receiver.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace fps {
class CameraControl;
class FPSPlayer;
class FPSWalker;
class HorizontalBob;
class InputControl;
class Ironsights;
class WeaponBehavior;
}  // namespace fps

class GunSway : public engine::Behaviour, public fps::WeaponSwayReceiver {
  public:
    // Found at enable from the player (see playerObj).
    engine::Ref<fps::FPSWalker> FPSWalkerComponent;
    engine::Ref<fps::Ironsights> IronsightsComponent;
    engine::Ref<fps::WeaponBehavior> WeaponBehaviorComponent;  ///< refreshed each frame
    engine::Ref<fps::HorizontalBob> HorizontalBob;
    engine::Ref<fps::FPSPlayer> FPSPlayerComponent;
    engine::Ref<fps::InputControl> InputComponent;
    engine::Ref<fps::CameraControl> CameraControlComponent;
    // Designer-set.
    engine::Ref<engine::GameObject> cameraObj;  ///< the camera whose angles the weapon follows
    engine::Ref<engine::GameObject> playerObj;  ///< the player; looked up by tag "Player" when unset
    engine::Ref<engine::Transform> myTransform;
    float dampSpeed = 0.001f;  ///< seconds the lagging copy of the camera angles takes
    float dampVelocity1 = 0, dampVelocity2 = 0;
    engine::Vector3 targetRotation{0, 0, 0};                ///< camera pitch, yaw, smoothed roll (degrees)
    engine::Vector3 targetRotation2{0, 0, 0};               ///< lagging pitch and yaw
    engine::Vector3 tempEulerAngles{0, 0, 0};               ///< the angles last applied
    float localSide = 0, localRaise = 0;                    ///< offsets before clamping
    float swingAmt = 0.035f;                                ///< limit of the offsets
    float swingSpeed = 9;                                   ///< gain from angular lag to offset
    float zAxis1 = 0, zAxis2 = 0;                           ///< roll of the main camera and of cameraObj
    float gunBobRoll = 10;                                  ///< degrees of roll of the bob
    float gunBobYaw = 16;                                   ///< degrees of yaw of the bob
    float swayAmount = 1;                                   ///< overall factor (the weapon holder sets it)
    float swayVal = 1;                                      ///< swayAmount, halved while zoomed
    float walkBobYawAmount = 1, walkBobRollAmount = 1;      ///< 0..1
    float sprintBobYawAmount = 1, sprintBobRollAmount = 1;  ///< 0..1
    bool dzAiming = false;          ///< offsets follow the look input instead of the view's turning
    float zDampVel = 0, zDamp = 0;  ///< the firing roll kick's smoothing

    void OnEnable() override;
    void Update() override;

    void SetSwayAmount(float amount, bool aimingFromInput) override;
    void SetSwayActive(bool active) override;

  private:
    bool FindPlayer();
    void TakeComponents();
    void StepGains(float dt);
    void StepOffsets(float dt);
    bool ready_ = false;       ///< the player's components are in hand
    bool waitLogged_ = false;  ///< the wait for a player has been logged
};
