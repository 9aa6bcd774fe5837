// The event bus of the game: the fixed set of parameterless notifications
// through which the screens' button handlers reach the managers that do the
// work, and through which the level's rules raise its outcome. The actions are
// plain statics: they start empty with the application and survive scene loads.
#pragma once

#include <array>
#include <cstddef>

#include "engine/core/behaviour.h"
#include "game/state/game_action.h"

/// Holds the actions; the component itself does nothing and no instance is
/// needed to use them. Managers subscribe in OnEnable and unsubscribe in
/// OnDisable; controllers and the level's rules invoke.
class _EventManager : public engine::Behaviour {
  public:
    // Player controls (_PlayerUIController -> _PlayerUIManager).
    static constinit inline GameAction FirePressed{"FirePressed"};
    static constinit inline GameAction FireReleased{"FireReleased"};
    static constinit inline GameAction ZoomPressed{"ZoomPressed"};
    static constinit inline GameAction ZoomReleased{"ZoomReleased"};
    static constinit inline GameAction GunChangePressed{"GunChangePressed"};
    static constinit inline GameAction GunChangeReleased{"GunChangeReleased"};
    static constinit inline GameAction RunPressed{"RunPressed"};
    static constinit inline GameAction RunReleased{"RunReleased"};
    static constinit inline GameAction PlayerHealth{"PlayerHealth"};
    static constinit inline GameAction AmmoCount{"AmmoCount"};
    static constinit inline GameAction Reload{"Reload"};
    static constinit inline GameAction Crouch{"Crouch"};
    static constinit inline GameAction SitStand{"SitStand"};
    static constinit inline GameAction ZoomValueChange{"ZoomValueChange"};
    static constinit inline GameAction JumpPressed{"JumpPressed"};
    static constinit inline GameAction JumpUnPressed{"JumpUnPressed"};

    // Level dialogs (_GameUIController and the level's rules -> _GameUIManager).
    static constinit inline GameAction GamePaused{"GamePaused"};
    static constinit inline GameAction GameFailed{"GameFailed"};
    static constinit inline GameAction GameCompleted{"GameCompleted"};
    static constinit inline GameAction Restart{"Restart"};
    static constinit inline GameAction Resume{"Resume"};
    static constinit inline GameAction Next{"Next"};
    static constinit inline GameAction Home{"Home"};
    static constinit inline GameAction OK{"OK"};
    static constinit inline GameAction AlertMessageShow{"AlertMessageShow"};

    // Gun shop (_UIController -> _UIManager).
    static constinit inline GameAction NextGun{"NextGun"};
    static constinit inline GameAction PrevGun{"PrevGun"};
    static constinit inline GameAction SelectGun{"SelectGun"};
    static constinit inline GameAction PistolsSelect{"PistolsSelect"};
    static constinit inline GameAction SniperSelect{"SniperSelect"};
    static constinit inline GameAction RiflesSelect{"RiflesSelect"};
    static constinit inline GameAction NextWeaponSelection{"NextWeaponSelection"};
    static constinit inline GameAction Back{"Back"};
    static constinit inline GameAction buyClick{"buyClick"};

    // Main menu (MainMenuUIController -> MainMenuUIManager); RateUs also from the level dialogs.
    static constinit inline GameAction MoreApps{"MoreApps"};
    static constinit inline GameAction RateUs{"RateUs"};
    static constinit inline GameAction Yes{"Yes"};
    static constinit inline GameAction No{"No"};

    static constexpr std::size_t kActionCount = 38;
    /// Every action, in declaration order.
    static const std::array<GameAction*, kActionCount>& AllActions();
    /// Empties every action (tests, and a fresh run inside one process).
    static void ClearAll();
};
