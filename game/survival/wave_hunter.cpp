// Tipping the soldier off about the player's whereabouts.
#include "game/survival/wave_hunter.h"

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "fps/soldier_ai.h"

void WaveHunter::Update() {
    if (engine::Time::time < nextTip_) return;
    nextTip_ = engine::Time::time + interval;
    fps::SoldierAI* ai = gameObject().GetComponent<fps::SoldierAI>();
    if (!ai || ai->state == fps::SoldierState::Dead) return;
    // A soldier fighting or taking cover knows what it is doing.
    if (ai->state != fps::SoldierState::Patrol && ai->state != fps::SoldierState::Chase) return;
    engine::GameObject* player = engine::GameObject::FindWithTag("Player");
    if (player && player->activeInHierarchy()) ai->Alert(player->transform().position());
}
