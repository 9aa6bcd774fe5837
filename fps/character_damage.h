// Hit points and death of an enemy soldier. Every bullet, blow or blast that
// reaches a soldier goes through ApplyDamage, where the level's kill rule runs
// (the package's hooks); a soldier whose hit points run out falls over, drops
// its gun, stops fighting and is removed some seconds later.
#pragma once

#include <functional>

#include "engine/core/behaviour.h"
#include "engine/core/object.h"
#include "fps/damageable.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace fps {

class CharacterDamage : public engine::Behaviour, public IDamageable {
  public:
    // Designer-set.
    float hitPoints = 100;       ///< current hit points; the level may raise them after spawning
    float fallTime = 0.7f;       ///< seconds the body takes to fall over at death
    float removeBodyDelay = 10;  ///< seconds a dead body lies before it is removed; below 0: never
    engine::Ref<engine::GameObject> weaponObject;  ///< the gun in the soldier's hands, dropped at death
    /// Scene wiring: runs once at death, after the game's kill rule (a mission's
    /// enemy count, a survival wave's death report). Must not keep raw pointers.
    std::function<void(CharacterDamage&)> onDeath;

    // Runtime.
    bool headShot = false;  ///< a head shot has landed on this character (set after that shot's damage)
    bool dead = false;
    engine::Ref<engine::Transform> lastAttacker;  ///< who hurt it last (null for none)

    /// The damage entry. Ignored entirely once the hit points are 0 or below (a
    /// dead character counts once). Otherwise the kill rule's first step runs
    /// (Hooks::characterDamaged), the damage is subtracted, and at 0 or below the
    /// hit points become exactly 0, Hooks::characterKilled runs, then the death.
    void ApplyDamage(float damage, engine::Transform* attacker);
    void ApplyDamage(float damage) override { ApplyDamage(damage, nullptr); }

    /// Applications of damage that reached a living character so far.
    int damageCount() const { return damageCount_; }

  private:
    void Die();
    void DropWeapon();
    engine::Sequence FallOver();

    int damageCount_ = 0;
};

}  // namespace fps
