// The enemy vehicle: drives a loop of way points, steering gradually, takes the
// player's shots, and at the end of its hit points leaves a wreck 2 metres above
// its place that bursts apart and is gone 5 seconds later. It hunts: a player
// within its hunting distance draws it along the loop, the shorter way round,
// to the way point nearest the player, where it waits while its turret
// (EnemyCarTurret) fires. It does not count as a kill and is not replaced.
//
// Lives on the vehicle's root object; its colliders sit on it and below it.
#pragma once

#include "engine/core/behaviour.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/core/template.h"
#include "fps/damageable.h"

namespace engine {
class Transform;
}

class EnemyCarMovementController : public engine::Behaviour, public fps::IDamageable {
  public:
    // Runtime and designer-set, in the game's order.
    float WPdistance = 0;  ///< metres to the current way point
    /// Parent whose children are the way points, visited in child order and then
    /// from the first again; optional (unset: it drives on toward its last target).
    engine::Ref<engine::Transform> WayPoints;
    float HP = 0;                                   ///< hit points (0: the first hit destroys it)
    float MoveSpeed = 0;                            ///< metres per second
    engine::Template DeadBodyReplacement;           ///< the wreck: parts with rigid bodies
    engine::Vector3 TargetPoint{0, 0, 0};           ///< from the vehicle to its current way point
    engine::Quaternion TargetRotation{1, 0, 0, 0};  ///< the rotation that faces TargetPoint
    int pointer = 0;                                ///< index of the current way point
    bool isDead = false;
    float HuntDistance = 0;  ///< metres: a player this close to the vehicle is hunted (0: never)
    engine::Ref<engine::Transform> PlayerObject;  ///< the object tagged "Player", found when needed
    bool hunting = false;                         ///< the player is within HuntDistance

    static constexpr float kWayPointReach = 5;  ///< metres: a way point this close is passed
    static constexpr float kWreckLift = 2;      ///< metres above the vehicle the wreck appears
    static constexpr float kWreckSeconds = 5;
    static constexpr float kExplosionForce = 50;   ///< N·s at the centre, falling to 0 at the radius
    static constexpr float kExplosionRadius = 20;  ///< metres
    static constexpr float kExplosionLift = 1;     ///< metres the blast's centre is taken below it

    /// Drives, unless dead.
    void Update() override;
    /// Takes `damage` hit points; the hit that uses them up runs the death step.
    /// Hits after that (the same frame, before the object goes) do nothing.
    void ApplyDamage(float damage) override;
    /// The death step: the vehicle goes at the end of the frame, the wreck takes its
    /// place raised by 2 metres and is blown apart, and goes 5 seconds later.
    void Dead();
    /// The per-frame driving step.
    void MoveOnWayPoints();

  private:
    /// The way point after `reached` on the way to the one nearest the player (the
    /// same one when it is that one).
    int HuntStep(const engine::Transform& points, int reached, const engine::Vector3& player) const;
    engine::Transform* FindPlayer();
    bool warnedEmptyWayPoints_ = false;
};
