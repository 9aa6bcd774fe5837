// The gun sheet: one row per gun the player can buy and carry, holding all of
// it — its name and figures (what the weapon does in the level), its price in
// the gun shop and the recipe of its model (what the showcase, the card and
// the level draw). The weapons read the figures; the shop reads the same row
// for the price, the card and the model.
//
// The sheet lives in the first-person package, the lowest layer that reads any
// of it, so that the player rig (here), the level rules (game/) and the shop
// (scenes/) all see the one row without an upward include. Price and recipe are
// plain data the package itself never reads.
#pragma once

#include <vector>

#include "fps/gun_model_recipe.h"
#include "fps/weapon_def.h"

namespace fps {

struct GunSheetRow {
    WeaponDef weapon;      ///< name, category, gun number and every figure of the gun
    int price = 0;         ///< coins in the gun shop; 0 for the gun every player owns from the start
    GunModelRecipe model;  ///< how its model is built
};

class GunSheet {
  public:
    /// Every gun, in the player rig's weapon order: the pistol, sniper rifles 0 to 12,
    /// then the rifles AK47, M4, MP5 and the shotgun. Static; valid for the whole run.
    static const std::vector<GunSheetRow>& Rows();
};

}  // namespace fps
