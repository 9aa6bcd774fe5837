// An enemy soldier's mind: it patrols its way points (or wanders about its post
// on the navigation mesh), notices the player by sight (a view cone and a clear
// line of sight) or by the sound of the player's shots or a hit, chases along
// the navigation mesh, keeps its distance or takes cover, and fires bursts at
// the player with a spread that widens with range. The body's hit points and
// death are CharacterDamage's; this component stops when the body dies.
#pragma once

#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/core/behaviour.h"
#include "engine/core/math.h"
#include "engine/core/object.h"

namespace engine {
class NavMeshAgent;
class Transform;
}  // namespace engine

namespace fps {

class CharacterDamage;
class FPSPlayer;

enum class SoldierState {
    Patrol,  ///< walking its round, unaware
    Chase,   ///< hunting the player (seen, heard or hit), running to where it was last known
    Attack,  ///< the player in sight and in range: standing and firing
    Cover,   ///< running to (or waiting in) a place out of the player's sight
    Dead,
};

class SoldierAI : public engine::Behaviour {
  public:
    // Designer-set.
    std::vector<engine::Ref<engine::Transform>>
        wayPoints;             ///< the patrol round; empty: wander about the start
    float wanderRadius = 10;   ///< metres about the start point a soldier without way points wanders
    float waitAtWayPoint = 2;  ///< seconds it stands at each way point
    float patrolSpeed = 1.6f;  ///< metres per second
    float chaseSpeed = 4.2f;
    float viewDistance = 45;     ///< metres it can see
    float viewAngle = 140;       ///< full width of the view cone, degrees
    float nearSense = 2.5f;      ///< metres within which it notices the player whatever way it looks
    float eyeHeight = 1.6f;      ///< metres above its feet
    float targetHeight = 1.2f;   ///< metres above the player's feet it looks and aims at
    float sightInterval = 0.2f;  ///< seconds between two looks
    float reactionTime = 0.5f;   ///< seconds from noticing the player to the first shot
    float memoryTime = 6;        ///< seconds it hunts the last known place after losing sight
    float hearingRadius = 35;    ///< metres within which it hears the player's shots
    float attackRange = 30;      ///< it fires at a player seen this close
    float keepDistance = 6;      ///< it backs away from a player closer than this
    float turnSpeed = 360;       ///< degrees per second it turns to face the player while firing
    float damage = 6;            ///< hit points per bullet that hits
    float fireRate = 0.15f;      ///< seconds between the shots of a burst
    int burstLength = 4;
    float burstPause = 1;              ///< seconds between bursts
    float spreadBase = 1.5f;           ///< degrees of spread at point blank
    float spreadPerMetre = 0.15f;      ///< degrees of spread added per metre of range
    int magazine = 24;                 ///< shots before it reloads
    float reloadTime = 2.5f;           ///< seconds; it looks for cover meanwhile
    float coverHealthFraction = 0.4f;  ///< it takes cover once below this share of its starting hit points
    float coverTime = 4;               ///< seconds it stays in cover
    float coverSearchRadius = 10;      ///< metres it looks about for cover
    float repathDistance = 1;          ///< metres the target must move before the path is worked out again
    engine::Ref<engine::Transform> target;  ///< the player's body; found by the "Player" tag when unset
    engine::AudioClipHandle fireSound;      ///< played on the soldier's audio source at each shot

    // Runtime.
    SoldierState state = SoldierState::Patrol;
    bool canSeeTarget = false;
    engine::Vector3 lastKnownPosition{0, 0, 0};
    int wayPointIndex = 0;
    int shotsFired = 0;
    int roundsLeft = 0;
    bool reloading = false;

    /// The body was hurt (by `attacker`, or null): the soldier turns on the attacker.
    void OnDamaged(engine::Transform* attacker);
    /// The body died: the soldier stops for good.
    void OnDeath();
    /// Makes the soldier hunt the player from `where` (also what hearing does).
    void Alert(const engine::Vector3& where);
    /// A shot of the player at `where`: soldiers within their hearing radius turn on it.
    static void HearShot(const engine::Vector3& where);

    /// The soldier's eye in the world.
    engine::Vector3 EyePosition() const;
    /// True when the player is in the view cone (or within nearSense) and nothing
    /// blocks the line from the eye to the player (one ray cast).
    bool LooksAtTarget();

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;
    void Update() override;

  private:
    void Patrol(float dt);
    void Chase();
    void Attack(float dt);
    void TakeCover();
    bool FindCover(engine::Vector3& cover);
    void ShootAtTarget();
    void MoveTo(const engine::Vector3& point, float speed);
    void FaceTarget(float dt);
    void FindTarget();
    engine::Vector3 TargetPoint() const;

    engine::Ref<engine::NavMeshAgent> agent_;
    engine::Ref<CharacterDamage> body_;
    engine::Ref<FPSPlayer> targetPlayer_;  ///< the player component on the target, if it has one
    engine::Vector3 home_{0, 0, 0};
    engine::Vector3 moveTarget_{0, 0, 0};
    bool hasMoveTarget_ = false;
    float startHitPoints_ = 0;
    double nextLook_ = 0;
    double lastSeen_ = -1e9;
    double noticedAt_ = 0;
    double nextShot_ = 0;
    double waitUntil_ = 0;
    double coverUntil_ = 0;
    double reloadDone_ = 0;
    double nextTargetSearch_ = 0;
    int burstShots_ = 0;
    bool tookCover_ = false;
    bool waiting_ = false;
    int registry_ = -1;  ///< position in the list of awake soldiers that hear shots
};

}  // namespace fps
