// The gun shop's guns, one per row of the gun sheet (prices, models and
// figures are all there), with the look-ups the shop and the cards use.
#include "scenes/gun_catalogue.h"

#include <algorithm>
#include <cmath>

#include "engine/core/log.h"
#include "fps/gun_sheet.h"
#include "fps/weapon_catalog.h"

namespace scenes {
namespace {

// The shop and the player package count categories alike, so one casts to the other.
static_assert(static_cast<int>(GunType::Pistol) == static_cast<int>(fps::WeaponCategory::Pistol));
// MakeSheet casts a row's category straight to fps::WeaponCategory before the lookup. If the two
// enums drifted apart, a row could be joined to a gun of another category, so a mismatch stops the
// build here instead.
static_assert(static_cast<int>(GunType::Sniper) == static_cast<int>(fps::WeaponCategory::Sniper));
static_assert(static_cast<int>(GunType::Rifle) == static_cast<int>(fps::WeaponCategory::Rifle));

// One shop gun per row of the gun sheet; its weapon is the rig's own entry of the weapon
// order, which is made from the same rows in the same order, so the card and the level read
// the same figures.
std::vector<GunDef> MakeSheet() {
    const std::vector<fps::GunSheetRow>& rows = fps::GunSheet::Rows();
    const std::vector<fps::WeaponDef>& carried = fps::WeaponCatalog::DefaultOrder();
    std::vector<GunDef> sheet;
    for (size_t i = 0; i < rows.size() && i < carried.size(); ++i) {
        const fps::GunSheetRow& row = rows[i];
        GunDef d;
        d.category = static_cast<GunType>(row.weapon.category);
        d.number = row.weapon.number;
        d.price = row.price;
        d.model = row.model;
        d.weapon = &carried[i];
        sheet.push_back(d);
    }
    return sheet;
}

}  // namespace

const std::string& GunDef::Name() const {
    // Name() returns a reference, so the empty name needs storage that outlives the call.
    static const std::string kNone;
    return weapon ? weapon->name : kNone;
}

// Works the figures out afresh on every call; nothing is cached in the row.
GunStats GunDef::Stats() const {
    return weapon ? GunCatalogue::FiguresOf(*weapon) : GunStats{};
}

// Built on the first call and constant afterwards, so the addresses of its rows stay valid. The
// pointers given out by Category and Find, and the references held by the card painting jobs,
// depend on that.
const std::vector<GunDef>& GunCatalogue::All() {
    static const std::vector<GunDef> sheet = MakeSheet();
    return sheet;
}

// Returns pointers into the sheet, ordered by gun number, or an empty list when the category has
// no guns. A position in the list equals the gun's number only while the numbers run from 0
// without a gap.
std::vector<const GunDef*> GunCatalogue::Category(GunType category) {
    std::vector<const GunDef*> out;
    for (const GunDef& d : All())
        if (d.category == category) out.push_back(&d);
    std::sort(out.begin(), out.end(), [](const GunDef* a, const GunDef* b) { return a->number < b->number; });
    return out;
}

int GunCatalogue::CountIn(GunType category) {
    return static_cast<int>(Category(category).size());
}

// Searches the sheet row by row. An unknown gun is logged and gives null, so callers must check
// the result before using it.
const GunDef* GunCatalogue::Find(GunType category, int number) {
    for (const GunDef& d : All())
        if (d.category == category && d.number == number) return &d;
    engine::Log::Error("GunCatalogue: no gun number {} among the {} guns", number, GunTypeName(category));
    return nullptr;
}

// Takes the largest value of each figure separately, so the four may come from different guns.
// They pass through the same rounding as the figures on the cards, so the best gun in a figure
// gets a share of exactly 1 when that figure is above zero.
const GunStats& GunCatalogue::Maxima() {
    static const GunStats maxima = [] {
        GunStats m;
        for (const GunDef& d : All()) {
            const GunStats s = d.Stats();
            m.damage = std::max(m.damage, s.damage);
            m.range = std::max(m.range, s.range);
            m.fireRate = std::max(m.fireRate, s.fireRate);
            m.magazine = std::max(m.magazine, s.magazine);
        }
        return m;
    }();
    return maxima;
}

GunStats GunCatalogue::FiguresOf(const fps::WeaponDef& weapon) {
    GunStats s;
    // Damage counts a shot with all its pellets, multiplied before rounding: 8 pellets of 12.4
    // make 99.2, shown as 99, while rounding first would give 96.
    s.damage = static_cast<int>(std::lround(weapon.damage * static_cast<float>(weapon.pellets)));
    s.range = static_cast<int>(std::lround(weapon.range));
    // The weapon stores seconds between shots and the card shows rounds per minute: 0.15 s becomes
    // 400. An interval of zero or less shows 0 and avoids the division.
    s.fireRate = weapon.fireRate > 0 ? static_cast<int>(std::lround(60.0f / weapon.fireRate)) : 0;
    s.magazine = weapon.bulletsPerClip;
    return s;
}

const char* GunCatalogue::CategoryTitle(GunType category) {
    switch (category) {
        case GunType::Pistol:
            return "PISTOL";
        case GunType::Sniper:
            return "SNIPER RIFLE";
        case GunType::Rifle:
            return "ASSAULT RIFLE";
    }
    // Reached only by a value outside the three enumerators.
    return "";
}

// Follows the order of Category, so both lists can be read by the same index. The assault rifles
// give 3000, 6000, 8000, 10000.
std::vector<int> GunCatalogue::Prices(GunType category) {
    std::vector<int> out;
    for (const GunDef* d : Category(category)) out.push_back(d->price);
    return out;
}

}  // namespace scenes
