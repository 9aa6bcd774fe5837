// A saved store whose keys hold values out of every range (a sound setting
// of 7, negative coins, an unlock count of 1000, a mode that does not exist,
// text where a number belongs): every scene of the first front end starts,
// runs and takes random input from it without a crash, and leaves a sound store
// with coins that are not negative and unlock counts within the levels that
// exist. Errors may be logged.
#include <gtest/gtest.h>

#include <climits>
#include <variant>

#include "engine/prefs/sqlite_prefs_store.h"
#include "tests/app/game_process.h"
#include "tests/app/saved_progress.h"

using ridgefire_test::FirstListScenes;
using ridgefire_test::FreshFolder;
using ridgefire_test::GameResult;
using ridgefire_test::RunGame;
using ridgefire_test::SavedProgressFaults;

namespace {

struct BadValue {
    const char* key;
    std::variant<int, const char*> value;
};

const BadValue kBadValues[] = {
    {"Sound", 7},                          // 0 or 1
    {"totalCoins", -5},                    // never below 0
    {"LastLevelUnlockClassicMode", 1000},  // far past the last level
    {"LastLevelUnLock", -3},
    {"LastLevelUnlockSpaceMode", INT_MIN},
    {"Mode", "x"},           // "Level", "Snow" or "Survival"
    {"SelectedPlayer", 99},  // past the last player
    {"Sniper0", "yes"},      // text under an int key
    {"Rifle2", -1},
    {"GamePlayCount", INT_MAX},  // the next level played overflows it
    {"RateGame", 42},
    {"Equiped", 1000},  // past the last gun of the showcase
    {"GunUnlcked3", 5},
    {"Level0", "open"},
    {"Level7", -9},
    {"TotalCash", INT_MIN},
    {"Selected_Level", 0},
    {"Unlock_Levelx", 500},  // the mission unlock key the bad "Mode" leads to
    {"DailyProgress", 400},
    {"EventClickedDay", 99},
    {"EventClickedMonth", 13},
    {"FirstTime", "later"},
};

void WriteBadStore(const std::filesystem::path& dir) {
    engine::SqlitePrefsStore store(dir);
    for (const BadValue& v : kBadValues) {
        if (const int* n = std::get_if<int>(&v.value))
            store.SetInt(v.key, *n);
        else
            store.SetString(v.key, std::get<const char*>(v.value));
    }
}

class BadSaves : public ::testing::TestWithParam<std::string> {
  protected:
    void SetUp() override { dir = FreshFolder("bad-saves-" + GetParam()); }
    void TearDown() override { std::filesystem::remove_all(dir); }
    std::filesystem::path dir;
};

}  // namespace

TEST_P(BadSaves, TheSceneStartsRunsAndTakesRandomInput) {
    const std::string& scene = GetParam();
    const std::vector<std::string> runs[] = {
        {"--frames", "300"},
        {"--seed", "5", "--monkey", "300"},
    };
    for (const std::vector<std::string>& run : runs) {
        // Each run starts from the bad values, whatever the last one wrote back.
        WriteBadStore(dir);
        std::vector<std::string> args = {"--headless", "--scene",     scene,  "--data-dir",
                                         dir.string(), "--log-level", "error"};
        args.insert(args.end(), run.begin(), run.end());
        GameResult r = RunGame(args, dir);
        EXPECT_EQ(r.exitCode, 0) << scene << " " << run.front() << ": " << r.Describe();
        EXPECT_EQ(SavedProgressFaults(dir), std::vector<std::string>{}) << scene << " " << run.front();
    }
}

INSTANTIATE_TEST_SUITE_P(FirstList, BadSaves, ::testing::ValuesIn(FirstListScenes()),
                         [](const ::testing::TestParamInfo<std::string>& info) { return info.param; });
