// How the weapon holder reaches the game's gun sway without knowing it: the
// sway component on the holder's object implements this, and the holder hands
// it the sway amount and aiming mode, and switches it off and on (death).
#pragma once

namespace fps {

class WeaponSwayReceiver {
  public:
    virtual ~WeaponSwayReceiver() = default;
    /// `swayAmount` scales the whole sway; with `dzAiming` the offsets follow the look
    /// input (finger or stick aiming) instead of the camera's turning.
    virtual void SetSwayAmount(float swayAmount, bool dzAiming) = 0;
    /// Off stops the sway; on again starts it with its side and raise offsets at 0.
    virtual void SetSwayActive(bool active) = 0;
};

}  // namespace fps
