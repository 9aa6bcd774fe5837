// The gun shop's view of the gun sheet (fps/gun_sheet.h): for every gun, keyed
// by its category and gun number, its price in coins, the recipe of its model
// and the weapon the level hands the player, all read from the gun's one row,
// so a card shows the gun the level fires. The gun shop reads its prices,
// cards and models from here.
#pragma once

#include <span>
#include <string>
#include <vector>

#include "fps/gun_model_recipe.h"
#include "fps/weapon_def.h"
#include "game/state/weapon_types.h"

namespace scenes {

// The model recipes are plain data of the gun sheet; the scenes build the meshes.
using fps::GunModelRecipe;
using fps::MagazineStyle;
using fps::StockStyle;

/// What the gun's card shows: the weapon's own figures, rounded to whole numbers.
struct GunStats {
    int damage = 0;    ///< hit points of one shot (all pellets of a shotgun shell together)
    int range = 0;     ///< metres
    int fireRate = 0;  ///< rounds per minute
    int magazine = 0;  ///< rounds
};

/// One gun of the shop, as its row of the gun sheet says: price, model and the gun itself.
struct GunDef {
    GunType category = GunType::Sniper;
    int number = 0;  ///< within its category, as the gun-ownership key counts
    int price = 0;   ///< coins; 0 for the gun every player owns from the start
    GunModelRecipe model;
    /// The gun in fps::WeaponCatalog::DefaultOrder() (static, valid for the run). Set on
    /// every gun of GunCatalogue::All(); null only in a GunDef made by hand.
    const fps::WeaponDef* weapon = nullptr;

    /// The gun's name: the card's title and the name of its weapon object in the level.
    /// Empty when `weapon` is null.
    const std::string& Name() const;
    /// The card's figures of the gun (all zero when `weapon` is null).
    GunStats Stats() const;
};

class GunCatalogue {
  public:
    /// Every gun: the pistols, then the sniper rifles, then the assault rifles, each
    /// category in gun-number order. Static; the references stay valid for the run.
    static const std::vector<GunDef>& All();
    /// The guns of one category, in gun-number order.
    static std::vector<const GunDef*> Category(GunType category);
    static int CountIn(GunType category);
    /// Gun `number` of `category`, or null (logged) when there is none.
    static const GunDef* Find(GunType category, int number);
    /// The largest value of each figure over every gun (the card's bars are shares of these).
    static const GunStats& Maxima();
    /// The card's figures of a weapon: damage of one shot, range, rounds per minute (from
    /// the seconds between shots) and magazine size.
    static GunStats FiguresOf(const fps::WeaponDef& weapon);
    /// "PISTOL", "SNIPER RIFLE" or "ASSAULT RIFLE": the card's category line.
    static const char* CategoryTitle(GunType category);
    /// The prices of one category by gun number, for the shop's price table.
    static std::vector<int> Prices(GunType category);
};

}  // namespace scenes
