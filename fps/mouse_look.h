// Looking around: the look input (mouse, a finger on the right half of the
// screen, the right stick) turns the body in yaw and the view in pitch, within
// limits; weapon recoil kicks the pitch and eases back. Keeps the game time at
// which the player last moved the view, which the gun sway waits on.
#pragma once

#include "engine/core/behaviour.h"
#include "engine/core/math.h"
#include "engine/core/object.h"

namespace engine {
class Transform;
}

namespace fps {

class InputControl;

class MouseLook : public engine::Behaviour {
  public:
    // Designer-set.
    engine::Ref<InputControl> input;
    engine::Ref<engine::Transform> body;  ///< turned in yaw (the player's body)
    float minimumPitch = -85;             ///< degrees, looking down
    float maximumPitch = 85;              ///< degrees, looking up
    float recoilRecovery = 10;            ///< degrees of recoil pitch recovered per second
    float sensitivity = 1;                ///< scale on the input's look degrees
    float zoomedSensitivity = 1;          ///< the scale while the zoom is held (looking through a scope)

    // Runtime.
    float yaw = 0;               ///< degrees, 0 along +Z, growing to the right
    float pitch = 0;             ///< degrees, up positive
    float recoilPitch = 0;       ///< degrees of kick still above the aimed pitch
    double playerMovedTime = 0;  ///< game clock of the last frame with look input

    /// The pitch the view shows: the aimed pitch plus the recoil, within the limits.
    float viewPitch() const;
    /// Kicks the view `up` degrees (recovering) and `side` degrees to the right (kept).
    void AddRecoil(float up, float side);
    /// Sets the facing at once (placing the player at a spawn point).
    void SetFacing(float yawDegrees, float pitchDegrees);

    void Start() override;
    void Update() override;

  private:
    void Adopt();
    engine::Quaternion written_{1, 0, 0, 0};  ///< the body rotation this look last set
};

}  // namespace fps
