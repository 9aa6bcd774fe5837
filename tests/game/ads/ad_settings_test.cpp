// ads.conf: the per-network fill, latency and countdown, the AppLovin key,
// bad lines logged by number without their values, and the built-in
// defaults when there is no file.
#include <gtest/gtest.h>

#include <unistd.h>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "game/ads/ad_settings.h"

namespace {

using ads::AdSettings;
using ads::NetworkSettings;

// Feeds settings text to `AdSettings::Parse` and real files to `AdSettings::LoadFrom`, then checks
// the value each network ends up with, the `keysRead` list and the captured log lines. Parsing
// starts from built-in defaults and applies lines from top to bottom, so the order of lines in the
// test text matters. Each test has its own log capture and its own folder path. That path is only
// a name until a test creates the folder. Stderr logging is off while a test runs and is turned
// back on afterwards.
class AdSettingsTest : public testing::Test {
  protected:
    AdSettingsTest() { engine::Log::SetStderr(false); }
    ~AdSettingsTest() override {
        // Tests that never create the folder are fine here, because `remove_all` on a missing path
        // removes nothing. It also clears the directory named ads.conf that the load test leaves
        // behind.
        std::filesystem::remove_all(folder);
        engine::Log::SetStderr(true);
    }

    // Searches captured lines of every level, so a value that slips into an info line fails the
    // test just as one in an error line does.
    bool NoLineContains(std::string_view text) const {
        for (const engine::LogLine& l : log.Lines())
            if (l.text.find(text) != std::string::npos) return false;
        return true;
    }

    engine::LogCapture log;
    // The process id and the test name keep parallel runs out of each other's folders.
    // `current_test_info()` is null outside a running test, so this initialiser relies on the
    // fixture being built for one.
    std::filesystem::path folder = std::filesystem::temp_directory_path() /
                                   ("ridgefire-ads-" + std::to_string(::getpid()) + "-" +
                                    testing::UnitTest::GetInstance()->current_test_info()->name());
};

// On the desktop nobody is shown an ad they did not ask for: without settings the
// forced formats never fill, and the two rewarded videos fill after half a second.
TEST_F(AdSettingsTest, WithoutSettingsOnlyTheRewardedVideosFill) {
    const struct {
        const char* network;
        bool rewardedFills;
    } cases[] = {{"admob", false}, {"chartboost", false}, {"applovin", true}, {"video", true}};
    AdSettings s = AdSettings::Parse("");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.network);
        const NetworkSettings* n = s.Find(c.network);
        ASSERT_NE(n, nullptr);
        EXPECT_FALSE(n->fill) << "a forced format fills by default";
        EXPECT_EQ(n->RewardedFills(), c.rewardedFills);
        EXPECT_FLOAT_EQ(n->latencySeconds, 0.5f);
    }
    EXPECT_TRUE(s.appLovinSdkKey.empty());
    EXPECT_TRUE(s.keysRead.empty());
    EXPECT_EQ(s.Find("unity"), nullptr);
}

TEST_F(AdSettingsTest, ForcedAdsTurnsEveryForcedFormatOnAndLaterLinesWin) {
    const AdSettings on = AdSettings::Parse("forced_ads = true\nchartboost.fill = false\n");
    EXPECT_TRUE(on.admob.fill);
    EXPECT_FALSE(on.chartboost.fill) << "the later line wins";
    EXPECT_TRUE(on.applovin.fill);
    EXPECT_TRUE(on.video.fill);
    EXPECT_TRUE(on.video.RewardedFills());
    EXPECT_EQ(on.keysRead, (std::vector<std::string>{"forced_ads (line 1)", "chartboost.fill (line 2)"}));

    // The same rule in the other direction: the general key comes later and overrides the
    // network's own line. It also shows that `on` and `no` are accepted as booleans.
    const AdSettings off = AdSettings::Parse("admob.fill = on\nforced_ads = no\n");
    EXPECT_FALSE(off.admob.fill);

    const AdSettings bad = AdSettings::Parse("forced_ads = SECRETWORD\n", "ads.conf");
    EXPECT_FALSE(bad.admob.fill);
    EXPECT_TRUE(
        log.Contains(engine::LogLevel::Error, "ADS: ads.conf line 1: 'forced_ads' needs true or false"));
    EXPECT_TRUE(NoLineContains("SECRETWORD"));
    EXPECT_TRUE(bad.keysRead.empty());
}

