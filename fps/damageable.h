// Anything the player's bullets can hurt that is not a soldier: the enemy
// helicopter, the armed vehicle and the attack dog carry a component that
// implements this, and the weapon hit handling calls it with the shot's damage.
#pragma once

namespace fps {

/// Implemented by a component next to (or above) the collider a shot hits.
class IDamageable {
  public:
    virtual ~IDamageable() = default;
    /// Takes `damage` hit points (already the weapon's full damage of the shot).
    virtual void ApplyDamage(float damage) = 0;
};

}  // namespace fps
