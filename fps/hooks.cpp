// Unplugging the game's listeners from the hooks into the player package.
#include "fps/hooks.h"

namespace fps {

void Hooks::Reset() {
    characterDamaged.Reset();
    characterKilled.Reset();
    enemyKilled.Reset();
    headShot.Reset();
    animalHeadShot.Reset();
    weaponsStarting.Reset();
    weaponUpdate.Reset();
    reloadStarted.Reset();
    reloadFinished.Reset();
    ammoText.Reset();
    crosshairAim.Reset();
    sight.Reset();
    playerDamaged.Reset();
    playerDied.Reset();
    fade.Reset();
    pointerOnInterface.Reset();
}

}  // namespace fps
