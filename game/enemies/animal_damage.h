// A wild animal's life, death and kill reward. The player's shots reach it
// through AnimalDamaged (head shots as for soldiers); the shot that uses up its
// life kills it: the die clip, the reward into the coins, a kill toward the
// level's target when it is a target animal, and the body gone 3 seconds later.
// An animal dies once: hits of a dead animal do nothing.
#pragma once

#include <functional>
#include <string>

#include "engine/core/behaviour.h"
#include "engine/core/object.h"
#include "fps/animal_damageable.h"

class AnimalClips;

class AnimalDamage : public engine::Behaviour, public fps::IAnimalDamageable {
  public:
    // Designer-set, then runtime, in the game's order.
    float animalLife = 100;         ///< life points
    std::string dieAnim = "die";    ///< the death clip
    int animalKillReward = 0;       ///< coins paid for the kill
    bool targetKilling = false;     ///< the animal counts toward the level's kills
    engine::Ref<AnimalClips> anim;  ///< found at start
    /// The stored coins the reward goes into, and their value when none are stored yet;
    /// empty: the first front end's coins (_Constants::totalCoins). A mission pays its cash.
    std::string rewardKey;
    int rewardKeyDefault = 0;

    static constexpr float kRemoveSeconds = 3;

    /// Scene wiring: runs once at death, after the reward and the kill count (a
    /// mission's enemy count). Must not keep raw pointers.
    std::function<void(AnimalDamage&)> onDeath;

    void Start() override;
    /// The damage entry: takes `damageAmount` life points and marks the animal hurt;
    /// at 0 or below it dies. Nothing once it is dead.
    void AnimalDamaged(float damageAmount) override;
    /// The death step (once).
    void AnimalDie();
    /// Raises the level's completion.
    void GameCompleted();

    bool dead() const { return dead_; }

  private:
    bool dead_ = false;
};
