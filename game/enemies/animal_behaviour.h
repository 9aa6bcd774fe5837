// What every wild animal does, whichever way it senses the player: a peaceful
// animal grazes until the player is near, then turns its back on them and
// runs off, turning away from fences and walls marked "NoHitMark"; an
// attacking one chases the player on the navigation mesh and bites within
// reach. A hurt attacker chases the player; a hurt grazer runs. A dead animal
// stands still (AnimalDamage plays its death and sets the flags here).
//
// The two senses are the subclasses: AnimalAiCollider (trigger volumes with a
// PlayerDetection each) and AnimalAi (the distance to the player). Each tells
// Behave, once per physics step, whether the player is near and within reach.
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

class AnimalBehaviour : public engine::Behaviour {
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

    // Designer-set, beyond the game's fields.
    float chaseSpeed = 2;    ///< metres per second of the agent chasing the player
    float fleeSpeed = 4;     ///< metres per second of a peaceful animal running freely
    float lookAhead = 1000;  ///< metres the look-ahead ray reaches for a "NoHitMark" obstacle
    float turnDegrees = 2;   ///< degrees it turns per physics step while an obstacle is ahead
    float calmSeconds = 5;   ///< seconds a grazer runs on after the player was last near
    /// Seconds a turn away from an obstacle lasts at least, once begun: it keeps its
    /// side and does not stop and start again while the fence slides past.
    float minTurnSeconds = 0.4f;

    static constexpr float kBlockedTurnDegrees = 6;  ///< per physics step, pressed against an obstacle
    /// A turn ends when the way ahead is clear this much further than `lookAhead`.
    static constexpr float kClearMargin = 1.25f;
    /// Pushed back by the navigation mesh by more than this share of a step: pressed
    /// against an obstacle (a run along a fence at under about 10 degrees is not).
    static constexpr float kPushedShare = 0.18f;
    /// Degrees to each side of its way that a starting turn looks for more room.
    static constexpr float kSideLookDegrees = 50;

    static constexpr const char* kPlayerName = "FPS Player";
    static constexpr const char* kObstacleTag = "NoHitMark";

    void Start() override;
    /// One bite attempt: lands when the game clock is past `nextAttack` and the animal
    /// lives; the next may land `attackRate` seconds after this one, however long
    /// the player was out of reach before.
    void AnimalAttack();
    /// Runs along its facing at `speed`. An obstacle ahead (or one it is pressed
    /// against) starts a turn to one side, kept for at least `minTurnSeconds` and
    /// until the way ahead is clear.
    void RunFreely(float speed);
    /// Bites that landed so far.
    int biteCount() const { return bites_; }
    /// Physics steps it spent turning at obstacles so far.
    int turnCount() const { return turns_; }
    /// Turns at obstacles begun so far (one per fence met, however long it takes).
    int turnsBegun() const { return turnsBegun_; }
    /// Whether it is turning away from an obstacle now.
    bool turning() const { return turning_; }

  protected:
    /// One physics step: `near` says the player is close enough to be noticed,
    /// `inReach` that they are close enough to be bitten.
    void Behave(bool near, bool inReach);

  private:
    enum class State { Idle, Chasing, Biting, Running };
    void Say(State state);
    void Chase();
    void StopAgent();
    void Graze(bool near);
    bool ObstacleAlong(const engine::Vector3& direction, float distance, engine::RaycastHit& found);
    bool ObstacleAhead(float distance);
    float OpenerSide();
    void BeginTurn(float side);
    State state_ = State::Idle;
    bool turning_ = false;
    float turnSide_ = 1;  ///< +1 or −1: which way the current turn goes
    double turnSince_ = 0;
    bool wasRunning_ = false;
    double frightenedUntil_ = -1;
    bool ranLastStep_ = false;
    engine::Vector3 lastRunTo_{0, 0, 0};
    int bites_ = 0;
    int turns_ = 0;
    int turnsBegun_ = 0;
};
