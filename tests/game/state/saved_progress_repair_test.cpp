// The start-up repair of saved progress: coins and each mode's unlocked-level
// count out of range are put back in range and logged; values in range and
// keys never stored stay as they are.
#include "game/state/saved_progress_repair.h"

#include <gtest/gtest.h>

#include <climits>
#include <optional>
#include <string>

#include "engine/core/log.h"
#include "engine/prefs/prefs.h"

namespace {

using engine::Prefs;

// Checks SavedProgressRepair::Run by storing one value, running the repair and reading the same
// key back. Each table row gives the stored value, the value expected afterwards and whether a
// warning naming the key is due; an empty optional stands for a key that is not there. The store
// is reset before each row, so rows do not depend on one another.
class SavedProgressRepairTest : public testing::Test {
  protected:
    void SetUp() override {
        engine::Log::SetStderr(false);
        Prefs::SetStore(nullptr);
    }
    void TearDown() override {
        Prefs::SetStore(nullptr);
        engine::Log::SetStderr(true);
    }
};

TEST_F(SavedProgressRepairTest, OutOfRangeValuesComeBackInRangeAndTheRestStays) {
    const struct {
        const char* key;
        std::optional<int> stored;  // nothing: never stored
        std::optional<int> after;
        bool logged;
    } kCases[] = {
        {"totalCoins", -5, 0, true},
        {"totalCoins", INT_MIN, 0, true},
        {"totalCoins", 0, 0, false},
        {"totalCoins", 12500, 12500, false},
        {"totalCoins", std::nullopt, std::nullopt, false},
        {"LastLevelUnlockClassicMode", 1000, 11, true},
        {"LastLevelUnlockClassicMode", 11, 11, false},
        {"LastLevelUnlockClassicMode", 12, 11, true},
        {"LastLevelUnLock", -3, 1, true},
        {"LastLevelUnLock", 0, 0, false},
        {"LastLevelUnLock", 4, 4, false},
        {"LastLevelUnlockSpaceMode", INT_MIN, 1, true},
        {"LastLevelUnlockSpaceMode", INT_MAX, 11, true},
        {"LastLevelUnlockSpaceMode", std::nullopt, std::nullopt, false},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(std::string(c.key) + " " + (c.stored ? std::to_string(*c.stored) : "unset"));
        // The unset rows need this: totalCoins is expected to be missing right after a row that
        // stored 12500 under it.
        Prefs::SetStore(nullptr);
        if (c.stored) Prefs::SetInt(c.key, *c.stored);
        // Made anew for each row, so a warning from an earlier row cannot satisfy this one.
        engine::LogCapture log;
        SavedProgressRepair::Run();
        EXPECT_EQ(Prefs::HasKey(c.key), c.after.has_value());
        if (c.after) {
            // No row expects -99, so a missing key cannot pass for a repaired value.
            EXPECT_EQ(Prefs::GetInt(c.key, -99), *c.after);
        }
        EXPECT_EQ(log.Contains(engine::LogLevel::Warning, c.key), c.logged);
    }
}

}  // namespace
