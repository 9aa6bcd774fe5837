// The gun table of the player's rig. The numbers are the game's balance:
// snipers grow in damage and zoom with their number, rifles trade damage for
// rate of fire, the shotgun fires a spread of pellets. The names are the ones
// the gun shop's cards show.
#include "fps/weapon_catalog.h"

#include <array>

#include "engine/core/log.h"

namespace fps {

namespace {

WeaponDef Pistol() {
    WeaponDef d;
    d.name = "M1911 Scifi";  // the level's head-shot rule leaves this gun out by its name
    d.category = WeaponCategory::Pistol;
    d.number = 0;
    d.damage = 25;
    d.fireRate = 0.25f;
    d.automatic = false;
    d.bulletsPerClip = 8;
    d.ammo = 48;
    d.maxAmmo = 96;
    d.reloadTime = 1.5f;
    d.spreadUnzoomed = 1.5f;
    d.spreadZoomed = 0.4f;
    d.recoil = 2;
    d.range = 150;
    d.zoomFOV = 50;
    d.meleeSwingTime = 0.3f;
    d.meleeDamage = 40;
    return d;
}

// The sniper rifles by gun number.
constexpr std::array<const char*, 13> kSniperNames = {
    "Sniper",     "Sniper II",  "Accuracy L96", "Barrett M82",  "Dragunov SVD",
    "M24 Ranger", "AWM Magnum", "Intervention", "CheyTac M200", "VSS Vintorez",
    "Hecate II",  "Gepard GM6", "Tac-50 Ghost",
};

WeaponDef Sniper(int n) {
    WeaponDef d;
    d.name = kSniperNames[static_cast<size_t>(n)];
    d.category = WeaponCategory::Sniper;
    d.number = n;
    d.damage = 60.0f + 12.0f * static_cast<float>(n);
    d.fireRate = 1.3f - 0.04f * static_cast<float>(n);
    d.automatic = false;
    d.bulletsPerClip = 5 + n / 3;
    d.ammo = 30 + 2 * n;
    d.maxAmmo = 120;
    d.reloadTime = 3.0f - 0.05f * static_cast<float>(n);
    d.spreadUnzoomed = 4;
    d.spreadZoomed = 0;
    d.recoil = 4;
    d.rollKick = 6;
    d.range = 1000;
    d.hitForce = 8;
    d.showAimingCrosshair = false;
    d.zoomFOV = 22.0f - 0.8f * static_cast<float>(n);
    d.swayAmountZoomed = 0.5f;
    return d;
}

WeaponDef Rifle(const char* name, int n, float damage, float fireRate, int ammo, float reload, float hip,
                float zoomed, float recoil) {
    WeaponDef d;
    d.name = name;
    d.category = WeaponCategory::Rifle;
    d.number = n;
    d.damage = damage;
    d.fireRate = fireRate;
    d.automatic = true;
    d.bulletsPerClip = 30;
    d.ammo = ammo;
    d.maxAmmo = 2 * ammo;
    d.reloadTime = reload;
    d.spreadUnzoomed = hip;
    d.spreadZoomed = zoomed;
    d.recoil = recoil;
    d.range = 400;
    d.zoomFOV = 45;
    d.meleeSwingTime = 0.35f;
    return d;
}

WeaponDef Shotgun() {
    WeaponDef d = Rifle("Shotgun", 3, 12, 0.9f, 32, 3.0f, 5, 4, 5);
    d.automatic = false;
    d.pellets = 8;
    d.bulletsPerClip = 8;
    d.maxAmmo = 64;
    d.range = 60;
    d.rollKick = 7;
    return d;
}

std::vector<WeaponDef> MakeOrder() {
    std::vector<WeaponDef> order;
    order.push_back(Pistol());
    for (size_t n = 0; n < kSniperNames.size(); ++n) order.push_back(Sniper(static_cast<int>(n)));
    order.push_back(Rifle("AK47", 0, 28, 0.1f, 120, 2.5f, 2.5f, 0.6f, 1.5f));
    order.push_back(Rifle("M4", 1, 24, 0.085f, 150, 2.2f, 2.0f, 0.4f, 1.1f));
    order.push_back(Rifle("MP5", 2, 18, 0.07f, 180, 1.8f, 2.8f, 0.8f, 0.8f));
    order.push_back(Shotgun());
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
        case WeaponCategory::Pistol: return "Pistol";
        case WeaponCategory::Sniper: return "Sniper";
        case WeaponCategory::Rifle: return "Rifle";
    }
    return "";
}

}  // namespace fps
