// The gun panel's sheet: which guns, in which order, at what price.
#include "scenes/showcase_guns.h"

#include "engine/core/log.h"

namespace scenes {

const std::vector<ShowcaseGun>& ShowcaseGuns::All() {
    // A sidearm and a compact gun to start with, then one step up per mission's pay or two
    // (a completed mission pays 500).
    static const std::vector<ShowcaseGun> guns{
        {.weapon = "M1911 Scifi", .cash = 0}, {.weapon = "MP5", .cash = 0},
        {.weapon = "AK47", .cash = 600},      {.weapon = "Dragunov SVD", .cash = 1200},
        {.weapon = "Shotgun", .cash = 1800},  {.weapon = "M4", .cash = 2500},
    };
    return guns;
}

const GunDef* ShowcaseGuns::Def(int index) {
    const std::vector<ShowcaseGun>& guns = All();
    if (index < 0 || static_cast<size_t>(index) >= guns.size()) {
        engine::Log::Error("SCENES: the gun panel has no gun {} ({} guns)", index, guns.size());
        return nullptr;
    }
    for (const GunDef& gun : GunCatalogue::All())
        if (gun.Name() == guns[static_cast<size_t>(index)].weapon) return &gun;
    engine::Log::Error("SCENES: the gun sheet has no gun '{}' for the gun panel",
                       guns[static_cast<size_t>(index)].weapon);
    return nullptr;
}

std::vector<int> ShowcaseGuns::Prices() {
    std::vector<int> prices;
    for (const ShowcaseGun& gun : All()) prices.push_back(gun.cash);
    return prices;
}

}  // namespace scenes
