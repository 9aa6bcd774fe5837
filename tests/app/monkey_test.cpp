// `ridgefire --monkey N`: random input over every scene of the first front
// end ends with exit status 0 (and, in the sanitizer build, no report) and a
// sound store with sane coins and unlock counts, goes
// through every registered scene, and repeats itself exactly for one seed.
#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>

#include "app/game_app.h"
#include "engine/core/scene_registry.h"
#include "scenes/scene_lists.h"
#include "tests/app/game_process.h"
#include "tests/app/saved_progress.h"

using ridgefire_test::FirstListScenes;
using ridgefire_test::FreshFolder;
using ridgefire_test::GameResult;
using ridgefire_test::RunGame;
using ridgefire_test::SavedProgressFaults;

namespace {

// What the monkey's summary lines say.
struct Summary {
    long long events = -1;
    long long frames = -1;
    std::string digest;
    std::vector<std::string> scenesSeen;
};

Summary ReadSummary(const std::string& output) {
    Summary s;
    // "monkey: N events, N frames, N quit requests, digest HEX16, ..." and "monkey: scenes seen: A B C".
    std::istringstream lines(output);
    for (std::string line; std::getline(lines, line);) {
        std::istringstream words(line);
        std::string tag, a, b, c, d, e, f;
        long long events = 0, frames = 0, quits = 0;
        if (line.rfind("monkey: scenes seen: ", 0) == 0) {
            std::istringstream names(line.substr(21));
            for (std::string name; names >> name;) s.scenesSeen.push_back(name);
        } else if (words >> tag >> events >> a >> frames >> b >> quits >> c >> d >> e >> f &&
                   tag == "monkey:" && a == "events," && b == "frames," && c == "quit" && d == "requests," &&
                   e == "digest" && f.size() == 17 && f.back() == ',' &&
                   f.find_first_not_of("0123456789abcdef") == 16) {
            f.pop_back();
            s.events = events;
            s.frames = frames;
            s.digest = f;
        }
    }
    return s;
}

GameResult RunMonkey(const std::filesystem::path& dir, long long events, int seed,
                     const std::string& start = "MainMenu") {
    return RunGame({"--headless", "--scene", start, "--seed", std::to_string(seed), "--monkey",
                    std::to_string(events), "--data-dir", dir.string(), "--log-level", "error"},
                   dir);
}

class MonkeyRun : public ::testing::Test {
  protected:
    void SetUp() override {
        dir = FreshFolder(::testing::UnitTest::GetInstance()->current_test_info()->name());
    }
    void TearDown() override { std::filesystem::remove_all(dir); }
    std::filesystem::path dir;
};

}  // namespace

TEST_F(MonkeyRun, AFewThousandEventsOverTheFirstListExitZeroAndVisitEveryScene) {
    const std::vector<std::string> scenes = FirstListScenes();
    ASSERT_FALSE(scenes.empty());
    // The monkey moves on every 200 events: enough for each scene twice.
    const long long events = std::max<long long>(3000, 400LL * static_cast<long long>(scenes.size()));
    GameResult r = RunMonkey(dir, events, 7);
    ASSERT_EQ(r.exitCode, 0) << r.Describe();
    EXPECT_EQ(SavedProgressFaults(dir), std::vector<std::string>{}) << "what the random play saved";
    Summary s = ReadSummary(r.output);
    EXPECT_EQ(s.events, events) << r.Describe();
    for (const std::string& scene : scenes)
        EXPECT_NE(std::find(s.scenesSeen.begin(), s.scenesSeen.end(), scene), s.scenesSeen.end())
            << scene << " was never the active scene\n"
            << r.Describe();
}

TEST_F(MonkeyRun, StartedOnTheSecondFrontEndItGoesThroughEverySceneOfTheSecondList) {
    ridgefire::RegisterAllScenes();
    const std::vector<std::string> scenes = engine::SceneRegistry::ScenesOf(scenes::kSecondFrontEnd);
    ASSERT_NE(std::find(scenes.begin(), scenes.end(), "Main_Menu"), scenes.end());
    const long long events = std::max<long long>(2000, 400LL * static_cast<long long>(scenes.size()));
    GameResult r = RunMonkey(dir, events, 5, "Main_Menu");
    ASSERT_EQ(r.exitCode, 0) << r.Describe();
    Summary s = ReadSummary(r.output);
    EXPECT_EQ(s.events, events) << r.Describe();
    for (const std::string& scene : scenes)
        EXPECT_NE(std::find(s.scenesSeen.begin(), s.scenesSeen.end(), scene), s.scenesSeen.end())
            << scene << " was never the active scene\n"
            << r.Describe();
    // None of the first front end's scenes: the lists stay apart.
    EXPECT_EQ(std::find(s.scenesSeen.begin(), s.scenesSeen.end(), "MainMenu"), s.scenesSeen.end())
        << r.Describe();
}

TEST_F(MonkeyRun, TheSameSeedRepeatsTheEventsAndAnotherSeedDoesNot) {
    const int seeds[] = {3, 3, 4};
    std::vector<Summary> runs;
    for (int seed : seeds) {
        std::filesystem::path runDir = dir / std::to_string(runs.size());
        std::filesystem::create_directories(runDir);
        GameResult r = RunMonkey(runDir, 1000, seed);
        ASSERT_EQ(r.exitCode, 0) << "seed " << seed << ": " << r.Describe();
        runs.push_back(ReadSummary(r.output));
        ASSERT_EQ(runs.back().digest.size(), 16u) << r.Describe();
    }
    EXPECT_EQ(runs[0].digest, runs[1].digest);
    EXPECT_EQ(runs[0].frames, runs[1].frames);
    EXPECT_NE(runs[0].digest, runs[2].digest);
}
