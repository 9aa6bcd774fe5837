// The helicopter's attack cycle and patrol, its bursts of bullets, and its
// death with the wreck and the call for a replacement.
#include "game/enemies/enemy_heli_movement_controller.h"

#include "engine/audio/audio_source.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "game/enemies/bullet_effect.h"
#include "game/enemies/enemy_hooks.h"
#include "game/enemies/enemy_pointer.h"
#include "game/enemies/fire_manager.h"

using engine::Log;
using engine::Transform;
using engine::Vector3;

void EnemyHeliMovementController::Start() {
    FireWait = 0;
    AttackNow = true;
    if (!FindPlayer()) Log::Error("ENEMIES: helicopter '{}' finds no object tagged \"Player\"", name());
}

Transform* EnemyHeliMovementController::FindPlayer() {
    if (Transform* player = PlayerObject.get()) return player;
    engine::GameObject* found = engine::GameObject::FindWithTag("Player");
    PlayerObject = found ? &found->transform() : nullptr;
    return PlayerObject.get();
}

void EnemyHeliMovementController::Update() {
    if (isDead) return;
    // A player that is missing at start (or is replaced) is looked for again.
    Transform* player = PlayerObject.get();
    if (!player) player = FindPlayer();
    if (player) playerDistance = engine::math::Distance(player->position(), transform().position());
    if (AttackNow)
        StartFollowPlayer();
    else
        StopFollowPlayer();
}

void EnemyHeliMovementController::TurnToward(const Vector3& target) {
    Transform& self = transform();
    TargetPoint = target - self.position();
    TargetRotation = engine::math::LookRotation(TargetPoint, engine::math::kUp);
    self.SetRotation(engine::math::Slerp(self.rotation(), TargetRotation, engine::Time::deltaTime));
}

void EnemyHeliMovementController::StartFollowPlayer() {
    Transform* player = PlayerObject.get();
    if (!player) return;  // nothing to attack; logged at start
    Transform& self = transform();
    TurnToward(player->position());

    if (playerDistance > ChaseDistanceLimit) {
        self.SetPosition(self.position() + self.forward() * (ChaseSpeed * engine::Time::deltaTime));
        Vector3 p = self.position();
        if (p.y < kMinChaseHeight) {
            p.y = kMinChaseHeight;
            self.SetPosition(p);
        }
        return;
    }

    // FireWait is only cleared at the end of a burst: once it reaches fireDelay the
    // helicopter fires every frame until the burst is complete.
    FireWait += engine::Time::deltaTime;
    if (FireWait < fireDelay) return;
    FireOneShot(*player);
    thisFireCount += 1;
    if (thisFireCount == FireCount) {
        StartSequence(AtackWait(kPatrolAfterBurst, false));
        StartSequence(AtackWait(kAttackAfterBurst, true));
        thisFireCount = 0;
        FireWait = 0;
    }
}

void EnemyHeliMovementController::FireOneShot(Transform& player) {
    if (Guns.empty()) {
        Log::Error("ENEMIES: helicopter '{}' has no guns to fire", name());
        return;
    }
    const int index = engine::Random::Range(0, static_cast<int>(Guns.size()));
    Transform* gun = Guns[static_cast<size_t>(index)].get();
    if (!gun) {
        Log::Error("ENEMIES: gun {} of helicopter '{}' is not set", index, name());
        return;
    }
    engine::GameObject* bullet =
        engine::Instantiate(Bullet, gun->position() + gun->forward() * kMuzzleOffset, gun->rotation());
    gun->LookAt(AimPoint(player));
    if (!bullet) return;  // an empty template is logged by Instantiate

    if (auto* body = bullet->GetComponentInChildren<engine::Rigidbody>())
        body->AddForce(gun->forward() * kBulletSpeed, engine::ForceMode::VelocityChange);
    else
        Log::Error("ENEMIES: the bullet '{}' of helicopter '{}' has no rigid body", bullet->name, name());
    if (auto* effect = bullet->GetComponentInChildren<BulletEffect>()) effect->shooter = &transform();
    if (auto* muzzle = gun->GetComponent<FireManager>()) muzzle->FireMuzzleShow();
    if (auto* source = GetComponent<engine::AudioSource>(); source && fireSound)
        source->PlayOneShot(fireSound);
}

Vector3 EnemyHeliMovementController::AimPoint(const Transform& player) {
    // The player's transform stands at its feet: the guns look at the middle of its body,
    // or a shot aimed from above would meet the ground first.
    if (auto* body = player.gameObject().GetComponent<engine::Collider>(); body && body->isInWorld())
        return body->bounds().center;
    return player.position();
}

void EnemyHeliMovementController::StopFollowPlayer() {
    Transform* points = WayPoints.get();
    const int count = points ? points->childCount() : 0;
    if (count == 0) {
        if (!warnedNoWayPoints_)
            Log::Error("ENEMIES: helicopter '{}' has no way points to patrol; it hovers", name());
        warnedNoWayPoints_ = true;
        return;
    }
    if (pointer < 0 || pointer >= count) pointer = 0;  // the way points were replaced by fewer
    Transform& self = transform();
    WPdistance = engine::math::Distance(points->GetChild(pointer)->position(), self.position());
    if (WPdistance <= kWayPointReach) {
        pointer += 1;
        if (pointer >= count) pointer = 0;
    }
    TurnToward(points->GetChild(pointer)->position());
    self.SetPosition(self.position() + self.forward() * (MoveSpeed * engine::Time::deltaTime));
}

engine::Sequence EnemyHeliMovementController::AtackWait(float wait, bool enable) {
    co_await engine::WaitForSeconds(wait);
    AttackNow = enable;
}

void EnemyHeliMovementController::ApplyDamage(float damage) {
    // A second hit in the frame the hit points ran out must not make a second wreck
    // or ask for a second helicopter: the object only goes at the end of the frame.
    if (isDead) return;
    HP -= damage;
    if (HP <= 0) {
        isDead = true;
        Dead();
    }
}

void EnemyHeliMovementController::Dead() {
    const Vector3 position = transform().position();
    const engine::Quaternion rotation = transform().rotation();
    engine::Destroy(&gameObject());
    if (auto* marker = GetComponent<EnemyPointer>()) marker->DestroyPointer();

    engine::GameObject* wreck = engine::Instantiate(DeadBodyReplacement, position, rotation);
    if (wreck) {
        for (engine::Rigidbody* part : wreck->GetComponentsInChildren<engine::Rigidbody>(true))
            part->AddExplosionForce(kExplosionForce, position, kExplosionRadius, kExplosionLift,
                                    engine::ForceMode::Impulse);
    }
    if (EnemyHooks::heliDestroyed) EnemyHooks::heliDestroyed(*this);
    if (wreck) engine::Destroy(wreck, kWreckSeconds);
}