TEST_F(AdSettingsTest, EachSettingLandsOnItsNetwork) {
    // The text mixes the accepted layouts: a whole-line comment, leading spaces, no spaces around
    // '=', a trailing comment and a blank line.
    const AdSettings s = AdSettings::Parse(
        "# house ads for a no-fill session\n"
        "admob.fill = false\n"
        "  chartboost.latency=2.5   # slow\n"
        "applovin.countdown = 8\n"
        "video.rewarded_fill = off\n"
        "video.latency = 0\n"
        "\n"
        "applovin.sdk_key = AbC123\n");
    EXPECT_FALSE(s.admob.fill);
    EXPECT_FALSE(s.admob.RewardedFills()) << "rewarded fill follows fill when unset";
    EXPECT_FLOAT_EQ(s.chartboost.latencySeconds, 2.5f);
    EXPECT_FLOAT_EQ(s.applovin.countdownSeconds, 8);
    EXPECT_FALSE(s.video.fill);
    EXPECT_FALSE(s.video.RewardedFills());
    // Zero is a valid latency and replaces the default of 0.5; the bad-line cases show that -1 is
    // refused.
    EXPECT_FLOAT_EQ(s.video.latencySeconds, 0);
    EXPECT_EQ(s.appLovinSdkKey, "AbC123");
    EXPECT_TRUE(log.Lines().empty());
}

TEST_F(AdSettingsTest, BadLinesAreLoggedByNumberWithoutTheirValuesAndSkipped) {
    const struct {
        const char* line;
        const char* logged;
    } cases[] = {
        {"admob.fill = SECRETWORD", "line 2: 'admob.fill' needs true or false"},
        {"video.latency = -SECRETWORD", "line 2: 'video.latency' needs a number of seconds"},
        {"video.latency = -1", "line 2: 'video.latency' needs a number of seconds"},
        {"video.countdown = 3s", "line 2: 'video.countdown' needs a number of seconds"},
        {"unity.fill = true", "line 2: unknown network in 'unity.fill'"},
        {"admob.colour = red", "line 2: unknown setting 'admob.colour'"},
        {"SECRETWORD", "line 2: no '=' in the line"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        log.Clear();
        const AdSettings s =
            AdSettings::Parse(std::string("admob.latency = 4\n") + c.line + "\n", "ads.conf");
        EXPECT_TRUE(log.Contains(engine::LogLevel::Error, std::string("ADS: ads.conf ") + c.logged));
        EXPECT_TRUE(NoLineContains("SECRETWORD"));
        EXPECT_FLOAT_EQ(s.admob.latencySeconds, 4) << "the good line still counts";
        EXPECT_FALSE(s.admob.fill);
        EXPECT_FLOAT_EQ(s.video.latencySeconds, 0.5f);
        EXPECT_EQ(s.keysRead, std::vector<std::string>{"admob.latency (line 1)"})
            << "the bad line set nothing";
    }
}

TEST_F(AdSettingsTest, TheAppLovinKeyIsNeverLogged) {
    log.Clear();
    const AdSettings s = AdSettings::Parse("applovin.sdk_key = Zk8sQ2Lm\napplovin.sdk_key\n");
    EXPECT_EQ(s.appLovinSdkKey, "Zk8sQ2Lm");
    EXPECT_TRUE(NoLineContains("Zk8sQ2Lm"));
}

TEST_F(AdSettingsTest, LoadFromReadsTheDataFoldersFileOrFallsBackToDefaults) {
    AdSettings none = AdSettings::LoadFrom(folder);
    EXPECT_FALSE(none.admob.fill);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "ADS: no ads.conf in"));

    std::filesystem::create_directories(folder);
    // The temporary stream is destroyed at the end of this statement, which flushes and closes the
    // file before `LoadFrom` opens it.
    std::ofstream(folder / "ads.conf") << "forced_ads = true\nvideo.fill = false\nadmob.latency = 1.5\n"
                                       << "applovin.sdk_key = Zk8sQ2Lm\n";
    const AdSettings read = AdSettings::LoadFrom(folder);
    EXPECT_TRUE(read.admob.fill);
    EXPECT_FALSE(read.video.fill);
    EXPECT_FLOAT_EQ(read.admob.latencySeconds, 1.5f);
    // What was read is logged by key and line, never by value.
    EXPECT_TRUE(log.Contains(engine::LogLevel::Info,
                             "forced_ads (line 1), video.fill (line 2), admob.latency (line 3), "
                             "applovin.sdk_key (line 4)"));
    EXPECT_TRUE(NoLineContains("Zk8sQ2Lm"));

    // A directory called ads.conf exists but cannot be read as a file, which gives a read error
    // without depending on file permissions. It must be reported as an error, not as a missing
    // file.
    std::filesystem::remove(folder / "ads.conf");
    std::filesystem::create_directories(folder / "ads.conf");
    log.Clear();
    const AdSettings unreadable = AdSettings::LoadFrom(folder);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "ADS: cannot read"));
    // The failed read gives plain defaults, with nothing carried over from the file loaded
    // earlier: forced video off, rewarded video on.
    EXPECT_FALSE(unreadable.video.fill);
    EXPECT_TRUE(unreadable.video.RewardedFills());
}

}  // namespace
