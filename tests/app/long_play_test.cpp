// A long autoplay run of the real executable, headless: ten minutes of game
// time, several levels won, lost and restarted, menus in between. Memory stays
// flat once the first level has been played (the last level played holds no
// more than the one after the first), and every later start of a scene
// has no more live objects than its first start had (nothing piles up from
// one level to the next). The six-hour run is bench/long_play.sh.
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "tests/app/game_process.h"

namespace {

struct SceneStarts {
    int count = 0;
    long long first = -1, last = -1, most = -1;
};

// "stats: NAME started N times; live objects first A, last B, most C"
SceneStarts StartsOf(const std::string& output, const std::string& scene) {
    const std::string prefix = "stats: " + scene + " started ";
    SceneStarts s;
    std::istringstream lines(output);
    for (std::string line; std::getline(lines, line);) {
        if (line.rfind(prefix, 0) != 0) continue;
        std::string times, live, objects, firstWord, lastWord, mostWord;
        std::istringstream words(line.substr(prefix.size()));
        words >> s.count >> times >> live >> objects >> firstWord >> s.first;
        words.ignore(1) >> lastWord >> s.last;
        words.ignore(1) >> mostWord >> s.most;
    }
    return s;
}

// "stats: resident A MiB after the first level, B MiB in the last level, C MiB at the end, peak D MiB"
// (not read under AddressSanitizer, which holds freed memory back)
[[maybe_unused]] bool ResidentOf(const std::string& output, double& afterFirstLevel, double& lastLevel) {
    const std::string prefix = "stats: resident ";
    std::istringstream lines(output);
    for (std::string line; std::getline(lines, line);) {
        if (line.rfind(prefix, 0) != 0) continue;
        std::istringstream words(line.substr(prefix.size()));
        std::string mb, after, the, first, level, comma;
        words >> afterFirstLevel >> mb >> after >> the >> first >> level >> lastLevel;
        return !words.fail();
    }
    return false;
}

TEST(LongPlay, TenMinutesOfAutoplayKeepMemoryAndObjectsFlat) {
    const std::filesystem::path dir = ridgefire_test::FreshFolder("long-play");
    const ridgefire_test::GameResult r =
        ridgefire_test::RunGame({"--headless", "--autoplay", "--seed", "2", "--frames", "36000", "--stats",
                                 "--data-dir", dir.string(), "--log-level", "error"},
                                dir);
    ASSERT_EQ(r.exitCode, 0) << r.Describe();

    // Enough happened for the figures to mean something: levels ended and the menus came back.
    const SceneStarts levels = StartsOf(r.output, "GamePlay");
    const SceneStarts menus = StartsOf(r.output, "LevelSelection");
    ASSERT_GE(levels.count, 3) << r.Describe();
    ASSERT_GE(menus.count, 3) << r.Describe();
    for (const SceneStarts& s : {levels, menus}) {
        EXPECT_GT(s.first, 0);
        EXPECT_EQ(s.most, s.first) << "a later start had more live objects than the first: " << r.Describe();
    }

#if !defined(__SANITIZE_ADDRESS__)
    // (Under AddressSanitizer freed memory is held back on purpose, so resident size grows.)
    // A level against a level: the last one played against the one after the first (where
    // the run is cut off, in a menu or a level's load, would decide a figure at the end).
    double afterFirstLevel = 0, lastLevel = 0;
    ASSERT_TRUE(ResidentOf(r.output, afterFirstLevel, lastLevel)) << r.Describe();
    EXPECT_GT(afterFirstLevel, 0);
    EXPECT_GT(lastLevel, 0);
    EXPECT_LE(lastLevel, afterFirstLevel * 1.10) << r.Describe();
#endif
}

}  // namespace
