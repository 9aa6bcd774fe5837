// The guns the player can carry, in the player rig's weapon order: the pistol,
// the thirteen sniper rifles of the gun shop, then the assault rifles. The gun
// shop's category and gun number find a gun here, and the second front end's
// gun showcase has its own order over the same guns.
#pragma once

#include <string_view>
#include <vector>

#include "fps/weapon_def.h"

namespace fps {

class WeaponCatalog {
public:
    /// Every gun, in the rig's weapon order: position 0 the pistol, positions 1 to 13
    /// sniper rifles 0 to 12, then the rifles AK47, M4, MP5 and the shotgun. Static;
    /// the references stay valid for the whole run.
    static const std::vector<WeaponDef>& DefaultOrder();
    /// The showcase's order: for each showcase gun number, a position in DefaultOrder().
    static const std::vector<int>& DefaultGunStoreOrder();
    /// Number of guns of a category in DefaultOrder().
    static int CountIn(WeaponCategory category);
    /// Position in DefaultOrder() of gun `number` of `category`; -1 (logged) when there is none.
    static int OrderIndex(WeaponCategory category, int number);
    /// The definition of gun `number` of `category`; a default WeaponDef (logged) when there is none.
    static WeaponDef Find(WeaponCategory category, int number);
    /// "Pistol", "Sniper" or "Rifle"; "" for a value outside the enumeration.
    static std::string_view CategoryName(WeaponCategory category);
};

}  // namespace fps
