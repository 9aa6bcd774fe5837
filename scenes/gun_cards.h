// The stat card of each gun: a painted picture (the gun's side view
// drawn from its model, bars for damage, range, fire rate and magazine) with
// the gun's name and figures as labels over it. Name and figures are the
// weapon's own, as the level fires it; each bar is a share of the largest.
#pragma once

#include <string>

#include "engine/render/image_store.h"
#include "scenes/gun_catalogue.h"
#include "scenes/menu_kit.h"

namespace scenes {

/// The card's picture, painted once per gun and kept in the picture store
/// (as "gun-card/" followed by the gun-ownership key). Waits for its painter when
/// it is being painted on a worker.
engine::TextureHandle PaintGunCard(const GunDef& gun);
/// Starts painting the cards the shop opens on (each category's first gun) on
/// the picture warmer's workers, so that the shop finds them ready (the main
/// menu calls it while it shows); every other card is painted when the shop
/// first shows it. Main thread.
void PrepareGunCards();
/// The card as a widget: the picture, the name ("gunName"), the category line and one
/// label and value per figure ("damageValue", "rangeValue", "fireRateValue", "magazineValue").
engine::RectTransform* MakeGunCard(const std::string& name, engine::Transform* parent, const Placement& at,
                                   const GunDef& gun);
/// A figure's share of the largest value of that figure over every gun, 0..1.
float StatShare(int value, int maximum);

}  // namespace scenes
