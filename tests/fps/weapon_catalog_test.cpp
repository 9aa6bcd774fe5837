// The player package's gun table: the rig's weapon order (the pistol, sniper
// rifles 0 to 12, then the rifles), lookups by category and gun number and
// their failures, the balance rules of the sniper range, and the pistol's name
// that the level's head-shot rule goes by.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "fps/weapon_catalog.h"

namespace {

using fps::WeaponCatalog;
using fps::WeaponCategory;
using fps::WeaponDef;

// Walks each category and checks that a category and gun number lead to the right place in the one
// ordered table: the pistol at 0, snipers at 1 to 13 and rifles at 14 to 17, 18 in all. Adding a
// gun shifts the first position of the categories after it.
TEST(WeaponCatalogTest, WeaponOrderIsPistolThenSnipersThenRifles) {
    const struct {
        WeaponCategory category;
        int count;
        int firstPosition;
        bool scoped;
    } kCategories[] = {
        {WeaponCategory::Pistol, 1, 0, false},
        {WeaponCategory::Sniper, 13, 1, true},
        {WeaponCategory::Rifle, 4, 14, false},
    };
    const std::vector<WeaponDef>& order = WeaponCatalog::DefaultOrder();
    size_t total = 0;
    for (const auto& c : kCategories) {
        SCOPED_TRACE(std::string(WeaponCatalog::CategoryName(c.category)));
        ASSERT_EQ(WeaponCatalog::CountIn(c.category), c.count);
        total += static_cast<size_t>(c.count);
        for (int n = 0; n < c.count; ++n) {
            const int at = WeaponCatalog::OrderIndex(c.category, n);
            // An assertion rather than an expectation, because the next line indexes the table
            // with this value.
            ASSERT_EQ(at, c.firstPosition + n) << "gun " << n;
            const WeaponDef& d = order[static_cast<size_t>(at)];
            EXPECT_EQ(d.category, c.category);
            EXPECT_EQ(d.number, n);
            EXPECT_EQ(WeaponCatalog::Lookup(c.category, n), &d) << "the table's own entry";
            EXPECT_EQ(WeaponCatalog::Find(c.category, n).name, d.name);
            // A gun counts as scoped when it shows no aiming crosshair; the zoom tests rely on the
            // same flag.
            EXPECT_EQ(!d.showAimingCrosshair, c.scoped) << d.name;
        }
    }
    // Catches an entry whose category is missing from the list above.
    EXPECT_EQ(total, order.size());
    std::set<std::string> names;
    for (const WeaponDef& d : order) names.insert(d.name);
    EXPECT_EQ(names.size(), order.size()) << "every weapon object has a name of its own";
    EXPECT_EQ(order[0].name, "M1911 Scifi") << "the head-shot rule leaves the pistol out by this name";
    // The store's order holds positions in the default order, not gun numbers, so each must be a
    // valid index.
    for (int position : WeaponCatalog::DefaultGunStoreOrder()) {
        EXPECT_GE(position, 0);
        EXPECT_LT(position, static_cast<int>(order.size()));
    }
}

// Compares each sniper rifle with the one before it, which covers the whole range. Damage must
// rise and the field of view must shrink at every step, while fire rate and magazine size may stay
// equal.
TEST(WeaponCatalogTest, SnipersGrowInDamageAndZoomWithTheirNumber) {
    const int count = WeaponCatalog::CountIn(WeaponCategory::Sniper);
    for (int n = 1; n < count; ++n) {
        const WeaponDef* lower = WeaponCatalog::Lookup(WeaponCategory::Sniper, n - 1);
        const WeaponDef* higher = WeaponCatalog::Lookup(WeaponCategory::Sniper, n);
        ASSERT_TRUE(lower && higher);
        EXPECT_GT(higher->damage, lower->damage) << higher->name;
        EXPECT_LT(higher->zoomFOV, lower->zoomFOV) << higher->name << " zooms closer";
        // The fire rate is the time between shots, so a smaller value is a faster gun.
        EXPECT_LE(higher->fireRate, lower->fireRate) << higher->name << " fires no slower";
        EXPECT_GE(higher->bulletsPerClip, lower->bulletsPerClip) << higher->name;
    }
}

TEST(WeaponCatalogTest, AGunThatIsNotThereIsLoggedAndGivesASafeValue) {
    engine::Log::SetStderr(false);
    engine::LogCapture log;
    // One past the last pistol, one past the last sniper rifle, a negative number, and a category
    // value that has no enumerator.
    const struct {
        WeaponCategory category;
        int number;
    } kMissing[] = {
        {WeaponCategory::Pistol, 1},
        {WeaponCategory::Sniper, 13},
        {WeaponCategory::Rifle, -1},
        {static_cast<WeaponCategory>(7), 0},
    };
    for (const auto& m : kMissing) {
        SCOPED_TRACE(m.number);
        EXPECT_EQ(WeaponCatalog::OrderIndex(m.category, m.number), -1);
        EXPECT_EQ(WeaponCatalog::Lookup(m.category, m.number), nullptr);
        EXPECT_EQ(WeaponCatalog::Find(m.category, m.number).name, WeaponDef{}.name);
    }
    // Three lookups for each of four rows, so 12 errors: every failed lookup logs exactly once.
    // The count is taken before the calls below, so whether those log is left open.
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 3 * std::size(kMissing));
    EXPECT_EQ(WeaponCatalog::CountIn(static_cast<WeaponCategory>(7)), 0);
    EXPECT_EQ(WeaponCatalog::CategoryName(static_cast<WeaponCategory>(7)), "");
    EXPECT_EQ(WeaponCatalog::CategoryName(WeaponCategory::Rifle), "Rifle");
    // The setting outlives this test, so it is put back. Only expectations are used above, so a
    // failure can't skip this line.
    engine::Log::SetStderr(true);
}

}  // namespace
