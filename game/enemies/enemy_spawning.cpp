// Choosing the template, the spawn point and the hit-point bonus of each soldier
// of a numbered level, with every list lookup checked.
#include "game/enemies/enemy_spawning.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "fps/character_damage.h"
#include "game/state/constants.h"

using engine::Log;

// Soldiers are made one per SpawnEnemy call, twice from Start and then once per request seen by
// Update. `counter` is both the tally held against the kill target and the index of the next spawn
// point. It rises only after a soldier exists, so a failed call leaves the same point for the next
// one.
void EnemySpawning::Start() {
    SpawnEnemy();
    SpawnEnemy();
}

void EnemySpawning::Update() {
    if (!_Constants::regenerateEnemy) return;
    // Cleared before the count is tested, so a request that comes once the target is met is used
    // up, not left pending.
    _Constants::regenerateEnemy = false;
    if (counter < _Constants::totalEnemies - targetAnimals) SpawnEnemy();
}

void EnemySpawning::SpawnEnemy() {
    const int level = _Constants::level;
    const int c = counter;

    if (level < 1 || level > static_cast<int>(LevelBaseEnemies.size())) {
        Log::Error("ENEMIES: EnemySpawning has no spawn points for level {} (it holds {})", level,
                   LevelBaseEnemies.size());
        return;
    }
    engine::GameObject* base = LevelBaseEnemies[static_cast<size_t>(level - 1)].get();
    if (!base) {
        Log::Error("ENEMIES: EnemySpawning's spawn points of level {} are not set", level);
        return;
    }
    if (c >= base->transform().childCount()) {
        Log::Error("ENEMIES: level {} has no spawn point {} under '{}' (it holds {})", level, c, base->name,
                   base->transform().childCount());
        return;
    }

    const int templates = static_cast<int>(enemyPrefab.size());
    // Below level 6 the picks alternate 0, 1, 0, 1; from there they cycle through the list, so
    // with 3 templates soldier 4 gets template 1. An empty list gives 0, which avoids a modulo by
    // zero and fails the next test.
    const int pick = level < kAllTemplatesFromLevel ? c % 2 : (templates > 0 ? c % templates : 0);
    if (pick >= templates) {
        Log::Error("ENEMIES: EnemySpawning has no soldier template {} (it holds {})", pick, templates);
        return;
    }

    const engine::Vector3 at = base->transform().GetChild(c)->position();
    engine::GameObject* soldier =
        engine::Instantiate(enemyPrefab[static_cast<size_t>(pick)], at, engine::math::kIdentity);
    if (!soldier) return;  // an empty template is logged by Instantiate
    // Added on top of the template's own hit points: at level 3 the bonus lies between 150 and
    // 240.
    if (auto* damage = soldier->GetComponentInChildren<fps::CharacterDamage>(true))
        damage->hitPoints +=
            static_cast<float>(level) * engine::Random::Range(kMinBonusPerLevel, kMaxBonusPerLevel);
    else
        Log::Error("ENEMIES: the soldier '{}' has no hit points to raise", soldier->name);
    counter += 1;
}
