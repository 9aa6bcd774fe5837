// ads.conf: the per-network fill, latency and countdown, the AppLovin key,
// bad lines logged by number without their values, and the built-in
// defaults when there is no file.
#include <gtest/gtest.h>

#include <unistd.h>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/core/log.h"
#include "game/ads/ad_settings.h"

namespace {

using ads::AdSettings;
using ads::NetworkSettings;

// Every test gets a fresh fixture, so no captured line or folder path carries over from one test
// to the next. Parse tests work on strings alone; the folder is created on disk by the LoadFrom
// test.
class AdSettingsTest : public testing::Test {
  protected:
    AdSettingsTest() { engine::Log::SetStderr(false); }
    ~AdSettingsTest() override {
        // The tests that never create the folder get here too: remove_all on a missing path just
        // removes nothing and does not throw.
        std::filesystem::remove_all(folder);
        engine::Log::SetStderr(true);
    }

    // Searches whole log lines at all levels, so a value leaked through an info line would be
    // found as well as one in an error.
    bool NoLineContains(std::string_view text) const {
        for (const engine::LogLine& l : log.Lines())
            if (l.text.find(text) != std::string::npos) return false;
        return true;
    }

    engine::LogCapture log;
    // Process id plus test name keep parallel runs and neighbouring tests out of each other's
    // files. This builds a path and creates nothing.
    std::filesystem::path folder = std::filesystem::temp_directory_path() /
                                   ("ridgefire-ads-" + std::to_string(::getpid()) + "-" +
                                    testing::UnitTest::GetInstance()->current_test_info()->name());
};

TEST_F(AdSettingsTest, WithoutSettingsEveryNetworkFillsAfterHalfASecond) {
    AdSettings s = AdSettings::Parse("");
    for (const char* network : {"admob", "chartboost", "applovin", "video"}) {
        SCOPED_TRACE(network);
        const NetworkSettings* n = s.Find(network);
        // An ASSERT, because the checks below dereference the pointer.
        ASSERT_NE(n, nullptr);
        EXPECT_TRUE(n->fill);
        EXPECT_TRUE(n->RewardedFills());
        EXPECT_FLOAT_EQ(n->latencySeconds, 0.5f);
    }
    EXPECT_TRUE(s.appLovinSdkKey.empty());
    EXPECT_EQ(s.Find("unity"), nullptr);
}

TEST_F(AdSettingsTest, EachSettingLandsOnItsNetwork) {
    // The text mixes accepted forms: full-line and trailing comments, leading spaces, no spaces
    // around '=', a blank line, and both "false" and "off" for a switch.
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
    EXPECT_TRUE(s.video.fill);
    // rewarded_fill overrides the rewarded answer alone: the video network still fills ordinary
    // ads here, while admob above lost both through fill.
    EXPECT_FALSE(s.video.RewardedFills());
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
        // Without this, a message from an earlier case could satisfy or spoil the checks of this
        // one.
        log.Clear();
        const AdSettings s =
            AdSettings::Parse(std::string("admob.latency = 4\n") + c.line + "\n", "ads.conf");
        EXPECT_TRUE(log.Contains(engine::LogLevel::Error, std::string("ADS: ads.conf ") + c.logged));
        EXPECT_TRUE(NoLineContains("SECRETWORD"));
        EXPECT_FLOAT_EQ(s.admob.latencySeconds, 4) << "the good line still counts";
        EXPECT_TRUE(s.admob.fill);
        // A rejected latency leaves the default of 0.5 in place; -1 is neither stored nor clamped
        // to 0.
        EXPECT_FLOAT_EQ(s.video.latencySeconds, 0.5f);
    }
}

TEST_F(AdSettingsTest, TheAppLovinKeyIsNeverLogged) {
    log.Clear();
    // The second line names the key but has no '=', so the parser has a complaint to log while the
    // key from the first line is already known, and that first value must survive.
    const AdSettings s = AdSettings::Parse("applovin.sdk_key = Zk8sQ2Lm\napplovin.sdk_key\n");
    EXPECT_EQ(s.appLovinSdkKey, "Zk8sQ2Lm");
    EXPECT_TRUE(NoLineContains("Zk8sQ2Lm"));
}

TEST_F(AdSettingsTest, LoadFromReadsTheDataFoldersFileOrFallsBackToDefaults) {
    // The folder does not exist yet, which counts as having no settings: an info line, not an
    // error.
    AdSettings none = AdSettings::LoadFrom(folder);
    EXPECT_TRUE(none.admob.fill);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "ADS: no ads.conf in"));

    std::filesystem::create_directories(folder);
    // The temporary stream closes at the end of this statement, so the text is on disk before
    // LoadFrom opens the file.
    std::ofstream(folder / "ads.conf") << "video.fill = false\nadmob.latency = 1.5\n";
    const AdSettings read = AdSettings::LoadFrom(folder);
    EXPECT_FALSE(read.video.fill);
    EXPECT_FLOAT_EQ(read.admob.latencySeconds, 1.5f);

    std::filesystem::remove(folder / "ads.conf");
    // A directory in the file's place exists but cannot be read as text. Unlike removed read
    // permission, this also fails for a user with full rights.
    std::filesystem::create_directories(folder / "ads.conf");
    log.Clear();
    const AdSettings unreadable = AdSettings::LoadFrom(folder);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "ADS: cannot read"));
    // The earlier file had turned video.fill off; true here shows that a failed read yields the
    // defaults and nothing remembered from the last load.
    EXPECT_TRUE(unreadable.video.fill);
}

}  // namespace
