// The kill rule: cash per hit, the kill count, and the level's completion or
// the next enemy.
#include "game/level/kill_rule.h"

#include "game/level/game_controller.h"
#include "game/level/game_ui_manager.h"
#include "game/state/constants.h"
#include "game/state/event_manager.h"

void KillRule::EnemyHit(bool headShot) {
    if (headShot) return;
    // Scenes of the second front end have no level set-up and show no cash.
    if (GameController* controller = GameController::instance.get()) controller->ShowKillEffect(kCashPerHit);
}

void KillRule::EnemyKilled(bool headShot) {
    if (headShot)
        if (_GameUIManager* dialogs = _GameUIManager::instance.get()) dialogs->HeadShot();
    _Constants::killCounter += 1;
    if (_Constants::killCounter == _Constants::totalEnemies)
        _EventManager::GameCompleted.Invoke();
    else
        _Constants::regenerateEnemy = true;
}

bool KillRule::ApplyDamage(float& hitPoints, bool headShot, float damage) {
    if (hitPoints <= 0) return false;  // a dead enemy counts once
    EnemyHit(headShot);
    hitPoints -= damage;
    if (hitPoints > 0) return false;
    hitPoints = 0;
    EnemyKilled(headShot);
    return true;
}
