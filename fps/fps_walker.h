// The player's legs: walking, sprinting, jumping, crouching and leaning,
// driven by the input and carried through the level by the body's character
// controller (an upright capsule whose origin is at the feet). Also steps the
// head-bob and keeps the eye height the camera stands at.
#pragma once

#include "engine/core/behaviour.h"
#include "engine/core/math.h"
#include "engine/core/object.h"

namespace engine {
class CharacterController;
}

namespace fps {

class FPSPlayer;
class HorizontalBob;
class InputControl;

class FPSWalker : public engine::Behaviour {
  public:
    // Designer-set.
    float walkSpeed = 4.2f;  ///< metres per second
    float sprintSpeed = 7;
    float crouchSpeed = 2;
    float backwardFactor = 0.7f;   ///< share of the speed when walking backwards
    float acceleration = 40;       ///< m/s² of speed change on the ground
    float airAcceleration = 6;     ///< m/s² of speed change in the air
    float jumpSpeed = 5.5f;        ///< upward speed at take-off, m/s
    float gravity = 20;            ///< m/s² pulling down
    float standingHeight = 1.8f;   ///< capsule height standing, metres
    float crouchingHeight = 1.1f;  ///< capsule height crouched
    float eyeBelowTop = 0.12f;     ///< the eye sits this far below the top of the capsule
    float heightChangeSpeed = 4;   ///< metres per second the capsule grows or shrinks
    float leanSpeed = 5;           ///< lean travel per second (full lean is 1)

    // Runtime.
    bool grounded = false;
    bool moving = false;        ///< walking on the ground at some speed
    bool sprintActive = false;  ///< sprinting this frame
    bool crouched = false;
    bool jumping = false;               ///< in the air after a jump
    float leanPos = 0;                  ///< -1 leaning left .. 1 leaning right
    float currentHeight = 1.8f;         ///< capsule height now
    float eyeHeight = 1.68f;            ///< metres above the feet
    engine::Vector3 velocity{0, 0, 0};  ///< m/s

    /// Puts the body at `position` (feet) at once, with no speed (a spawn point).
    void Teleport(const engine::Vector3& position);

    void Awake() override;
    void Update() override;

  private:
    bool HeadroomFor(float height) const;

    engine::Ref<engine::CharacterController> controller_;
    engine::Ref<InputControl> input_;
    engine::Ref<FPSPlayer> player_;
    engine::Ref<HorizontalBob> bob_;
};

}  // namespace fps
