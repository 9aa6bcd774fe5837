// The guns the player can carry, in the player rig's weapon order: the pistol,
// the thirteen sniper rifles, then the assault rifles. What each gun is and
// does (name, category and number, damage, rate, range, ammunition, scope) is
// its row of the gun sheet (gun_sheet.h); this is the weapons' view of it,
// keyed by category and gun number, and the gun showcase's order over it.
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
    /// The entry of gun `number` of `category` in DefaultOrder(), or null (logged) when there
    /// is none. The pointer stays valid for the whole run.
    static const WeaponDef* Lookup(WeaponCategory category, int number);
    /// "Pistol", "Sniper" or "Rifle"; "" for a value outside the enumeration.
    static std::string_view CategoryName(WeaponCategory category);
};

}  // namespace fps
