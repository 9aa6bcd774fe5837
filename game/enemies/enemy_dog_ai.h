// The attack dog of the survival waves: it runs at the player on the
// navigation mesh, halts within biting range and bites every 3 seconds of the
// time it spends there. The player's shots hurt it; when its health runs out
// it plays its death once, stops, reports the death and is gone 5 seconds later.
#pragma once

#include <functional>

#include "engine/core/behaviour.h"
#include "engine/core/object.h"
#include "fps/damageable.h"

namespace engine {
class Animator;
class NavMeshAgent;
class Transform;
}  // namespace engine

class EnemyDogAI : public engine::Behaviour, public fps::IDamageable {
  public:
    static constexpr const char* kAttackFlag = "isAttack";
    static constexpr const char* kDeadFlag = "isDead";
    static constexpr float kBiteInterval = 3;  ///< seconds of in-range time between bites
    static constexpr float kBiteDamage = 10;
    static constexpr float kRemoveDelay = 5;  ///< seconds a dead dog lies

    // Runtime (found at start).
    engine::Ref<engine::Animator> thisAnimator;
    engine::Ref<engine::NavMeshAgent> thisAgent;
    bool isDead = false;
    engine::Ref<engine::Transform> PlayerTransform;  ///< the object tagged "Player"

    // Designer-set.
    float Health = 60;
    float AttackDistance = 1.8f;  ///< metres: at or below this it halts and bites

    // Runtime.
    float distance = 0;  ///< metres to the player, refreshed each frame (also while dead)
    float attackWait = kBiteInterval;

    /// Scene wiring: runs once, at death (the survival wave's death report).
    std::function<void()> onDeath;

    void Start() override;
    void Update() override;
    /// The player's shot: a dog whose health runs out dies, once.
    void ApplyDamage(float damage) override;

  private:
    void Bite();
};
