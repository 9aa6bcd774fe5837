// Clearing the enemies' hooks between levels and tests.
#include "game/enemies/enemy_hooks.h"

void EnemyHooks::Reset() {
    heliDestroyed.Reset();
}
