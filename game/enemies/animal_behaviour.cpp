// The animal's physics step: chase, bite, run off or graze, and the look-ahead
// ray and the committed turn that keep a running animal off fences and walls.
#include "game/enemies/animal_behaviour.h"

#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/nav/nav_mesh_agent.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "fps/fps_player.h"
#include "game/enemies/animal_clips.h"
#include "game/enemies/animal_layers.h"

using engine::Vector3;

namespace {

// +1 when turning the way the game's positive yaw goes brings `forward` round
// towards `away` (a direction off the obstacle), −1 the other way, 0 when
// `away` is straight ahead or behind.
float SideTowards(const Vector3& forward, const Vector3& away) {
    const float cross = forward.z * away.x - forward.x * away.z;
    if (std::abs(cross) < 1e-4f) return 0;
    return cross > 0 ? 1.0f : -1.0f;
}

}  // namespace

void AnimalBehaviour::Start() {
    anim = GetComponent<AnimalClips>();
    agent = GetComponent<engine::NavMeshAgent>();
    player = engine::GameObject::Find(kPlayerName);
    if (!player.get()) engine::Log::Warning("ENEMIES: the animal '{}' found no '{}'", name(), kPlayerName);
}

void AnimalBehaviour::StopAgent() {
    if (engine::NavMeshAgent* a = agent.get(); a && a->isOnNavMesh()) a->isStopped = true;
}

void AnimalBehaviour::Say(State state) {
    // One line per change of what it does, not per physics step.
    if (state == state_) return;
    state_ = state;
    switch (state) {
        case State::Chasing:
            engine::Log::Info("ANIMALS: '{}' chases the player", name());
            break;
        case State::Biting:
            engine::Log::Info("ANIMALS: '{}' is in biting range", name());
            break;
        case State::Running:
            engine::Log::Info("ANIMALS: '{}' runs off", name());
            break;
        case State::Idle:
            break;
    }
}

void AnimalBehaviour::Chase() {
    Say(State::Chasing);
    engine::NavMeshAgent* a = agent.get();
    engine::GameObject* p = player.get();
    if (a && a->isOnNavMesh() && p) {
        a->isStopped = false;
        a->speed = chaseSpeed;
        a->SetDestination(p->transform().position());
    }
    if (AnimalClips* clips = anim.get()) clips->Play(runAnim);
}

void AnimalBehaviour::Behave(bool near, bool inReach) {
    if (animalDie) {
        StopAgent();
        return;
    }
    // A hurt grazer runs as if the player were upon it; a hurt attacker comes for the player.
    if (hitted && AttackAbleAnimal && !inReach) Chase();
    if (!AttackAbleAnimal) {
        Graze(near);
        return;
    }
    if (near && !inReach) {
        Chase();
    } else if (near && inReach) {
        StopAgent();
        Say(State::Biting);
        AnimalAttack();
    } else if (!hitted) {
        Say(State::Idle);
    }
}

void AnimalBehaviour::Graze(bool near) {
    AnimalClips* clips = anim.get();
    // A frightened grazer keeps running a while after the player was last near, so
    // that a player at the edge of its notice does not start and stop it.
    const double now = engine::Time::time;
    if (near || hitted) frightenedUntil_ = now + calmSeconds;
    const bool running = now < frightenedUntil_;
    if (running) {
        // At the first sight of the player it turns its back on them, then runs straight.
        if (!wasRunning_) {
            if (engine::GameObject* p = player.get()) {
                Vector3 away = transform().position() - p->transform().position();
                away.y = 0;
                if (glm::length(away) > 0.01f) transform().SetRotation(engine::math::LookRotation(away));
            }
        }
        StopAgent();
        Say(State::Running);
        if (clips) clips->Play(runAnim);
        RunFreely(fleeSpeed);
    } else {
        Say(State::Idle);
        ranLastStep_ = false;
        turning_ = false;
        if (clips) clips->Play(idleAnim);
    }
    wasRunning_ = running;
}

