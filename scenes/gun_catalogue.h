// The gun shop's own sheet of the first front end: for every gun, keyed by its
// category and gun number, its price in coins and the recipe of its model.
// What a gun is and does (its name and figures) is read from the player
// package's weapon table, so a card shows the gun the level hands the player.
// The gun shop reads its prices, cards and models from here.
#pragma once

#include <span>
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "fps/weapon_def.h"
#include "game/state/weapon_types.h"

namespace scenes {

enum class StockStyle { None, Solid, Skeleton, Thumbhole, Folding };
enum class MagazineStyle { None, Box, Curved, Tube };

/// How a gun's model is put together: a receiver along +X with the barrel to the front
/// (+X), grip and magazine below, stock behind, optional scope and bipod. Metres.
struct GunModelRecipe {
    float receiverLength = 0.42f;
    float receiverHeight = 0.085f;
    float receiverWidth = 0.055f;
    float barrelLength = 0.55f;
    float barrelRadius = 0.013f;
    float handguardLength = 0.24f;  ///< 0: the barrel runs bare from the receiver
    StockStyle stock = StockStyle::Solid;
    float stockLength = 0.30f;
    float stockDrop = 0.025f;    ///< how far the stock's line falls below the receiver's
    float scopeLength = 0;       ///< 0: no scope (iron sights)
    float scopeRadius = 0.026f;  ///< the tube; the lens bell at the front is larger
    MagazineStyle magazine = MagazineStyle::Box;
    float magazineDepth = 0.09f;
    float gripAngle = 14;  ///< degrees the pistol grip leans back
    bool bipod = false;
    bool muzzleBrake = false;
    bool suppressor = false;
    bool carryHandle = false;
    bool slide = false;  ///< a pistol: the receiver is a slide over a short barrel
    engine::Color body{0.18f, 0.19f, 0.20f};
    engine::Color metal{0.09f, 0.09f, 0.10f};
    engine::Color accent{0.36f, 0.27f, 0.17f};
};

/// What the gun's card shows: the weapon's own figures, rounded to whole numbers.
struct GunStats {
    int damage = 0;    ///< hit points of one shot (all pellets of a shotgun shell together)
    int range = 0;     ///< metres
    int fireRate = 0;  ///< rounds per minute
    int magazine = 0;  ///< rounds
};

/// One gun of the shop: the shop's own price and model, and the gun itself.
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
