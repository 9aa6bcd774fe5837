// The kill rule of the first front end's levels, run inside every enemy's
// damage handling: each hit of a living enemy without a head shot on it shows
// the per-hit cash effect; each death counts a kill, and the death that
// reaches the level's target completes the level, while any other asks the
// enemy spawner for the next enemy.
#pragma once

/// The rule as plain functions over one enemy's hit points and head-shot flag
/// (both kept by the enemy's damage component). Main thread only.
class KillRule {
  public:
    /// The per-hit cash of a hit on a living enemy without a head shot on it.
    static constexpr float kCashPerHit = 10.0f;

    /// A damage application reached a living enemy, before its damage is subtracted:
    /// the cash effect (through GameController::instance) unless `headShot` is set.
    static void EnemyHit(bool headShot);
    /// The enemy's hit points have just reached 0, before its own death handling: the
    /// head-shot effect when `headShot` is set (through _GameUIManager::instance), one
    /// more kill, then GameCompleted when the kills equal the target, else a request for
    /// the next enemy (`regenerateEnemy`). Call it once per enemy.
    static void EnemyKilled(bool headShot);

    /// The whole rule for damage handling that keeps its hit points here: an enemy
    /// already at 0 or below is left alone; otherwise EnemyHit, the damage subtracted,
    /// and at 0 or below the hit points set to exactly 0 and EnemyKilled. True when this
    /// application killed the enemy.
    static bool ApplyDamage(float& hitPoints, bool headShot, float damage);
};
