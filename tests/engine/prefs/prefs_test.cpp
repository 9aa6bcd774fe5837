// The Prefs facade the game's components call: it always has a store, and
// it reaches exactly the store that was set.
#include "engine/prefs/prefs.h"

#include <gtest/gtest.h>

#include <climits>

#include "engine/prefs/memory_prefs_store.h"

namespace engine {
namespace {

// Leaves a fresh in-memory store behind for the next test.
class PrefsFacadeTest : public ::testing::Test {
  protected:
    // The store is shared by the whole process, so values left by one test would otherwise show up
    // in the next.
    void TearDown() override { Prefs::SetStore(nullptr); }
};

TEST_F(PrefsFacadeTest, WorksBeforeAnyStoreIsSet) {
    // A read of an absent key gives the caller's default, or 0 and empty text when none is passed.
    EXPECT_EQ(Prefs::GetInt("Sound", 1), 1);
    EXPECT_EQ(Prefs::GetInt("totalCoins"), 0);
    EXPECT_EQ(Prefs::GetString("Mode"), "");
    Prefs::SetInt("totalCoins", 800);
    EXPECT_EQ(Prefs::GetInt("totalCoins"), 800);
}

TEST_F(PrefsFacadeTest, EachOperationReachesTheStoreThatWasSet) {
    auto owned = std::make_unique<MemoryPrefsStore>();
    // Prefs owns the store after the move; this pointer stays valid while it is installed and lets
    // the test look behind the facade.
    MemoryPrefsStore* store = owned.get();
    store->SetInt("Level_2", 1);
    store->SetString("Mode", "Level");
    Prefs::SetStore(std::move(owned));
    ASSERT_EQ(&Prefs::Store(), store);

    Prefs::SetInt("totalCoins", 1200);
    Prefs::SetString("Mode", "Survival");
    Prefs::DeleteKey("Level_2");

    EXPECT_EQ(store->GetInt("totalCoins", 0), 1200);
    EXPECT_EQ(store->GetString("Mode", ""), "Survival");
    EXPECT_FALSE(store->HasKey("Level_2"));
    // Now the other way round: a write made directly on the store must be visible through the
    // facade, which a cached copy would miss.
    store->SetInt("RateGame", 1);
    EXPECT_TRUE(Prefs::HasKey("RateGame"));
    EXPECT_EQ(Prefs::GetInt("RateGame", 0), 1);
    // A value of the other type is not converted: RateGame holds the number 1 and reads as "no",
    // Mode holds text and reads as -1.
    EXPECT_EQ(Prefs::GetString("RateGame", "no"), "no");
    EXPECT_EQ(Prefs::GetInt("Mode", -1), -1);
}

TEST_F(PrefsFacadeTest, SetStoreHandsBackThePreviousStore) {
    auto first = std::make_unique<MemoryPrefsStore>();
    PrefsStore* firstRaw = first.get();
    Prefs::SetStore(std::move(first));
    Prefs::SetInt("GamePlayCount", 2);

    // The caller now owns the old store, whose values stay readable, and none of them are carried
    // over to the new one.
    std::unique_ptr<PrefsStore> previous = Prefs::SetStore(std::make_unique<MemoryPrefsStore>());
    EXPECT_EQ(previous.get(), firstRaw);
    EXPECT_EQ(previous->GetInt("GamePlayCount", 0), 2);
    EXPECT_FALSE(Prefs::HasKey("GamePlayCount"));
}

TEST_F(PrefsFacadeTest, NullStoreInstallsAnEmptyMemoryStore) {
    Prefs::SetInt("FirstTime", 1);
    Prefs::SetStore(nullptr);
    EXPECT_FALSE(Prefs::HasKey("FirstTime"));
    Prefs::SetInt("FirstTime", 1);
    EXPECT_EQ(Prefs::GetInt("FirstTime", 0), 1);
}

// A sum outside the range stops at its end instead of overflowing: INT_MAX - 100 plus 500 gives
// INT_MAX. INT_MIN plus INT_MAX is -1, which fits and must come out exact.
TEST_F(PrefsFacadeTest, AddIntSavesTheSumHeldAtTheRangeOfInt) {
    const struct {
        bool stored;
        int before;
        int delta;
        int defaultValue;
        int after;
    } cases[] = {
        {true, 1000, 500, 0, 1500},
        {false, 0, 500, 200, 700},  // counted from the default when absent
        {true, INT_MAX - 100, 500, 0, INT_MAX},
        {true, INT_MAX, 1, 0, INT_MAX},
        {true, 300, -2000, 0, -1700},
        {true, INT_MIN + 5, -10, 0, INT_MIN},
        {true, INT_MIN, INT_MAX, 0, -1},
    };
    for (const auto& c : cases) {
        // An empty store for each row, so that the row with nothing stored really counts from its
        // default: 200 + 500 = 700.
        Prefs::SetStore(nullptr);
        if (c.stored) Prefs::SetInt("totalCoins", c.before);
        EXPECT_EQ(Prefs::AddInt("totalCoins", c.delta, c.defaultValue), c.after)
            << c.before << " + " << c.delta;
        // The stored value must be the same limited sum that AddInt returned.
        EXPECT_EQ(Prefs::GetInt("totalCoins", 0), c.after) << c.before << " + " << c.delta;
    }
}

}  // namespace
}  // namespace engine
