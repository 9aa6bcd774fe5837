// The soldiers of the classic main menu's character panel: each one's name,
// role and colours in one row, the low-poly model made from that row (boxes,
// spheres and cylinders merged into one flat-shaded mesh with vertex colours)
// and the portrait painted from the same row, so model and picture match.
#pragma once

#include <string>
#include <vector>

#include "engine/core/math.h"
#include "scenes/picture_warmer.h"

namespace engine {
class GameObject;
}

namespace scenes {

enum class Headgear { Helmet, BoonieHat, Hood };

struct SoldierLook {
    const char* name;  ///< capitals: the portrait letters it
    const char* role;
    engine::Color uniform;
    engine::Color vest;
    engine::Color gear;  ///< headgear, boots' tops, pouches
    engine::Color skin;
    engine::Color eyes;  ///< goggles or glasses band; alpha 0 for none
    Headgear headgear = Headgear::Helmet;
};

/// The soldiers in soldier-number order ("SelectedPlayer").
const std::vector<SoldierLook>& SoldierLooks();

/// Gives `g` the soldier's model: about 1.8 m tall, feet at y = 0, facing +Z.
void AddSoldierModel(engine::GameObject& g, const SoldierLook& look);

/// Portrait pixel size (a tall card).
inline constexpr int kPortraitWidth = 360;
inline constexpr int kPortraitHeight = 440;
/// The soldier's portrait: the soldier's bust in its colours over a backdrop, name and role lettered.
PictureJob SoldierPortraitJob(const SoldierLook& look);

}  // namespace scenes
