// Health and ammunition pickups: a trigger volume the player walks into. A
// health pickup heals a hurt player; an ammunition pickup fills the reserve of
// the gun in hand (or another owned gun with room). Each works once and then
// removes itself; one the player cannot use yet stays where it lies.
#pragma once

#include "engine/core/behaviour.h"

namespace fps {

class FPSPlayer;

enum class PickupKind {
    Health,  ///< restores `amount` hit points
    Ammo,    ///< gives `amount` rounds of reserve
};

class Pickup : public engine::Behaviour {
  public:
    // Designer-set.
    PickupKind kind = PickupKind::Health;
    float amount = 40;     ///< hit points, or rounds (whole rounds: the fraction is dropped)
    float spinSpeed = 90;  ///< degrees per second the model turns about the vertical
    bool removeOnPickup = true;

    // Runtime.
    bool pickedUp = false;

    /// Gives the pickup to `player` if it can use it; true when it was taken.
    bool TryPickUp(FPSPlayer& player);

    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerStay(engine::Collider& other) override;
    void Update() override;

  private:
    void Touch(engine::Collider& other);
};

}  // namespace fps
