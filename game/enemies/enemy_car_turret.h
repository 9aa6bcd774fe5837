// The enemy vehicle's gun: the turret on the vehicle's roof turns toward the
// player it can see within range and fires bursts of bullets at it; each
// bullet that meets the player hurts it through the player's damage entry and
// shows the hit arrow toward the vehicle. Between bursts the gunner waits.
//
// Lives on the vehicle's root object beside its driving controller.
#pragma once

#include "engine/audio/audio_clip.h"
#include "engine/core/behaviour.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/core/template.h"

namespace engine {
class Transform;
}

class EnemyCarTurret : public engine::Behaviour {
  public:
    // Designer-set.
    engine::Ref<engine::Transform> Turret;  ///< turns about the vertical toward the player
    engine::Ref<engine::Transform> Gun;     ///< the muzzle (facing along +Z), a child of the turret
    engine::Template Bullet;                ///< the bullet: a rigid body and a BulletEffect
    float FireDistance = 70;                ///< metres: a player this close and in sight is fired at
    float fireDelay = 1.5f;                 ///< seconds of the player in sight before a burst
    int FireCount = 4;                      ///< shots in one burst
    float ShotGap = 0.15f;                  ///< seconds between the shots of a burst
    float BurstPause = 4;                   ///< seconds from a burst's end to the next wait
    float SpreadDegrees = 2;                ///< each shot leaves within this angle of the aim line
    float TurnSpeed = 120;                  ///< degrees per second the turret turns
    /// Played on the vehicle's audio source at each shot; null: a silent gun.
    engine::AudioClipHandle fireSound;

    // Runtime.
    engine::Ref<engine::Transform> PlayerObject;  ///< the object tagged "Player", found when needed
    float playerDistance = 0;                     ///< metres from the muzzle to the player
    bool playerInSight = false;                   ///< a clear line from the muzzle to the player
    float FireWait = 0;                           ///< seconds of sight gathered toward the next burst
    int shotsFired = 0;                           ///< shots of the current burst
    float pauseLeft = 0;                          ///< seconds left of the wait after a burst

    static constexpr float kMuzzleOffset = 2.5f;  ///< metres ahead of the muzzle a bullet starts
    static constexpr float kBulletSpeed = 250;    ///< metres per second

    void Update() override;

  private:
    engine::Transform* FindPlayer();
    /// Turns the turret toward `point` by at most the frame's share of TurnSpeed.
    void TurnTurret(const engine::Vector3& point);
    bool ClearLine(const engine::Vector3& from, const engine::Vector3& to) const;
    void FireOneShot(const engine::Vector3& aim);
    /// Where the gun aims: the middle of the player's body.
    static engine::Vector3 AimPoint(const engine::Transform& player);
    float sinceShot_ = 0;
};
