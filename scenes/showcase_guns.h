// The guns of the classic main menu's gun panel, in gun-panel order (the number
// "Equiped" and "GunUnlcked" + n count by), with their prices in cash. Each is
// a row of the gun sheet, so the panel shows the model and figures of the gun
// a mission hands the player. Guns 0 and 1 are every player's.
#pragma once

#include <vector>

#include "scenes/gun_catalogue.h"

namespace scenes {

struct ShowcaseGun {
    const char* weapon;  ///< the gun sheet's name of the gun
    int cash;            ///< price on the gun panel ("TotalCash"); 0 for the two free guns
};

class ShowcaseGuns {
  public:
    /// Every gun of the panel, in panel order.
    static const std::vector<ShowcaseGun>& All();
    /// The gun sheet's row of panel gun `index`; null (logged) for a number outside the panel
    /// or a name the sheet lacks.
    static const GunDef* Def(int index);
    /// The prices, in panel order (the panel's CashToBuy).
    static std::vector<int> Prices();
};

}  // namespace scenes
