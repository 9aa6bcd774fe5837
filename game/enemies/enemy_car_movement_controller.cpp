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

// The player found is kept; while there is none, each call searches by tag again.
engine::Transform* EnemyCarMovementController::FindPlayer() {
    if (Transform* player = PlayerObject.get()) return player;
    engine::GameObject* found = engine::GameObject::FindWithTag("Player");
    PlayerObject = found ? &found->transform() : nullptr;
    return PlayerObject.get();
}

// Gives one step along the loop, never a jump to the nearest way point. `reached` must be a valid
// index, which MoveOnWayPoints sees to; of two equally near way points the lower index wins.
int EnemyCarMovementController::HuntStep(const Transform& points, int reached, const Vector3& player) const {
    const int count = points.childCount();
    int nearest = 0;
    float best = 1e30f;
    for (int i = 0; i < count; ++i) {
        const float d = engine::math::Distance(points.GetChild(i)->position(), player);
        if (d < best) {
            best = d;
            nearest = i;
        }
    }
    if (nearest == reached) return reached;
    // With 8 way points and 6 reached, nearest 1 is 3 steps ahead and 5 back, so the next is 7;
    // nearest 4 is 6 ahead and 2 back, so the next is 5. A tie goes forward.
    const int ahead = (nearest - reached + count) % count;  // steps forward round the loop
    return ahead <= count - ahead ? (reached + 1) % count : (reached - 1 + count) % count;
}

void EnemyCarMovementController::MoveOnWayPoints() {
    Transform& self = transform();
    Transform* player = HuntDistance > 0 ? FindPlayer() : nullptr;
    hunting = player && engine::math::Distance(player->position(), self.position()) <= HuntDistance;
    bool holding = false;  // at the way point nearest the hunted player: it waits there
    if (Transform* points = WayPoints.get()) {
        const int count = points->childCount();
        if (count > 0) {
            if (pointer < 0 || pointer >= count) pointer = 0;  // the way points were replaced by fewer
            WPdistance = engine::math::Distance(points->GetChild(pointer)->position(), self.position());
            // The pointer moves on only at arrival, so a hunt that starts halfway between two way
            // points takes effect once the current one is reached.
            if (WPdistance <= kWayPointReach) {
                const int next = hunting ? HuntStep(*points, pointer, player->position()) : pointer + 1;
                holding = hunting && next == pointer;
                pointer = next >= count ? 0 : next;
            }
            // An offset, not a place, worked out afresh as the vehicle moves. Without way points
            // the last one stays, and so does the heading.
            if (!holding) TargetPoint = points->GetChild(pointer)->position() - self.position();
        } else if (!warnedEmptyWayPoints_) {
            warnedEmptyWayPoints_ = true;
            engine::Log::Error("ENEMIES: the way points of vehicle '{}' have no children", name());
        }
    }
    // Waiting skips both turning and moving. The choice is made again next frame, so the vehicle
    // sets off once another way point is nearest or the hunt ends.
    if (holding) return;
    TargetRotation = engine::math::LookRotation(TargetPoint, engine::math::kUp);
    // Turns by a share of the angle still left, 2% in a frame of 0.02 seconds, so the turn eases
    // out. The move below follows the nose rather than the target, which makes the vehicle drive
    // in curves.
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
    // The place is kept for both the wreck and the blast: the blast starts where the vehicle
    // stood, below the raised wreck, and so throws the parts upward.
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
