// The head-bob of walking and sprinting: a side-to-side value that the gun sway
// turns into the weapon's yaw and roll swing, and a small dip of the eye that
// the camera follows. The walker steps it each frame with its ground speed.
#pragma once

#include "engine/core/behaviour.h"

namespace fps {

class HorizontalBob : public engine::Behaviour {
  public:
    // Designer-set.
    float bobCyclesPerMetre = 0.32f;  ///< full side-to-side swings per metre walked
    float walkBobAmount = 0.1f;       ///< amplitude of bobValue at walking speed
    float sprintBobAmount = 0.16f;    ///< amplitude of bobValue while sprinting
    float walkSpeed = 4;              ///< metres per second at which walkBobAmount is reached
    float eyeDip = 0.04f;             ///< metres the eye dips per unit of amplitude ratio
    float amountRamp = 0.6f;          ///< amplitude change per second when starting or stopping

    // Runtime.
    float bobValue = 0;   ///< b: -amplitude .. amplitude, 0 when standing
    float eyeOffset = 0;  ///< metres added to the eye height (0 or below)
    float amplitude = 0;  ///< current amplitude, ramping towards its target
    float phase = 0;      ///< radians along the swing

    /// Advances the bob by `dt` seconds at `groundSpeed` metres per second.
    void Step(float groundSpeed, bool grounded, bool sprinting, float dt);
};

}  // namespace fps
