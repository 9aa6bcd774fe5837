// Restarting a gun's muzzle effects.
#include "game/enemies/fire_manager.h"

#include "engine/core/game_object.h"

namespace {

// Replays a gun's effects by switching each object off and on, because they play when enabled;
// null is skipped.
void Restart(engine::GameObject* effect) {
    if (!effect) return;
    effect->SetActive(false);
    effect->SetActive(true);
}

}  // namespace

void FireManager::FireMuzzleShow() {
    Restart(muzzleFlash.get());
    Restart(bulletShellEffect.get());
}
