// Driving the vehicle round its way points, and its death with the wreck.
#include "game/enemies/enemy_car_movement_controller.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/physics/rigidbody.h"
#include "game/enemies/enemy_pointer.h"

using engine::Transform;
using engine::Vector3;

void EnemyCarMovementController::Update() {
    if (!isDead) MoveOnWayPoints();
}

void EnemyCarMovementController::MoveOnWayPoints() {
    Transform& self = transform();
    if (Transform* points = WayPoints.get()) {
        const int count = points->childCount();
        if (count > 0) {
            if (pointer < 0 || pointer >= count) pointer = 0;  // the way points were replaced by fewer
            WPdistance = engine::math::Distance(points->GetChild(pointer)->position(), self.position());
            if (WPdistance <= kWayPointReach) {
                pointer += 1;
                if (pointer >= count) pointer = 0;
            }
            TargetPoint = points->GetChild(pointer)->position() - self.position();
        } else if (!warnedEmptyWayPoints_) {
            warnedEmptyWayPoints_ = true;
            engine::Log::Error("ENEMIES: the way points of vehicle '{}' have no children", name());
        }
    }
    TargetRotation = engine::math::LookRotation(TargetPoint, engine::math::kUp);
    self.SetRotation(engine::math::Slerp(self.rotation(), TargetRotation, engine::Time::deltaTime));
    self.SetPosition(self.position() + self.forward() * (MoveSpeed * engine::Time::deltaTime));
}

void EnemyCarMovementController::ApplyDamage(float damage) {
    // A second hit in the frame the hit points ran out must not make a second wreck:
    // the object only goes at the end of the frame.
    if (isDead) return;
    HP -= damage;
    if (HP <= 0) {
        isDead = true;
        Dead();
    }
}

void EnemyCarMovementController::Dead() {
    const Vector3 position = transform().position();
    const engine::Quaternion rotation = transform().rotation();
    engine::Destroy(&gameObject());
    if (auto* marker = GetComponent<EnemyPointer>()) marker->DestroyPointer();

    engine::GameObject* wreck =
        engine::Instantiate(DeadBodyReplacement, position + Vector3{0, kWreckLift, 0}, rotation);
    if (!wreck) return;  // an empty template is logged by Instantiate
    for (engine::Rigidbody* part : wreck->GetComponentsInChildren<engine::Rigidbody>(true))
        part->AddExplosionForce(kExplosionForce, position, kExplosionRadius, kExplosionLift,
                                engine::ForceMode::Impulse);
    engine::Destroy(wreck, kWreckSeconds);
}
