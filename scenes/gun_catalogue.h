// The guns of the first front end as one designer's sheet: for every gun its
// name, category and number, its price in coins, the figures its card shows
// and the recipe of its model. The gun shop reads its prices, cards and models
// from here, and the level scenes build the same models from the same rows.
#pragma once

#include <span>
#include <string>
#include <vector>

#include "engine/core/math.h"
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

/// What the gun's card shows.
struct GunStats {
    int damage = 0;    ///< hit points per hit (all pellets of a shotgun shell together)
    int range = 0;     ///< metres
    int fireRate = 0;  ///< rounds per minute
    int magazine = 0;  ///< rounds
};

struct GunDef {
    std::string name;  ///< as the card shows it
    GunType category = GunType::Sniper;
    int number = 0;  ///< within its category, as the gun-ownership key counts
    int price = 0;   ///< coins; 0 for the gun every player owns from the start
    GunStats stats;
    GunModelRecipe model;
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
    /// "PISTOL", "SNIPER RIFLE" or "ASSAULT RIFLE": the card's category line.
    static const char* CategoryTitle(GunType category);
    /// The prices of one category by gun number, for the shop's price table.
    static std::vector<int> Prices(GunType category);
};

}  // namespace scenes
