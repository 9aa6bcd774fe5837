// Moving the player's body.
#include "fps/fps_walker.h"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/physics/character_controller.h"
#include "engine/physics/physics.h"
#include "fps/fps_layers.h"
#include "fps/fps_player.h"
#include "fps/horizontal_bob.h"
#include "fps/input_control.h"

namespace fps {

using engine::Vector3;

// Moves the player's capsule from the frame's input. Update settles crouching and capsule height
// first, then sprint and horizontal speed, then jump and gravity, and hands the combined velocity
// to the character controller. The controller's answer sets the grounded flag, which the next
// frame's sprint, acceleration and jump rely on. Lean and head-bob come last, from the results of
// the move. The capsule's centre is kept at half its height so that its bottom stays at the feet.
void FPSWalker::Awake() {
    controller_ = GetComponent<engine::CharacterController>();
    input_ = GetComponent<InputControl>();
    player_ = GetComponent<FPSPlayer>();
    bob_ = GetComponent<HorizontalBob>();
    currentHeight = standingHeight;
    eyeHeight = currentHeight - eyeBelowTop;
    if (engine::CharacterController* cc = controller_.get()) {
        cc->SetHeight(currentHeight);
        cc->SetCenter({0, currentHeight * 0.5f, 0});
    }
}

void FPSWalker::Teleport(const Vector3& position) {
    transform().SetPosition(position);
    // Without this, speed from before the move, such as a fall, would carry on at the new place.
    velocity = engine::math::kZero;
}

bool FPSWalker::HeadroomFor(float height) const {
    const float extra = height - currentHeight;
    if (extra <= 0) return true;
    const engine::CharacterController* cc = controller_.get();
    const float radius = cc ? cc->radius() : 0.3f;
    // The cast starts at the centre of the capsule's top sphere. Crouched at 1.1 with radius 0.3,
    // that is 0.8 above the feet, and standing up to 1.8 sweeps 0.75 upward. The sphere is
    // slightly narrower than the capsule so that a wall alongside does not count as a ceiling.
    const Vector3 top = transform().position() + engine::math::kUp * (currentHeight - radius);
    engine::RaycastHit hit;
    return !engine::Physics::SphereCast(
        top, radius * 0.9f, engine::math::kUp, hit, extra + 0.05f,
        ~FpsLayers::Bit(FpsLayers::kPlayer) & ~FpsLayers::Bit(FpsLayers::kPickup),
        engine::QueryTriggerInteraction::Ignore);
}

void FPSWalker::Update() {
    const float dt = engine::Time::deltaTime;
    if (dt <= 0) return;
    InputControl* in = input_.get();
    const InputActions none{};
    const InputActions& a = in ? in->Frame() : none;
    const FPSPlayer* p = player_.get();
    const bool zoomed = p && p->zoomed;

    // Crouch is a toggle; under a low ceiling the press is ignored and the player stays down.
    if (a.crouchDown) {
        if (!crouched)
            crouched = true;
        else if (HeadroomFor(standingHeight))
            crouched = false;
    }
    // Jumping from a crouch stands up first.
    if (a.jumpDown && crouched && HeadroomFor(standingHeight)) crouched = false;

    const float wantHeight = crouched ? crouchingHeight : standingHeight;
    if (currentHeight != wantHeight) {
        // The capsule changes gradually: 1.8 to 1.1 at 4 metres per second takes about 0.175
        // seconds.
        currentHeight = engine::math::MoveTowards(currentHeight, wantHeight, heightChangeSpeed * dt);
        if (engine::CharacterController* cc = controller_.get()) {
            cc->SetHeight(currentHeight);
            cc->SetCenter({0, currentHeight * 0.5f, 0});
        }
    }
    eyeHeight = currentHeight - eyeBelowTop;

    sprintActive = a.sprint && a.move.y > 0.1f && grounded && !crouched && !zoomed && !a.fire;
    float speed = crouched ? crouchSpeed : (sprintActive ? sprintSpeed : walkSpeed);
    engine::Vector2 move = a.move;
    if (move.y < 0) move.y *= backwardFactor;
    const Vector3 wish = (transform().right() * move.x + transform().forward() * move.y) * speed;

    Vector3 horizontal{velocity.x, 0, velocity.z};
    const float accel = grounded ? acceleration : airAcceleration;
    // Only the horizontal part is steered, leaving jump and fall speed alone. From rest, 4.2 m/s
    // takes about 0.1 seconds at 40 m/s² on the ground, but 0.7 seconds at 6 in the air.
    horizontal = engine::math::MoveTowards(horizontal, Vector3{wish.x, 0, wish.z}, accel * dt);
    velocity.x = horizontal.x;
    velocity.z = horizontal.z;

    // A jump from a crouch passes in the same frame, since crouched was cleared above if there was
    // headroom.
    if (grounded && a.jumpDown && !crouched) {
        velocity.y = jumpSpeed;
        jumping = true;
        grounded = false;
    }
    velocity.y -= gravity * dt;

    engine::CharacterController* cc = controller_.get();
    if (cc && cc->isInWorld()) {
        const engine::CollisionFlags flags = cc->Move(velocity * dt);
        grounded = cc->isGrounded();
        // Stops the rise at a ceiling; otherwise the body would press against it until gravity had
        // used up the upward speed.
        if (engine::HasFlag(flags, engine::CollisionFlags::Above) && velocity.y > 0) velocity.y = 0;
    } else {
        // No physics body (a bare rig): walk on the plane the body stands on.
        transform().Translate(Vector3{velocity.x, 0, velocity.z} * dt, engine::Space::World);
        grounded = true;
    }
    if (grounded) {
        // A small push down keeps the controller on the ground over bumps and down slopes.
        velocity.y = std::max(velocity.y, -1.0f);
        jumping = false;
    }

    const float groundSpeed = std::sqrt(velocity.x * velocity.x + velocity.z * velocity.z);
    moving = grounded && groundSpeed > 0.5f;
    const bool canLean = !sprintActive;
    // Sprinting drives the lean back to 0 at the same rate; from full lean at 5 per second that
    // takes 0.2 seconds.
    leanPos = engine::math::MoveTowards(leanPos, canLean ? engine::math::Clamp(a.lean, -1, 1) : 0.0f,
                                        leanSpeed * dt);
    if (HorizontalBob* bob = bob_.get()) bob->Step(groundSpeed, grounded, sprintActive, dt);
}

}  // namespace fps
