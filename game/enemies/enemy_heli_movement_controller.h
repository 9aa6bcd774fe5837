// The enemy helicopter's flight: it attacks (turns to the player, closes in
// above height 30 and fires bursts from its guns), patrols its way points
// between bursts, takes the player's shots, and at the end of its hit points
// leaves a wreck that bursts apart and asks the level for a new helicopter.
//
// Lives on the helicopter's root object; its colliders sit below it.
#pragma once

#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/core/behaviour.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/core/template.h"
#include "fps/damageable.h"
#include "game/level/heli_way_points_receiver.h"

namespace engine {
class Transform;
}

class EnemyHeliMovementController : public engine::Behaviour,
                                    public fps::IDamageable,
                                    public HeliWayPointsReceiver {
  public:
    // Runtime, then designer-set, in the game's order.
    float playerDistance = 0;  ///< metres to the player, refreshed each frame while alive
    float WPdistance = 0;      ///< metres to the current way point while patrolling
    float FireWait = 0;        ///< seconds of attack within range gathered since the last burst
    engine::Ref<engine::Transform> PlayerObject;  ///< the object tagged "Player", found at start
    float HP = 100;                               ///< hit points
    /// Parent whose children are the patrol way points, in child order; the level
    /// set-up replaces it for a helicopter it brings in.
    engine::Ref<engine::Transform> WayPoints;
    std::vector<engine::Ref<engine::Transform>> Guns;  ///< gun muzzles (facing along +Z)
    float ChaseDistanceLimit = 0;                      ///< metres: at or below, it stops closing in and fires
    float ChaseSpeed = 0;                              ///< metres per second while closing in
    float MoveSpeed = 0;                               ///< metres per second while patrolling
    float fireDelay = 0;                               ///< seconds of attack within range before a burst
    float FireCount = 0;                               ///< shots in one burst (a whole number)
    engine::Vector3 TargetPoint{0, 0, 0};              ///< from the helicopter to its current target
    engine::Template Bullet;                           ///< the bullet: a rigid body and a BulletEffect
    engine::Template DeadBodyReplacement;              ///< the wreck: parts with rigid bodies
    engine::Quaternion TargetRotation{1, 0, 0, 0};     ///< the rotation that faces TargetPoint
    int pointer = 0;                                   ///< index of the current way point
    float thisFireCount = 0;                           ///< shots fired in the current burst
    bool isDead = false;
    bool AttackNow = false;  ///< true while attacking, false while patrolling

    // Scene wiring beyond the game's fields.
    /// Played on the helicopter's audio source at each shot; null: silent guns.
    engine::AudioClipHandle fireSound;

    static constexpr float kMinChaseHeight = 30;    ///< metres: the lowest it closes in at
    static constexpr float kWayPointReach = 10;     ///< metres: a way point this close is passed
    static constexpr float kMuzzleOffset = 2;       ///< metres ahead of the gun a bullet starts
    static constexpr float kBulletSpeed = 250;      ///< metres per second
    static constexpr float kPatrolAfterBurst = 3;   ///< seconds from a burst's end to patrol
    static constexpr float kAttackAfterBurst = 15;  ///< seconds from a burst's end to the next attack
    static constexpr float kWreckSeconds = 5;
    static constexpr float kExplosionForce = 150;  ///< N·s at the centre, falling to 0 at the radius
    static constexpr float kExplosionRadius = 50;  ///< metres
    static constexpr float kExplosionLift = 1;     ///< metres the blast's centre is taken below it

    /// Starts attacking and finds the player.
    void Start() override;
    /// The attack or the patrol step, unless dead.
    void Update() override;

    /// Takes `damage` hit points; the hit that uses them up runs the death step.
    /// Hits after that (the same frame, before the object goes) do nothing.
    void ApplyDamage(float damage) override;
    /// The death step: the helicopter goes at the end of the frame, the wreck
    /// takes its place and is blown apart, the level is asked for a new
    /// helicopter, and the wreck goes 5 seconds later.
    void Dead();
    /// Sets AttackNow to `enable` after `wait` seconds of game time.
    engine::Sequence AtackWait(float wait, bool enable);
    /// The attack step: turn to the player, close in or fire.
    void StartFollowPlayer();
    /// The patrol step: along the way points.
    void StopFollowPlayer();

    /// The level set-up hands a new helicopter its way points here.
    void SetWayPoints(engine::Transform* wayPoints) override { WayPoints = wayPoints; }

  private:
    /// Turns smoothly toward `target` (by the frame's time as the fraction).
    void TurnToward(const engine::Vector3& target);
    void FireOneShot(engine::Transform& player);
    /// Where the guns look: the middle of the player's body.
    static engine::Vector3 AimPoint(const engine::Transform& player);
    engine::Transform* FindPlayer();

    bool warnedNoWayPoints_ = false;
};
