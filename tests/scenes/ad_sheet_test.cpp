// Every screen that holds an ad manager fills it from the one ad sheet: the
// app's ids and pages are the same on every screen (the AdMob client is always
// started with the one app id), and each screen asks for its own units.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "scenes/ad_sheet.h"
#include "tests/scenes/game_scenes_test.h"

namespace {

using scenes::AdUnits;
using scenes::kAdSheet;

struct ScreenAds {
    const char* scene;
    AdUnits units;  // the sheet's row the screen should read
};

void PrintTo(const ScreenAds& screen, std::ostream* os) {
    *os << screen.scene;
}

class AdSheetTest : public GameScenesTest<testing::TestWithParam<ScreenAds>> {};

TEST_P(AdSheetTest, TheScreensAdManagerReadsTheSheet) {
    const ScreenAds& screen = GetParam();
    ASSERT_TRUE(engine.LoadSceneNow(screen.scene));
    engine.RunFrames(2, 1.0f / 60.0f);
    const AdsManager* ads = AdsManager::instance.get();
    ASSERT_NE(ads, nullptr) << "the screen holds an ad manager";

    EXPECT_EQ(ads->AppAndroidId, kAdSheet.appId);
    EXPECT_EQ(ads->UnityAd_AndroidId, kAdSheet.videoGameId);
    EXPECT_EQ(ads->rateUsLink, kAdSheet.rateUsLink);
    EXPECT_EQ(ads->moreAppsLink, kAdSheet.moreAppsLink);
    EXPECT_EQ(ads->privacyPolicyLink, kAdSheet.privacyPolicyLink);
    EXPECT_EQ(ads->BannerAndroidId, screen.units.banner);
    EXPECT_EQ(ads->InterstitialAndroidId, screen.units.interstitial);

    ASSERT_FALSE(fakes.admob->initializedWith.empty()) << "the screen starts AdMob";
    for (const std::string& appId : fakes.admob->initializedWith) EXPECT_EQ(appId, kAdSheet.appId);
}

INSTANTIATE_TEST_SUITE_P(
    EveryScreenWithAds, AdSheetTest,
    testing::Values(ScreenAds{"MainMenu", kAdSheet.menus}, ScreenAds{"ModeSelection", kAdSheet.menus},
                    ScreenAds{"LevelSelection", kAdSheet.levelSelection},
                    ScreenAds{"GamePlay", kAdSheet.outpost}, ScreenAds{"GamePlayMars", kAdSheet.mars}),
    [](const testing::TestParamInfo<ScreenAds>& info) { return std::string(info.param.scene); });

}  // namespace
