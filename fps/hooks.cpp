// Clearing the game's hooks into the player package.
#include "fps/hooks.h"

namespace fps {

void Hooks::Reset() {
    characterDamaged = nullptr;
    characterKilled = nullptr;
    headShot = nullptr;
    weaponsStarting = nullptr;
    weaponUpdate = nullptr;
    reloadStarted = nullptr;
    reloadFinished = nullptr;
    ammoText = nullptr;
    crosshairAim = nullptr;
    sight = nullptr;
    playerDamaged = nullptr;
    playerDied = nullptr;
    fade = nullptr;
    pointerOnInterface = nullptr;
}

}  // namespace fps
