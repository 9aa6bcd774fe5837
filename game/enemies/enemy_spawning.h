// The respawning soldier spawner of the numbered levels: two soldiers at the
// level's first spawn points when the level starts, then one more at the next
// spawn point for each death that asks for it (regenerateEnemy), until the
// level's kill target of soldiers has been made (less the level's target
// animals, whose kills count toward the same target). Each soldier is tougher by
// 50 to 80 hit points per level number.
#pragma once

#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/object.h"
#include "engine/core/template.h"

namespace engine {
class GameObject;
}

class EnemySpawning : public engine::Behaviour {
  public:
    // Designer-set.
    /// One entry per level (index level − 1); an entry's children are that level's
    /// soldier spawn points, used in child order.
    std::vector<engine::Ref<engine::GameObject>> LevelBaseEnemies;
    /// Soldier templates (at least two); levels below 6 use only the first two.
    std::vector<engine::Template> enemyPrefab;
    /// Kills of the level that are target animals, not soldiers: that many fewer soldiers are made.
    int targetAnimals = 0;

    // Runtime.
    int counter = 0;  ///< soldiers made so far, and the spawn point child of the next

    static constexpr int kAllTemplatesFromLevel = 6;
    static constexpr float kMinBonusPerLevel = 50;  ///< hit points
    static constexpr float kMaxBonusPerLevel = 80;

    /// The first two soldiers, whatever the kill target is.
    void Start() override;
    /// One soldier for a pending request, while fewer than the kill target (less the
    /// target animals) have been made.
    void Update() override;
    /// Makes soldier number `counter` of the current level and counts it. A level,
    /// spawn point or template the lists do not hold is logged and nothing is made.
    void SpawnEnemy();
};
