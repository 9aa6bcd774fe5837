// The wild animals' damage entry as the weapon hit handling sees it: the
// animal's damage component implements this so that the player's shots reach it.
#pragma once

namespace fps {

/// Implemented by the animals' damage component (its entry is AnimalDamaged).
class IAnimalDamageable {
  public:
    virtual ~IAnimalDamageable() = default;
    /// Takes `damageAmount` life points.
    virtual void AnimalDamaged(float damageAmount) = 0;
};

}  // namespace fps
