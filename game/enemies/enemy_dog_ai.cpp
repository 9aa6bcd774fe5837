// The dog's chase, bite and death.
#include "game/enemies/enemy_dog_ai.h"

#include "engine/core/animator.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/nav/nav_mesh_agent.h"
#include "fps/fps_player.h"
#include "fps/hooks.h"

// Steers the dog through references to the player, the animator and the navigation agent, looked
// up once at the start. Update measures the distance each frame and picks chase or bite;
// ApplyDamage is called from outside and sets isDead, after which Update only measures. While no
// player is held, Update does nothing.
void EnemyDogAI::Start() {
    if (engine::GameObject* player = engine::GameObject::FindWithTag("Player"))
        PlayerTransform = &player->transform();
    else
        engine::Log::Warning("ENEMIES: the dog '{}' found no object tagged Player to chase", name());
    thisAnimator = gameObject().GetComponent<engine::Animator>();
    thisAgent = gameObject().GetComponent<engine::NavMeshAgent>();
    attackWait = kBiteInterval;
}

void EnemyDogAI::Update() {
    engine::Transform* player = PlayerTransform.get();
    if (!player) return;
    const engine::Vector3 own = transform().position();
    distance = engine::math::Distance(own, player->position());
    if (isDead) return;
    engine::NavMeshAgent* agent = thisAgent.get();
    engine::Animator* animator = thisAnimator.get();
    if (distance > AttackDistance) {
        if (agent && agent->isActiveAndEnabled()) agent->SetDestination(player->position());
        if (animator) animator->SetBool(kAttackFlag, false);
        return;
    }
    if (agent && agent->isActiveAndEnabled()) agent->SetDestination(own);
    if (animator) animator->SetBool(kAttackFlag, true);
    // The wait starts full, so the first frame in range already bites. It is kept when the player
    // steps out: with 1 second gathered, a little over 2 more in range bring the next bite.
    attackWait += engine::Time::deltaTime;
    if (attackWait > kBiteInterval) {
        Bite();
        attackWait = 0;
    }
}

void EnemyDogAI::Bite() {
    engine::Transform* player = PlayerTransform.get();
    fps::FPSPlayer* body = player ? player->gameObject().GetComponent<fps::FPSPlayer>() : nullptr;
    if (!body) body = player ? player->gameObject().GetComponentInChildren<fps::FPSPlayer>() : nullptr;
    if (body) body->ApplyDamage(kBiteDamage, &transform(), false);
}

void EnemyDogAI::ApplyDamage(float damage) {
    Health -= damage;
    if (Health > 0 || isDead) return;
    // Set before the death is reported, so that damage dealt from inside a listener cannot start a
    // second death.
    isDead = true;
    if (engine::Animator* animator = thisAnimator.get()) animator->SetBool(kDeadFlag, true);
    engine::NavMeshAgent* agent = thisAgent.get();
    if (agent && agent->isActiveAndEnabled()) agent->SetDestination(transform().position());
    engine::Destroy(&gameObject(), kRemoveDelay);
    if (onDeath) onDeath();
    if (fps::Hooks::enemyKilled) fps::Hooks::enemyKilled(gameObject());
    // Disabled last, because the stop order above is only given to an agent that is still enabled.
    if (agent) agent->SetEnabled(false);
}
