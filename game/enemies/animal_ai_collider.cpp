// The animal's physics step: chase, bite, run off or graze by the flags its
// volumes set, and the look-ahead ray that turns a running animal at fences.
#include "game/enemies/animal_ai_collider.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/nav/nav_mesh_agent.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "fps/fps_layers.h"
#include "fps/fps_player.h"
#include "game/enemies/animal_clips.h"
#include "game/enemies/animal_layers.h"

using engine::Vector3;

void AnimalAiCollider::Start() {
    anim = GetComponent<AnimalClips>();
    agent = GetComponent<engine::NavMeshAgent>();
    player = engine::GameObject::Find(kPlayerName);
    if (!player.get()) engine::Log::Warning("ENEMIES: the animal '{}' found no '{}'", name(), kPlayerName);
}

void AnimalAiCollider::StopAgent() {
    if (engine::NavMeshAgent* a = agent.get(); a && a->isOnNavMesh()) a->isStopped = true;
}

void AnimalAiCollider::Say(State state) {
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

void AnimalAiCollider::Chase() {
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

void AnimalAiCollider::FixedUpdate() {
    AnimalClips* clips = anim.get();
    if (animalDie) {
        StopAgent();
        return;
    }
    // A hurt grazer runs as if the player were upon it; a hurt attacker comes for the player.
    if (hitted && AttackAbleAnimal && !attack) Chase();
    if (!AttackAbleAnimal) {
        // A frightened grazer keeps running a while after the player is out of its
        // volume, so that a player at the volume's edge does not start and stop it.
        const double now = engine::Time::time;
        if (follow || hitted) frightenedUntil_ = now + calmSeconds;
        const bool running = now < frightenedUntil_;
        if (running) {
            // At the first sight of the player it turns its back on it, then runs straight.
            if (!wasFollowing_) {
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
            if (clips) clips->Play(idleAnim);
        }
        wasFollowing_ = running;
        return;
    }
    if (follow && !attack) {
        Chase();
    } else if (follow && attack) {
        StopAgent();
        Say(State::Biting);
        AnimalAttack();
    } else if (!hitted) {
        Say(State::Idle);
    }
}

void AnimalAiCollider::RunFreely(float speed) {
    engine::Transform& t = transform();
    // Pressed against something it cannot pass (the navigation mesh held it back
    // since the last step): it turns as at a marked obstacle, only faster.
    const Vector3 now = t.position();
    const float expected = speed * engine::Time::fixedDeltaTime;
    const bool blocked = ranLastStep_ && glm::length(now - lastRunFrom_) < expected * 0.25f;
    if (blocked) t.Rotate(engine::math::kUp, kBlockedTurnDegrees, engine::Space::World);
    const Vector3 from = t.position() + Vector3{0, 1, 0};
    // Only the marked obstacles are looked for: they are trigger strips along the fences and walls.
    if (engine::Physics::Raycast(from, t.forward(), hit, lookAhead, AnimalLayers::kObstacleMask,
                                 engine::QueryTriggerInteraction::Collide) &&
        hit.collider && hit.collider->gameObject().CompareTag(kObstacleTag)) {
        if (!turning_) engine::Log::Info("ANIMALS: '{}' turns at a fence or wall", name());
        turning_ = true;
        t.Rotate(engine::math::kUp, turnDegrees, engine::Space::World);
        ++turns_;
    } else {
        turning_ = false;
    }
    lastRunFrom_ = t.position();
    ranLastStep_ = true;
    t.SetPosition(t.position() + t.forward() * expected);
}

void AnimalAiCollider::AnimalAttack() {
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
