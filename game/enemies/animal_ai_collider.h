// A wild animal's behaviour, driven by the trigger volumes round it (each with a
// PlayerDetection): a peaceful animal grazes until the player comes near, then
// runs off, turning away from fences and walls marked "NoHitMark"; an attacking
// one chases the player on the navigation mesh and bites inside its biting
// volume. A hurt attacker chases the player; a hurt grazer runs. A dead animal
// stands still (AnimalDamage plays its death).
//
// Lives on the animal's root, with its NavMeshAgent, AnimalClips and AnimalDamage.
#pragma once

#include <string>

#include "engine/core/behaviour.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/physics/raycast_hit.h"

namespace engine {
class GameObject;
class NavMeshAgent;
}  // namespace engine

class AnimalClips;

class AnimalAiCollider : public engine::Behaviour {
  public:
    // Runtime and designer-set, in the game's order.
    engine::Ref<AnimalClips> anim;  ///< found at start
    bool once = false;              ///< set by the first bite
    float damagePower = 5;          ///< damage of one bite to the player
    std::string idleAnim = "idle", runAnim = "run", attack1Anim = "attack1", attack2Anim = "bite";
    bool AttackAbleAnimal = false;            ///< true: it chases and bites; false: it runs off
    bool hitted = false;                      ///< set by AnimalDamage: the animal has been hurt
    engine::Ref<engine::GameObject> player;   ///< the object named "FPS Player", found at start
    engine::Ref<engine::NavMeshAgent> agent;  ///< found at start
    float attackRate = 3;                     ///< seconds between two bites
    float nextAttack = 3;                     ///< game-clock time after which the next bite may land
    bool animalDie = false;                   ///< set by AnimalDamage
    float distanceToDestination = 5;          ///< kept for the scene; no step uses it
    engine::RaycastHit hit;                   ///< what the look-ahead ray met last
    bool follow = false;                      ///< set by PlayerDetection: the player is in one of its volumes
    bool attack = false;                      ///< set by PlayerDetection: the player is in its biting volume

    // Designer-set, beyond the game's fields.
    float chaseSpeed = 2;    ///< metres per second of the agent chasing the player
    float fleeSpeed = 4;     ///< metres per second of a peaceful animal running freely
    float lookAhead = 1000;  ///< metres the look-ahead ray reaches for a "NoHitMark" obstacle
    float turnDegrees = 2;   ///< degrees it turns per physics step while an obstacle is ahead
    float calmSeconds = 5;   ///< seconds a grazer runs on after the player left its volumes

    static constexpr float kBlockedTurnDegrees = 6;  ///< per physics step, pressed against an obstacle

    static constexpr const char* kPlayerName = "FPS Player";
    static constexpr const char* kObstacleTag = "NoHitMark";

    void Start() override;
    void FixedUpdate() override;
    /// One bite attempt: lands when the game clock is past `nextAttack` and the animal
    /// lives; the next may land `attackRate` seconds after this one, however long
    /// the player was out of reach before.
    void AnimalAttack();
    /// Runs along its facing at `speed`, turning while a "NoHitMark" obstacle is ahead.
    void RunFreely(float speed);
    /// Bites that landed so far.
    int biteCount() const { return bites_; }
    /// Times it turned at an obstacle so far.
    int turnCount() const { return turns_; }

  private:
    enum class State { Idle, Chasing, Biting, Running };
    void Say(State state);
    void Chase();
    void StopAgent();
    State state_ = State::Idle;
    bool turning_ = false;
    bool wasFollowing_ = false;
    double frightenedUntil_ = -1;
    bool ranLastStep_ = false;
    engine::Vector3 lastRunFrom_{0, 0, 0};
    int bites_ = 0;
    int turns_ = 0;
};
