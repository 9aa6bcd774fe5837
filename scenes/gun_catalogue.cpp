// The gun sheet. Sniper prices follow the shop's sniper table (sniper 0 is
// every player's first gun); the pistol, the assault rifles and the last
// sniper rifle have prices of their own. Each model differs from the others in
// barrel, stock, scope, magazine, grip or bipod, and in its colours. Each row
// is joined to its gun in the player package's weapon table by category and number.
#include "scenes/gun_catalogue.h"

#include <algorithm>
#include <cassert>
#include <cmath>

#include "engine/core/log.h"
#include "fps/weapon_catalog.h"

namespace scenes {
namespace {

using engine::Color;

// Finishes the models are painted in.
constexpr Color kGunmetal{0.18f, 0.19f, 0.20f};
constexpr Color kBlack{0.13f, 0.13f, 0.14f};
constexpr Color kWalnut{0.38f, 0.22f, 0.12f};
constexpr Color kBeech{0.55f, 0.37f, 0.20f};
constexpr Color kTan{0.62f, 0.53f, 0.38f};
constexpr Color kOlive{0.30f, 0.33f, 0.20f};
constexpr Color kArctic{0.80f, 0.82f, 0.80f};
constexpr Color kNavy{0.14f, 0.19f, 0.28f};
constexpr Color kBrass{0.72f, 0.56f, 0.22f};
constexpr Color kRust{0.50f, 0.24f, 0.14f};
constexpr Color kSteel{0.45f, 0.47f, 0.50f};

// The shop and the player package count categories alike, so one casts to the other.
static_assert(static_cast<int>(GunType::Pistol) == static_cast<int>(fps::WeaponCategory::Pistol));
// MakeSheet casts a row's category straight to fps::WeaponCategory before the lookup. If the two
// enums drifted apart, a row could be joined to a gun of another category, so a mismatch stops the
// build here instead.
static_assert(static_cast<int>(GunType::Sniper) == static_cast<int>(fps::WeaponCategory::Sniper));
static_assert(static_cast<int>(GunType::Rifle) == static_cast<int>(fps::WeaponCategory::Rifle));

// Fills in the shop's half of a gun and leaves its weapon pointer alone. MakeSheet sets that
// pointer later, and until then Name() and Stats() have no weapon to read from.
GunDef Row(GunType category, int number, int price, GunModelRecipe model) {
    GunDef d;
    d.category = category;
    d.number = number;
    d.price = price;
    d.model = model;
    return d;
}

// Sized far below the long guns: a 0.19 receiver against 0.40 for a sniper rifle, with no
// handguard and no stock. Fields not set here keep the defaults of GunModelRecipe.
GunModelRecipe Pistol() {
    GunModelRecipe m;
    m.slide = true;
    m.receiverLength = 0.19f;
    m.receiverHeight = 0.035f;
    m.receiverWidth = 0.028f;
    m.barrelLength = 0.012f;
    m.barrelRadius = 0.006f;
    m.handguardLength = 0;
    m.stock = StockStyle::None;
    m.magazine = MagazineStyle::None;  // the magazine sits inside the grip
    m.gripAngle = 16;
    m.body = kSteel;
    m.metal = kBlack;
    m.accent = kWalnut;
    return m;
}

// A bolt-action rifle with a scope: the base every sniper rifle's recipe starts from.
GunModelRecipe Sniper(float barrel, float scope, StockStyle stock, Color body, Color accent) {
    // The magazine style is not a parameter here, so it stays at the recipe's default unless a row
    // sets it. Rows that need another magazine, receiver or barrel radius overwrite those fields
    // after this call.
    GunModelRecipe m;
    m.receiverLength = 0.40f;
    m.barrelLength = barrel;
    m.handguardLength = 0.30f;
    m.stock = stock;
    m.stockLength = 0.32f;
    m.scopeLength = scope;
    m.magazineDepth = 0.06f;
    m.body = body;
    m.accent = accent;
    return m;
}

// The base of the assault rifles. Unlike Sniper it takes the magazine style as a parameter and
// sets no scope length; its magazine is also deeper, 0.13 against 0.06.
GunModelRecipe Rifle(float barrel, MagazineStyle magazine, StockStyle stock, Color body, Color accent) {
    GunModelRecipe m;
    m.receiverLength = 0.36f;
    m.barrelLength = barrel;
    m.handguardLength = 0.22f;
    m.magazine = magazine;
    m.magazineDepth = 0.13f;
    m.stock = stock;
    m.stockLength = 0.26f;
    m.body = body;
    m.accent = accent;
    return m;
}

// The shop's part of each gun: category, number, price, model. The name and the
// figures a row shows come from fps::WeaponCatalog (MakeSheet joins them).
std::vector<GunDef> ShopRows() {
    // Category and number together identify a gun: they pick its weapon in MakeSheet and are what
    // Find searches by. Renumbering a row therefore joins its price and model to a different
    // weapon.
    std::vector<GunDef> s;
    const GunType P = GunType::Pistol, S = GunType::Sniper, R = GunType::Rifle;

    s.push_back(Row(P, 0, 1000, Pistol()));

    // Sniper rifles 1 to 11 cost what the shop's sniper table says; 12 is the top of the range.
    {
        // Each row has its own block so that the name m can be reused. Row takes the recipe by
        // value, so changes to m must come before the push_back to reach the sheet.
        GunModelRecipe m = Sniper(0.50f, 0.30f, StockStyle::Solid, kGunmetal, kWalnut);
        s.push_back(Row(S, 0, 0, m));
    }
    {
        GunModelRecipe m = Sniper(0.56f, 0.34f, StockStyle::Solid, kBlack, kBeech);
        m.muzzleBrake = true;
        s.push_back(Row(S, 1, 2000, m));
    }
    {
        GunModelRecipe m = Sniper(0.60f, 0.36f, StockStyle::Thumbhole, kOlive, kOlive);
        m.bipod = true;
        s.push_back(Row(S, 2, 4000, m));
    }
    {
        GunModelRecipe m = Sniper(0.74f, 0.38f, StockStyle::Skeleton, kTan, kBlack);
        // Replaces the 0.40 that Sniper set, giving this rifle the longest receiver in the sheet.
        m.receiverLength = 0.52f;
        m.receiverHeight = 0.11f;
        m.barrelRadius = 0.018f;
        m.muzzleBrake = true;
        m.bipod = true;
        m.magazine = MagazineStyle::Box;
        m.magazineDepth = 0.10f;
        s.push_back(Row(S, 3, 5000, m));
    }
    {
        GunModelRecipe m = Sniper(0.58f, 0.26f, StockStyle::Thumbhole, kBlack, kBeech);
        m.magazine = MagazineStyle::Curved;
        m.magazineDepth = 0.09f;
        m.handguardLength = 0.36f;
        s.push_back(Row(S, 4, 7000, m));
    }
    {
        GunModelRecipe m = Sniper(0.62f, 0.40f, StockStyle::Solid, kOlive, kTan);
        m.magazine = MagazineStyle::None;  // an internal magazine
        s.push_back(Row(S, 5, 9000, m));
    }
    {
        GunModelRecipe m = Sniper(0.64f, 0.42f, StockStyle::Thumbhole, kArctic, kGunmetal);
        m.bipod = true;
        m.muzzleBrake = true;
        s.push_back(Row(S, 6, 12000, m));
    }
    {
        GunModelRecipe m = Sniper(0.70f, 0.44f, StockStyle::Folding, kBlack, kSteel);
        m.muzzleBrake = true;
        m.gripAngle = 20;
        s.push_back(Row(S, 7, 15000, m));
    }
    {
        GunModelRecipe m = Sniper(0.76f, 0.46f, StockStyle::Skeleton, kNavy, kBlack);
        m.bipod = true;
        m.scopeRadius = 0.032f;
        s.push_back(Row(S, 8, 17000, m));
    }
    {
        GunModelRecipe m = Sniper(0.40f, 0.24f, StockStyle::Skeleton, kTan, kWalnut);
        m.suppressor = true;
        m.magazine = MagazineStyle::Curved;
        m.magazineDepth = 0.08f;
        s.push_back(Row(S, 9, 20000, m));
    }
    {
        GunModelRecipe m = Sniper(0.78f, 0.42f, StockStyle::Solid, kRust, kBlack);
        m.receiverHeight = 0.10f;
        m.barrelRadius = 0.017f;
        m.muzzleBrake = true;
        m.bipod = true;
        s.push_back(Row(S, 10, 25000, m));
    }
    {
        GunModelRecipe m = Sniper(0.84f, 0.36f, StockStyle::Folding, kOlive, kSteel);
        m.receiverLength = 0.30f;
        m.receiverHeight = 0.12f;
        m.barrelRadius = 0.02f;
        m.magazine = MagazineStyle::None;  // single shot, loaded by hand
        m.muzzleBrake = true;
        s.push_back(Row(S, 11, 27000, m));
    }
    {
        GunModelRecipe m = Sniper(0.80f, 0.50f, StockStyle::Thumbhole, kBrass, kBlack);
        m.scopeRadius = 0.034f;
        m.bipod = true;
        m.suppressor = true;
        s.push_back(Row(S, 12, 30000, m));
    }

    {
        GunModelRecipe m = Rifle(0.40f, MagazineStyle::Curved, StockStyle::Solid, kBlack, kWalnut);
        s.push_back(Row(R, 0, 3000, m));
    }
    {
        GunModelRecipe m = Rifle(0.36f, MagazineStyle::Box, StockStyle::Skeleton, kBlack, kTan);
        m.carryHandle = true;
        s.push_back(Row(R, 1, 6000, m));
    }
    {
        GunModelRecipe m = Rifle(0.16f, MagazineStyle::Curved, StockStyle::Folding, kGunmetal, kBlack);
        // The three lengths below cut the Rifle base down to a compact gun: receiver 0.36 to 0.30,
        // handguard 0.22 to 0.12, magazine depth 0.13 to 0.11.
        m.receiverLength = 0.30f;
        m.handguardLength = 0.12f;
        m.magazineDepth = 0.11f;
        m.suppressor = true;
        s.push_back(Row(R, 2, 8000, m));
    }
    {
        GunModelRecipe m = Rifle(0.54f, MagazineStyle::Tube, StockStyle::Solid, kSteel, kBeech);
        m.barrelRadius = 0.018f;
        m.handguardLength = 0.20f;
        s.push_back(Row(R, 3, 10000, m));
    }
    return s;
}

// Joins the shop's rows to the player's weapons and checks the match both ways: each row must find
// a weapon, and the row count must equal the number of guns the player can carry. All() runs it
// once. It must not call All() itself, directly or through Find or Maxima, because the sheet is
// still being initialised at that point.
std::vector<GunDef> MakeSheet() {
    std::vector<GunDef> sheet;
    // The loop keeps the returned vector alive until it ends, so its rows can be changed in place
    // and then moved out.
    for (GunDef& row : ShopRows()) {
        // Only a pointer is kept, so names and figures are read from the weapon itself and cannot
        // differ from it.
        row.weapon = fps::WeaponCatalog::Lookup(static_cast<fps::WeaponCategory>(row.category), row.number);
        assert(row.weapon && "a gun of the shop's sheet is missing from fps::WeaponCatalog");
        if (!row.weapon) continue;  // Lookup logged it; the shop cannot show a gun the level lacks
        sheet.push_back(std::move(row));
    }
    // The converse of the lookup above: it catches a weapon added to the player's catalogue
    // without a row here. The rows come to 1 pistol, 13 sniper rifles and 4 assault rifles, 18 in
    // all.
    const size_t carried = fps::WeaponCatalog::DefaultOrder().size();
    assert(sheet.size() == carried && "every gun of fps::WeaponCatalog needs a price and a model here");
    // With asserts compiled out, a mismatch is only logged and the shop runs with the rows that
    // were joined.
    if (sheet.size() != carried)
        engine::Log::Error("GunCatalogue: the sheet sells {} guns but the player can carry {}", sheet.size(),
                           carried);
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
