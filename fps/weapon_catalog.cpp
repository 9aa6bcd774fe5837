// The weapon order of the player's rig, read from the gun sheet (the figures
// and the balance are there), and the look-ups over it by category and number.
#include "fps/weapon_catalog.h"

#include "engine/core/log.h"
#include "fps/gun_sheet.h"

namespace fps {

namespace {

std::vector<WeaponDef> MakeOrder() {
    std::vector<WeaponDef> order;
    for (const GunSheetRow& row : GunSheet::Rows()) order.push_back(row.weapon);
    return order;
}

}  // namespace

const std::vector<WeaponDef>& WeaponCatalog::DefaultOrder() {
    static const std::vector<WeaponDef> order = MakeOrder();
    return order;
}

const std::vector<int>& WeaponCatalog::DefaultGunStoreOrder() {
    // Showcase guns 0 and 1 are owned from the start; 2 to 5 are the AK47, a sniper
    // rifle, the shotgun and the M4, the guns the showcase's materials belong to.
    static const std::vector<int> order = {
        OrderIndex(WeaponCategory::Pistol, 0), OrderIndex(WeaponCategory::Rifle, 2),
        OrderIndex(WeaponCategory::Rifle, 0),  OrderIndex(WeaponCategory::Sniper, 0),
        OrderIndex(WeaponCategory::Rifle, 3),  OrderIndex(WeaponCategory::Rifle, 1),
    };
    return order;
}

int WeaponCatalog::CountIn(WeaponCategory category) {
    int n = 0;
    for (const WeaponDef& d : DefaultOrder())
        if (d.category == category) ++n;
    return n;
}

int WeaponCatalog::OrderIndex(WeaponCategory category, int number) {
    const std::vector<WeaponDef>& order = DefaultOrder();
    for (size_t i = 0; i < order.size(); ++i)
        if (order[i].category == category && order[i].number == number) return static_cast<int>(i);
    engine::Log::Error("FPS: no gun number {} in category {}", number, static_cast<int>(category));
    return -1;
}

WeaponDef WeaponCatalog::Find(WeaponCategory category, int number) {
    const WeaponDef* d = Lookup(category, number);
    return d ? *d : WeaponDef{};
}

const WeaponDef* WeaponCatalog::Lookup(WeaponCategory category, int number) {
    int i = OrderIndex(category, number);
    if (i < 0) return nullptr;
    return &DefaultOrder()[static_cast<size_t>(i)];
}

std::string_view WeaponCatalog::CategoryName(WeaponCategory category) {
    switch (category) {
        case WeaponCategory::Pistol:
            return "Pistol";
        case WeaponCategory::Sniper:
            return "Sniper";
        case WeaponCategory::Rifle:
            return "Rifle";
    }
    return "";
}

}  // namespace fps
