// How a gun's low-poly model is put together, as plain numbers and styles: a
// row of the gun sheet carries one. The scenes turn a recipe into a mesh (the
// gun shop's showcase and cards, the level's gun in hand); the package only
// holds it, so the sheet can sit beside the weapon figures it belongs with.
#pragma once

#include "engine/core/math.h"

namespace fps {

enum class StockStyle { None, Solid, Skeleton, Thumbhole, Folding };
enum class MagazineStyle { None, Box, Curved, Tube };

/// A receiver along +X with the barrel to the front (+X), grip and magazine below, stock
/// behind, optional scope and bipod. Metres.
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

    bool operator==(const GunModelRecipe&) const = default;
};

}  // namespace fps
