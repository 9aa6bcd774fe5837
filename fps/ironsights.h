// Aiming: whether the player is zoomed (the zoom held with a gun that may zoom
// now: drawn, not reloading, swinging or sprinting), and the weapon holder's
// place in front of the eye, between the hip and the sights, lowered while
// sprinting or changing guns, moved by the gun sway's side and raise offsets.
#pragma once

#include "engine/core/behaviour.h"
#include "engine/core/math.h"
#include "engine/core/object.h"

namespace engine {
class Transform;
}

namespace fps {

class FPSPlayer;

class Ironsights : public engine::Behaviour {
  public:
    // Designer-set.
    engine::Ref<FPSPlayer> player;
    engine::Ref<engine::Transform> weaponHolder;       ///< moved each frame
    engine::Ref<engine::Transform> cameraTransform;    ///< the eye the holder follows
    engine::Vector3 hipPosition{0.18f, -0.2f, 0.35f};  ///< holder offset in the eye's space, from the hip
    engine::Vector3 aimPosition{0, -0.12f, 0.3f};      ///< holder offset while aiming down the sights
    engine::Vector3 loweredOffset{0, -0.25f, -0.1f};   ///< added while sprinting or changing guns
    float aimSpeed = 10;                               ///< hip-to-sights blend per second

    // Runtime.
    bool reloading = false;  ///< the gun in hand is reloading (the sway reads it)
    float side = 0;          ///< metres to the right, handed in by the gun sway
    float raise = 0;         ///< metres up, handed in by the gun sway
    float aimBlend = 0;      ///< 0 hip .. 1 sights
    float lowerBlend = 0;    ///< 0 up .. 1 lowered

    void Update() override;
    /// Puts the holder in front of the eye; the camera calls it right after it has
    /// placed itself, so the gun never trails the view by a frame.
    void PlaceHolder();
};

}  // namespace fps
