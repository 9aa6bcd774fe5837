// The older animal behaviour's physics step, by distance.
#include "game/enemies/animal_ai.h"

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/nav/nav_mesh_agent.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "fps/fps_player.h"
#include "game/enemies/animal_ai_collider.h"
#include "game/enemies/animal_clips.h"
#include "game/enemies/animal_layers.h"

void AnimalAi::Start() {
    anim = GetComponent<AnimalClips>();
    agent = GetComponent<engine::NavMeshAgent>();
    player = engine::GameObject::Find(AnimalAiCollider::kPlayerName);
}

void AnimalAi::Chase() {
    engine::NavMeshAgent* a = agent.get();
    if (engine::GameObject* p = player.get(); a && a->isOnNavMesh() && p) {
        a->isStopped = false;
        a->speed = kRunSpeed;
        a->SetDestination(p->transform().position());
    }
    if (AnimalClips* clips = anim.get()) clips->Play(runAnim);
}

void AnimalAi::FixedUpdate() {
    engine::NavMeshAgent* a = agent.get();
    if (engine::GameObject* p = player.get())
        distanceToPlayer = glm::length(p->transform().position() - transform().position());
    else
        distanceToPlayer = 1e9f;  // no player: nothing is near
    if (animalDie) {
        if (a && a->isOnNavMesh()) a->isStopped = true;
        return;
    }
    if (hitted) Chase();
    AnimalClips* clips = anim.get();
    if (!AttackAbleAnimal) {
        if (distanceToPlayer < kNoticeDistance) {
            if (clips) clips->Play(runAnim);
            engine::Transform& t = transform();
            if (engine::Physics::Raycast(t.position() + engine::Vector3{0, 1, 0}, t.forward(), hit, 1000,
                                         AnimalLayers::kObstacleMask,
                                         engine::QueryTriggerInteraction::Collide) &&
                hit.collider && hit.collider->gameObject().CompareTag(AnimalAiCollider::kObstacleTag))
                t.Rotate(engine::math::kUp, 2, engine::Space::World);
            t.SetPosition(t.position() + t.forward() * (kRunSpeed * engine::Time::fixedDeltaTime));
        } else if (clips) {
            clips->Play(idleAnim);
        }
        return;
    }
    if (distanceToPlayer < kNoticeDistance && distanceToPlayer > minDistanceToPlayer) Chase();
    if (distanceToPlayer <= minDistanceToPlayer) {
        if (a && a->isOnNavMesh()) a->isStopped = true;
        AnimalAttack();
    }
}

void AnimalAi::AnimalAttack() {
    AnimalClips* clips = anim.get();
    if (clips && !clips->IsPlaying(attack2Anim)) clips->Play(attack2Anim);
    const double now = engine::Time::time;
    if (now <= nextAttack || animalDie) return;
    nextAttack = static_cast<float>(now) + attackRate;
    ++bites_;
    engine::GameObject* p = player.get();
    if (!p) return;
    engine::Vector3 look = p->transform().position();
    look.y = transform().position().y;
    transform().LookAt(look);
    if (auto* body = p->GetComponent<fps::FPSPlayer>()) body->ApplyDamage(kBiteDamage, nullptr, false);
}