bool AnimalBehaviour::ObstacleAlong(const Vector3& direction, float distance, engine::RaycastHit& found) {
    // Only the marked obstacles are looked for: they are trigger strips along the fences and walls.
    return engine::Physics::Raycast(transform().position() + Vector3{0, 1, 0}, direction, found, distance,
                                    AnimalLayers::kObstacleMask, engine::QueryTriggerInteraction::Collide) &&
           found.collider && found.collider->gameObject().CompareTag(kObstacleTag);
}

bool AnimalBehaviour::ObstacleAhead(float distance) {
    return ObstacleAlong(transform().forward(), distance, hit);
}

float AnimalBehaviour::OpenerSide() {
    // The side with more room: a look to each side of the way ahead. In a corner
    // this turns it out of the corner rather than along one fence into the other.
    const engine::Transform& t = transform();
    const float distance = lookAhead * kClearMargin;
    float room[2];
    for (int i = 0; i < 2; ++i) {
        const float side = i == 0 ? 1.0f : -1.0f;
        const Vector3 look = engine::math::Euler(0, side * kSideLookDegrees, 0) * t.forward();
        engine::RaycastHit seen;
        room[i] = ObstacleAlong(look, distance, seen) ? seen.distance : distance;
    }
    if (room[0] != room[1]) return room[0] > room[1] ? 1.0f : -1.0f;
    // As much room either way: the shorter way round along the face ahead.
    return SideTowards(t.forward(), hit.normal);
}

void AnimalBehaviour::BeginTurn(float side) {
    turning_ = true;
    turnSince_ = engine::Time::time;
    if (side != 0) turnSide_ = side;
    ++turnsBegun_;
    engine::Log::Info("ANIMALS: '{}' turns at a fence or wall", name());
}

void AnimalBehaviour::RunFreely(float speed) {
    engine::Transform& t = transform();
    const Vector3 now = t.position();
    const float expected = speed * engine::Time::fixedDeltaTime;
    // Pressed against something it cannot pass: the navigation mesh pushed it
    // back since the last step, and the push points off the obstacle.
    Vector3 pushed = now - lastRunTo_;
    pushed.y = 0;
    const bool blocked = ranLastStep_ && glm::length(pushed) > expected * kPushedShare;
    const float offThePush = blocked ? SideTowards(t.forward(), pushed) : 0;
    if (turning_) {
        // A turn once begun keeps its side for a while and ends only when the way
        // is clear with room to spare: a fence sliding past the edge of its
        // look-ahead does not start and stop it many times a second. Only the
        // fence it is pressed against can send it the other way.
        if (offThePush != 0) turnSide_ = offThePush;
        const bool heldLongEnough = engine::Time::time >= turnSince_ + minTurnSeconds;
        if (heldLongEnough && !blocked && !ObstacleAhead(lookAhead * kClearMargin)) turning_ = false;
    } else if (blocked) {
        BeginTurn(offThePush);
    } else if (ObstacleAhead(lookAhead)) {
        BeginTurn(OpenerSide());
    }
    if (turning_) {
        t.Rotate(engine::math::kUp, turnSide_ * (blocked ? kBlockedTurnDegrees : turnDegrees),
                 engine::Space::World);
        ++turns_;
    }
    t.SetPosition(t.position() + t.forward() * expected);
    lastRunTo_ = t.position();
    ranLastStep_ = true;
}

void AnimalBehaviour::AnimalAttack() {
    once = true;
    const double now = engine::Time::time;
    if (now <= nextAttack || animalDie) return;
    if (AnimalClips* clips = anim.get()) clips->Play(attack2Anim);
    // From the clock, not from the last bite: a player back in reach after a long
    // while is bitten once, not once per physics step until the count catches up.
    nextAttack = static_cast<float>(now) + attackRate;
    ++bites_;
    engine::GameObject* p = player.get();
    if (!p) return;
    engine::Log::Info("ANIMALS: '{}' bites the player for {}", name(), damagePower);
    Vector3 look = p->transform().position();
    look.y = transform().position().y;
    transform().LookAt(look);
    // The animal is the attacker: the hit arrow follows the player's damage, as for every
    // other hit, so a bite that does nothing (the player cannot be hurt) points no arrow.
    if (auto* body = p->GetComponent<fps::FPSPlayer>()) body->ApplyDamage(damagePower, &transform(), false);
}
