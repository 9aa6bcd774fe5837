// The older animal sense: the distance to the player, measured each physics step.
#include "game/enemies/animal_ai.h"

#include "engine/core/game_object.h"

AnimalAi::AnimalAi() {
    // The older kind's own values: a bite of 3, the first one possible at once,
    // and 2 metres a second both chasing and running off.
    damagePower = 3;
    nextAttack = 0;
    chaseSpeed = 2;
    fleeSpeed = 2;
}

void AnimalAi::FixedUpdate() {
    if (engine::GameObject* p = player.get())
        distanceToPlayer = glm::length(p->transform().position() - transform().position());
    else
        distanceToPlayer = 1e9f;  // no player: nothing is near
    Behave(distanceToPlayer < noticeDistance, distanceToPlayer <= minDistanceToPlayer);
}
