// The gun sway's frame: gains, camera angles, offsets, lag, kick and the turn.
#include "game/props/gun_sway.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/render/camera.h"
#include "fps/camera_control.h"
#include "fps/fps_player.h"
#include "fps/fps_walker.h"
#include "fps/horizontal_bob.h"
#include "fps/input_control.h"
#include "fps/ironsights.h"
#include "fps/mouse_look.h"
#include "fps/weapon_behavior.h"
#include "game/props/sway_angles.h"

// Turns the weapon holder each frame from the camera's angles and hands small offsets to the
// aiming component. OnEnable, or a later Update when no player exists yet, gathers the components
// that the frame step reads. Update then sets the gains, reads the camera, works out the offsets
// and only afterwards moves the lagging copy of the angles, so the offsets measure the gap left
// since the previous frame. Bob, lean and firing kick are added last, on top of the camera's
// angles.
void GunSway::OnEnable() {
    myTransform = &transform();
    ready_ = false;
    // Without a player yet the sway waits: each frame looks again (see Update).
    if (FindPlayer()) TakeComponents();
}

// A reference already set, by the designer or by an earlier search, wins over the search by tag.
bool GunSway::FindPlayer() {
    if (playerObj) return true;
    playerObj = engine::GameObject::FindWithTag("Player");
    if (playerObj) return true;
    // Said once per wait, not on every frame of it.
    if (!waitLogged_) engine::Log::Warning("SWAY: no object tagged Player yet; the gun sway waits for one");
    waitLogged_ = true;
    return false;
}

// Needs playerObj to be set, since it is dereferenced without a check; both callers run FindPlayer
// first.
void GunSway::TakeComponents() {
    engine::GameObject* p = playerObj.get();
    FPSWalkerComponent = p->GetComponent<fps::FPSWalker>();
    IronsightsComponent = p->GetComponent<fps::Ironsights>();
    HorizontalBob = p->GetComponent<fps::HorizontalBob>();
    FPSPlayerComponent = p->GetComponent<fps::FPSPlayer>();
    InputComponent = p->GetComponent<fps::InputControl>();
    if (engine::Camera* main = engine::Camera::main())
        CameraControlComponent = main->GetComponent<fps::CameraControl>();
    // A camera set by the designer is kept; the main camera only fills the gap.
    if (!cameraObj) {
        if (engine::Camera* main = engine::Camera::main()) cameraObj = &main->gameObject();
    }
    walkBobYawAmount = engine::math::Clamp01(walkBobYawAmount);
    walkBobRollAmount = engine::math::Clamp01(walkBobRollAmount);
    sprintBobYawAmount = engine::math::Clamp01(sprintBobYawAmount);
    sprintBobRollAmount = engine::math::Clamp01(sprintBobRollAmount);
    // Applied at every enable, as the weapon holder expects of its sway.
    gunBobRoll *= walkBobRollAmount;
    gunBobYaw *= walkBobYawAmount;
    ready_ = true;
}

// Only stores the values: the next Update turns the amount into swayVal, and StepOffsets reads the
// aiming mode.
void GunSway::SetSwayAmount(float amount, bool aimingFromInput) {
    swayAmount = amount;
    dzAiming = aimingFromInput;
}

void GunSway::SetSwayActive(bool active) {
    if (active) {
        // StepOffsets can hold these values for a while without recomputing them, so offsets from
        // before the switch-off would otherwise be handed on again.
        localRaise = 0;
        localSide = 0;
    }
    SetEnabled(active);
}

// Moves the bob gains by 60 degrees per second towards bounds that differ between sprinting and
// walking, and derives the offset limit and gain from the current weapon. Each bound is tested
// before the step, so a gain can pass it by up to one step, 1.2 degrees at a dt of 0.02.
void GunSway::StepGains(float dt) {
    const fps::WeaponBehavior* w = WeaponBehaviorComponent.get();
    const fps::FPSWalker* walker = FPSWalkerComponent.get();
    const fps::Ironsights* sights = IronsightsComponent.get();
    const fps::FPSPlayer* player = FPSPlayerComponent.get();
    if (walker && walker->sprintActive) {
        if (w) {
            swingAmt = swayVal * 0.02f * w->def.swayAmountUnzoomed;
            swingSpeed = swayVal * 0.000025f * w->def.swayAmountUnzoomed;
        }
        if (gunBobYaw < sprintBobYawAmount * 12) gunBobYaw += 60 * dt;
        if (gunBobRoll < sprintBobRollAmount * 15) gunBobRoll += 60 * dt;
        return;
    }
    // The walking yaw bound is negative, so the yaw swing changes side against sprinting: at full
    // amounts, going from 12 to -16 takes 28 / 60, about 0.47 s.
    if (gunBobYaw > walkBobYawAmount * -16) gunBobYaw -= 60 * dt;
    if (gunBobRoll > walkBobRollAmount * 15) gunBobRoll -= 60 * dt;
    if (!w) return;  // no weapon: the gains keep their values
    const bool reloading = sights && sights->reloading;
    // Reloading or a melee swing uses the unzoomed gains even while zoomed. With swayAmount 1 and
    // a weapon factor of 1, zooming gives a limit of 0.5 * 0.025 = 0.0125.
    if (player && player->zoomed && !reloading && w->meleeSwingDelay == 0) {
        swingAmt = swayVal * 0.025f * w->def.swayAmountZoomed;
        swingSpeed = swayVal * 0.0001f * w->def.swayAmountZoomed;
    } else {
        swingAmt = swayVal * 0.035f * w->def.swayAmountUnzoomed;
        swingSpeed = swayVal * 0.00015f * w->def.swayAmountUnzoomed;
    }
}

