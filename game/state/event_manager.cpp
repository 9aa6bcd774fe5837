// The list of the event bus's actions, for walking all of them at once.
#include "game/state/event_manager.h"

// Builds, on the first call, one static array of pointers to the bus's actions, which ClearAll
// then walks. The array has kActionCount slots: an extra entry does not compile, while a missing
// one leaves a null pointer that ClearAll would dereference, so a new action means changing
// declaration, count and list together.
const std::array<GameAction*, _EventManager::kActionCount>& _EventManager::AllActions() {
    static const std::array<GameAction*, kActionCount> all = {
        &FirePressed,
        &FireReleased,
        &ZoomPressed,
        &ZoomReleased,
        &GunChangePressed,
        &GunChangeReleased,
        &RunPressed,
        &RunReleased,
        &PlayerHealth,
        &AmmoCount,
        &Reload,
        &Crouch,
        &SitStand,
        &ZoomValueChange,
        &JumpPressed,
        &JumpUnPressed,
        &GamePaused,
        &GameFailed,
        &GameCompleted,
        &Restart,
        &Resume,
        &Next,
        &Home,
        &OK,
        &AlertMessageShow,
        &NextGun,
        &PrevGun,
        &SelectGun,
        &PistolsSelect,
        &SniperSelect,
        &RiflesSelect,
        &NextWeaponSelection,
        &Back,
        &buyClick,
        &MoreApps,
        &RateUs,
        &Yes,
        &No,
    };
    return all;
}

void _EventManager::ClearAll() {
    for (GameAction* action : AllActions()) action->Clear();
}
