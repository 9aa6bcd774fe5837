// The vehicle gunner's sight, aim and bursts.
#include "game/enemies/enemy_car_turret.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/audio_source.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/physics/raycast_hit.h"
#include "engine/physics/rigidbody.h"
#include "fps/fps_layers.h"
#include "game/enemies/bullet_effect.h"
#include "game/enemies/enemy_car_movement_controller.h"
#include "game/enemies/fire_manager.h"

using engine::Transform;
using engine::Vector3;

engine::Transform* EnemyCarTurret::FindPlayer() {
    if (Transform* player = PlayerObject.get()) return player;
    engine::GameObject* found = engine::GameObject::FindWithTag("Player");
    PlayerObject = found ? &found->transform() : nullptr;
    return PlayerObject.get();
}

// Aims at the middle of the player's collider; the transform's position serves only when there is
// no collider in the world.
Vector3 EnemyCarTurret::AimPoint(const Transform& player) {
    if (auto* body = player.gameObject().GetComponent<engine::Collider>(); body && body->isInWorld())
        return body->bounds().center;
    return player.position();
}

// Measures sight and turns the turret first, so both go on through a pause; then a pause, a burst
// under way or the taking of aim decides whether to fire. At most one shot leaves per frame.
void EnemyCarTurret::Update() {
    if (auto* drive = GetComponent<EnemyCarMovementController>(); drive && drive->isDead) return;
    Transform* gun = Gun.get();
    Transform* player = FindPlayer();
    // Without a gun or a player the timers stand still too, and a burst keeps its count.
    if (!gun || !player) return;
    const float dt = engine::Time::deltaTime;
    const Vector3 aim = AimPoint(*player);
    playerDistance = engine::math::Distance(aim, gun->position());
    // The ray is cast only when the player is within range.
    playerInSight = playerDistance <= FireDistance && ClearLine(gun->position(), aim);
    if (playerDistance <= FireDistance) TurnTurret(aim);

    sinceShot_ += dt;
    if (pauseLeft > 0) {
        pauseLeft -= dt;
        return;
    }
    if (shotsFired > 0) {  // a burst under way goes on to its end while the player is in sight
        if (!playerInSight) {
            shotsFired = 0;
            pauseLeft = BurstPause;
            return;
        }
        // ShotGap is a least time, since sinceShot_ restarts from 0 at each shot: a gap of 0.1
        // seconds with frames of 0.04 gives a shot every 0.12.
        if (sinceShot_ < ShotGap) return;
        FireOneShot(aim);
        if (shotsFired >= FireCount) {
            shotsFired = 0;
            // Aim is taken anew after a full burst, so the next one comes no sooner than
            // BurstPause plus fireDelay.
            FireWait = 0;
            pauseLeft = BurstPause;
        }
        return;
    }
    if (!playerInSight) {
        FireWait = 0;  // the gunner takes aim again when the player shows
        return;
    }
    FireWait += dt;
    if (FireWait >= fireDelay) FireOneShot(aim);
}

// Turns about the vertical only, by no more than TurnSpeed degrees a second.
void EnemyCarTurret::TurnTurret(const Vector3& point) {
    Transform* turret = Turret.get();
    if (!turret) return;
    Vector3 flat = point - turret->position();
    flat.y = 0;
    // A point straight above or below gives no heading to turn to.
    if (glm::length(flat) < 0.01f) return;
    const engine::Quaternion want = engine::math::LookRotation(flat, engine::math::kUp);
    const engine::Quaternion now = turret->rotation();
    // A quaternion and its negative are the same rotation, so the sign is dropped to measure the
    // shorter way; the clamp keeps rounding from pushing acos out of its range.
    const float cosHalf = std::clamp(std::fabs(glm::dot(now, want)), 0.0f, 1.0f);
    const float apart = 2 * std::acos(cosHalf) * 57.29578f;  // degrees between the two
    const float step = TurnSpeed * engine::Time::deltaTime;
    // With 90 degrees to go, 60 degrees a second and a frame of 0.02 seconds, the step is 1.2
    // degrees, a share of 0.013. The last step lands exactly, which also avoids dividing by an
    // angle of 0.
    turret->SetRotation(apart <= step ? want : engine::math::Slerp(now, want, step / apart));
}

// True only if the first thing the ray meets belongs to the player; meeting nothing counts as no
// sight.
bool EnemyCarTurret::ClearLine(const Vector3& from, const Vector3& to) const {
    const Vector3 d = to - from;
    const float length = glm::length(d);
    if (length < 0.01f) return true;
    engine::RaycastHit hit;
    // The vehicle and the soldiers are on the enemy layer, which this sight passes through.
    if (!engine::Physics::Raycast(from, d / length, hit, length + 1, fps::FpsLayers::kEnemySightMask,
                                  engine::QueryTriggerInteraction::Ignore))
        return false;
    // The collider hit may sit below the tagged object, so the tag is looked for up through the
    // parents.
    for (Transform* t = hit.transform; t; t = t->parent())
        if (t->gameObject().CompareTag("Player")) return true;
    return false;
}

void EnemyCarTurret::FireOneShot(const Vector3& aim) {
    Transform* gun = Gun.get();
    if (!gun) return;
    // Counted before the bullet is made, so an empty template still uses up the burst at its usual
    // pace.
    sinceShot_ = 0;
    ++shotsFired;
    // The gun looks at the player, then off by a little, as a gunner on a moving vehicle misses.
    gun->LookAt(aim);
    const float yaw = engine::Random::Range(-SpreadDegrees, SpreadDegrees);
    const float pitch = engine::Random::Range(-SpreadDegrees, SpreadDegrees);
    // The error is applied in the gun's own axes and to the bullet alone; the gun stays on the aim
    // point.
    const engine::Quaternion rotation = gun->rotation() * engine::math::Euler(pitch, yaw, 0);
    const Vector3 forward = rotation * Vector3{0, 0, 1};
    engine::GameObject* bullet =
        engine::Instantiate(Bullet, gun->position() + forward * kMuzzleOffset, rotation);
    if (!bullet) return;  // an empty template is logged by Instantiate
    if (auto* body = bullet->GetComponentInChildren<engine::Rigidbody>())
        body->AddForce(forward * kBulletSpeed, engine::ForceMode::VelocityChange);
    else
        engine::Log::Error("ENEMIES: the bullet '{}' of vehicle '{}' has no rigid body", bullet->name,
                           name());
    // The hit arrow will point to the vehicle, not to its gun.
    if (auto* effect = bullet->GetComponentInChildren<BulletEffect>()) effect->shooter = &transform();
    if (auto* muzzle = gun->GetComponent<FireManager>()) muzzle->FireMuzzleShow();
    if (auto* source = GetComponent<engine::AudioSource>(); source && fireSound)
        source->PlayOneShot(fireSound);
}
