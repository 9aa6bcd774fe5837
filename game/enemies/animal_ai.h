// The older wild-animal behaviour, which decides by its distance to the player
// instead of trigger volumes: within 20 metres a peaceful animal runs, an
// attacking one chases, and within `minDistanceToPlayer` it bites. It keeps
// its own hurt and dead flags (AnimalDamage works with AnimalAiCollider, not
// with this one). The distance is measured each physics step.
#pragma once

#include <string>

#include "engine/core/behaviour.h"
#include "engine/core/object.h"
#include "engine/physics/raycast_hit.h"

namespace engine {
class GameObject;
class NavMeshAgent;
}  // namespace engine

class AnimalClips;

class AnimalAi : public engine::Behaviour {
  public:
    // In the game's order.
    engine::Ref<AnimalClips> anim;
    std::string idleAnim = "idle", runAnim = "run", attack1Anim = "attack1", attack2Anim = "bite";
    float distanceToPlayer = 0;     ///< metres, measured each physics step
    float minDistanceToPlayer = 2;  ///< biting range, metres
    bool AttackAbleAnimal = false;
    bool hitted = false;
    engine::Ref<engine::GameObject> player;
    engine::Ref<engine::NavMeshAgent> agent;
    float attackRate = 3;
    float nextAttack = 0;
    bool animalDie = false;
    float distanceToDestination = 5;  ///< kept for the scene; no step uses it
    engine::RaycastHit hit;

    static constexpr float kNoticeDistance = 20;  ///< metres
    static constexpr float kRunSpeed = 2;         ///< metres per second, running freely and chasing
    static constexpr float kBiteDamage = 3;

    void Start() override;
    void FixedUpdate() override;
    /// One bite attempt (at most one per `attackRate`, counted from the clock).
    void AnimalAttack();

    int biteCount() const { return bites_; }

  private:
    void Chase();
    int bites_ = 0;
};