void GunSway::StepOffsets(float dt) {
    const fps::CameraControl* control = CameraControlComponent.get();
    const fps::MouseLook* look = control ? control->mouseLook.get() : nullptr;
    const double movedTime = look ? look->playerMovedTime : 0.0;
    // For a short while after playerMovedTime the offsets are held, not recomputed. The window
    // shrinks with the time scale: at half speed it is 0.1 s of game clock.
    if (engine::Time::time > movedTime + 0.2 * engine::Time::timeScale) {
        fps::InputControl* in = InputComponent.get();
        if (dzAiming) {
            const engine::Vector2 lookInput = in ? in->Frame().look : engine::Vector2{0, 0};
            localRaise = lookInput.y * -0.002f;
            localSide = lookInput.x * -0.002f;
        } else {
            // The gap is roughly one frame's turn, because the default dampSpeed nearly closes it
            // every frame; dividing by dt makes it a turning speed. A gap of 1 degree at gain
            // 0.00015 and dt 0.02 gives 0.0075. Update has already ruled out a dt of 0.
            localRaise = SwayAngles::Difference(targetRotation2.x, targetRotation.x) * swingSpeed / dt;
            localSide = -SwayAngles::Difference(targetRotation2.y, targetRotation.y) * swingSpeed / dt;
        }
    }
    if (fps::Ironsights* sights = IronsightsComponent.get()) {
        sights->side = engine::math::Clamp(localSide, -swingAmt, swingAmt);
        sights->raise = engine::math::Clamp(localRaise, -swingAmt, swingAmt);
    }
}

void GunSway::Update() {
    if (!ready_) {
        if (!FindPlayer()) return;
        TakeComponents();
    }
    const fps::FPSPlayer* player = FPSPlayerComponent.get();
    WeaponBehaviorComponent = player ? player->CurrentWeapon() : nullptr;
    swayVal = player && player->zoomed ? swayAmount * 0.5f : swayAmount;

    const float dt = engine::Time::deltaTime;
    // A paused frame leaves the holder's pose as it is and keeps a zero dt away from the division
    // in StepOffsets.
    if (engine::Time::timeScale <= 0 || dt <= 0) return;
    StepGains(dt);

    // Camera angles: the view's world pitch and yaw, and its roll eased in.
    engine::Camera* main = engine::Camera::main();
    zAxis1 = main ? main->transform().eulerAngles().z : 0.0f;
    const engine::GameObject* cam = cameraObj.get();
    const engine::Vector3 camAngles = cam ? cam->transform().eulerAngles() : engine::Vector3{0, 0, 0};
    zAxis2 = camAngles.z;
    targetRotation.x = camAngles.x;
    targetRotation.y = camAngles.y;
    targetRotation.z = SwayAngles::MoveTowards(zAxis1, zAxis2, 0.0625f * dt);

    StepOffsets(dt);

    targetRotation2.x =
        SwayAngles::SmoothDamp(targetRotation2.x, targetRotation.x, dampVelocity1, dampSpeed, dt);
    targetRotation2.y =
        SwayAngles::SmoothDamp(targetRotation2.y, targetRotation.y, dampVelocity2, dampSpeed, dt);

    const fps::WeaponBehavior* w = WeaponBehaviorComponent.get();
    // Without firing the target is 0, so the same smoothing that brings the kick in also lets it
    // die away.
    const float kick = w && w->shooting ? w->randZkick : 0.0f;
    zDamp = SwayAngles::SmoothDamp(zDamp, kick, zDampVel, 0.075f, dt);

    const float b = HorizontalBob ? HorizontalBob->bobValue : 0.0f;
    const float lean = FPSWalkerComponent ? FPSWalkerComponent->leanPos : 0.0f;
    // A bobValue of 0.1 with a yaw gain of -16 turns the holder by -1.6 degrees; a leanPos of 0.5
    // takes 5 degrees off the roll.
    tempEulerAngles = {targetRotation.x, targetRotation.y + b * gunBobYaw,
                       zDamp + targetRotation.z - b * gunBobRoll - 10 * lean};
    // The holder's parent (the rig's root) may be turned: the angles are the view's
    // world angles, so the turn is set in world space.
    myTransform->SetRotation(engine::math::Euler(tempEulerAngles));
}
