// The house networks of the desktop build, through the ad manager and the
// widgets a player taps: loads that take their latency, no fill, the
// full-screen ad with its countdown and close or skip button, game time
// stopped while it is up, the rewarded video's result from the player's taps,
// the banner strip, and the network events the manager logs.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/scene_registry.h"
#include "engine/core/time.h"
#include "engine/input/input_queue.h"
#include "engine/input/input_system.h"
#include "engine/prefs/prefs.h"
#include "engine/render/image_store.h"
#include "engine/ui/button.h"
#include "engine/ui/ui_system.h"
#include "game/ads/ad_networks.h"
#include "game/ads/ad_networks_system.h"
#include "game/ads/ads_manager.h"
#include "game/ads/house_ad_art.h"
#include "game/ads/house_ad_overlay.h"
#include "game/ads/house_ad_screen.h"

namespace {

constexpr const char* kList = "house-ads-tests";
constexpr float kFrame = 1.0f / 60.0f;

// Start hands `settings` to the house networks and loads a scene whose loader makes an AdsManager,
// so a test changes the settings first and calls Start again for a new set-up. Tests then ask the
// manager for ads, let frames pass for latency and countdown, and tap the overlay's widgets. The
// networks, the ad on screen, the banner and the interstitial are reached through statics, so the
// destructor has to clear them between tests.
class HouseAdsTest : public testing::Test {
  protected:
    HouseAdsTest() {
        engine::Log::SetStderr(false);
        engine::Prefs::SetStore(nullptr);
        engine::InputQueue::Clear();
        engine.AddSystem(std::make_unique<engine::InputSystem>());
        ui = &engine.GetOrAddSystem<engine::UISystem>();
        // The three names share one loader. The manager is the same in each, and what differs for
        // the code under test is the scene's name.
        for (const char* scene : {"MainMenu", "LevelSelection", "GamePlay"})
            engine::SceneRegistry::Register(kList, scene, {nullptr, [](const std::shared_ptr<void>&) {
                                                               engine::GameObject::Create("AdsManager")
                                                                   ->AddComponent<AdsManager>()
                                                                   ->InterstitialAndroidId =
                                                                   "interstitial-id";
                                                           }});
        engine::SceneRegistry::SetActiveList(kList);
        // Quick ads: every network fills after half a second, forced formats too
        // (as "forced_ads = true" in ads.conf asks), and ads run two seconds.
        settings.SetForcedAds(true);
        for (ads::NetworkSettings* n :
             {&settings.admob, &settings.chartboost, &settings.applovin, &settings.video})
            n->countdownSeconds = 2;
    }
    // The networks and the two static ad objects are released here, while `engine` is still alive,
    // since destroying the fixture's members would not touch them.
    ~HouseAdsTest() override {
        ads::AdNetworks::Reset();
        AdsManager::bannerView.reset();
        AdsManager::interstitial.reset();
        engine::SceneRegistry::RemoveList(kList);
        engine::InputQueue::Clear();
        engine::Log::SetStderr(true);
    }

    /// Installs house networks with `settings`, loads `scene` and runs its first frame.
    AdsManager* Start(const std::string& scene) {
        // The networks are installed before the load, so they are already in place when the
        // scene's manager comes up.
        ads::AdNetworks::UseHouse(settings);
        EXPECT_TRUE(engine.LoadSceneNow(scene));
        engine.Frame(kFrame);
        // The pointer belongs to the scene just loaded. A test that calls Start twice must take
        // the new one and drop the old.
        return AdsManager::instance.get();
    }
    // Rounding up means the run is not cut short of the time asked for, give or take float error.
    // A wait of 0.6 s is at least 36 frames, past the 30 of a half-second latency.
    void RunSeconds(float seconds) {
        engine.RunFrames(static_cast<int>(std::ceil(seconds / kFrame)), kFrame);
    }

    // The cast is unchecked and the result is dereferenced, so it relies on the installed view
    // being a HouseAdOverlay, as it is after Start.
    ads::HouseAdOverlay& overlay() { return *static_cast<ads::HouseAdOverlay*>(ads::HouseAdScreen::View()); }

    /// A player's tap on `object`'s widget: finger down, then up a frame later.
    void Tap(engine::GameObject* object) {
        // The null checks give a readable failure when no ad is up and the overlay has no widget
        // to return.
        ASSERT_NE(object, nullptr);
        auto* button = object->GetComponent<engine::Button>();
        ASSERT_NE(button, nullptr);
        ASSERT_TRUE(ui->CheckTap(*button).reachable()) << object->name << " cannot be tapped";
        const engine::Vector2 at = engine::UISystem::ScreenCenterOf(*button->rectTransform());
        engine::InputQueue::TouchBegin(0, at);
        engine.Frame(kFrame);
        engine::InputQueue::TouchEnd(0, at);
        engine.Frame(kFrame);
    }

    // The fallback of 200 is the balance of a player who has no stored cash, so an unpaid video
    // reads as 200 and a paid one, which adds 300, as 500.
    int Cash() { return engine::Prefs::GetInt("TotalCash", 200); }

    ads::AdSettings settings;
    engine::LogCapture log;
    engine::Engine engine;
    engine::UISystem* ui = nullptr;
};

TEST_F(HouseAdsTest, RewardedVideoResultComesFromThePlayersTap) {
    // The countdown is 2 s, so closing after 2.1 s counts as watched and after 1.0 s as skipped.
    // An empty closeAfter marks the row where no ad appears and there is nothing to tap.
    const struct {
        const char* name;
        bool fills;
        std::optional<float> closeAfter;  // seconds the player watches before tapping; none: nothing to show
        const char* resultLine;
        int cash;
    } cases[] = {
        {"watched to the end, then closed", true, 2.1f, "Video completed - Offer a reward to the player",
         500},
        {"skipped half way", true, 1.0f, "Video was skipped - Do NOT reward the player", 200},
        {"no fill", false, std::nullopt, "Video failed to show", 200},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The store is reset for each row, or the 500 earned in the first would still be there for
        // the rows that expect 200.
        engine::Prefs::SetStore(nullptr);
        settings.video.rewardedFill = c.fills;
        AdsManager* manager = Start("LevelSelection");
        RunSeconds(0.6f);
        EXPECT_EQ(manager->isUnityRewardedVideoReady(), c.fills);
        // A value other than 0 or 1 shows that the ad gives back what it found and not a fixed
        // normal speed.
        engine::Time::timeScale = 0.75f;
        log.Clear();

        manager->ShowRewardedVideo_Unity_Callback();
        // Without fill the failure is reported during the call itself: no frame runs before the
        // log is checked, and the time scale is left alone.
        if (!c.closeAfter) {
            EXPECT_EQ(overlay().adRoot(), nullptr);
            EXPECT_EQ(engine::Time::timeScale, 0.75f);
        } else {
            ASSERT_NE(overlay().adRoot(), nullptr);
            EXPECT_EQ(engine::Time::timeScale, 0.0f);
            EXPECT_TRUE(overlay().closeButton()->activeInHierarchy()) << "a video can be skipped at once";
            EXPECT_EQ(overlay().closeLabel()->text, "Skip");
            const double gameClock = engine::Time::time;
            RunSeconds(*c.closeAfter);
            EXPECT_EQ(engine::Time::time, gameClock) << "game time stands still under the ad";
            // The balance is read after the wait and before the tap, so in the 2.1 s row the video
            // has already run its length and is still unpaid.
            EXPECT_EQ(Cash(), 200) << "nothing is paid before the player closes the video";
            EXPECT_EQ(overlay().closeLabel()->text, *c.closeAfter > 2 ? "Close" : "Skip");
            Tap(overlay().closeButton());
            EXPECT_EQ(overlay().adRoot(), nullptr);
            EXPECT_EQ(engine::Time::timeScale, 0.75f) << "the time scale from before the ad comes back";
        }
        EXPECT_TRUE(log.Contains(c.resultLine));
        EXPECT_EQ(Cash(), c.cash);
        engine::Time::timeScale = 1;
    }
}

TEST_F(HouseAdsTest, LoadsTakeTheirLatencyAndANetworkWithoutFillNeverBecomesReady) {
    // AppLovin is made slower than the half second of the others and the video network is left
    // without fill. At 1.5 s nothing is ready, and at 2.1 s the answer can turn true through
    // AppLovin.
    settings.applovin.latencySeconds = 2;
    settings.video.fill = false;
    settings.video.rewardedFill = false;
    AdsManager* manager = Start("GamePlay");
    EXPECT_FALSE(manager->CheckRewardedVideoIsAvailable());
    RunSeconds(1.5f);
    EXPECT_FALSE(manager->CheckRewardedVideoIsAvailable());
    RunSeconds(0.6f);
    EXPECT_TRUE(manager->CheckRewardedVideoIsAvailable()) << "AppLovin's rewarded video after its 2 s";
    EXPECT_FALSE(manager->isUnityRewardedVideoReady())
        << "a video network without fill has no rewarded video either";
    EXPECT_FALSE(ads::AdNetworks::Video().IsReady("video"));

    // Fill for rewarded and ordinary videos is separate: with this one on and `fill` still off,
    // the rewarded video becomes ready and the ordinary one does not.
    settings.video.rewardedFill = true;
    manager = Start("GamePlay");
    RunSeconds(3);
    EXPECT_TRUE(manager->isUnityRewardedVideoReady());
    EXPECT_FALSE(ads::AdNetworks::Video().IsReady("video"));
}

TEST_F(HouseAdsTest, AdMobInterstitialCountsDownBeforeItsCloseButtonAndRaisesEveryEvent) {
    settings.admob.latencySeconds = 1;
    settings.admob.countdownSeconds = 3;
    AdsManager* manager = Start("GamePlay");
    EXPECT_FALSE(AdsManager::interstitial->IsLoaded());
    RunSeconds(1.1f);
    ASSERT_TRUE(AdsManager::interstitial->IsLoaded());
    EXPECT_TRUE(log.Contains("Interstitial load success: house ad unit 'interstitial-id'"));

    manager->ShowAdMobInterstitial();
    ASSERT_NE(overlay().adRoot(), nullptr);
    EXPECT_TRUE(log.Contains("Interstitial opens/Clicked: house ad unit 'interstitial-id'"));
    // Opening the ad already puts a new object in the static, so this asks about the replacement
    // and not about the ad on screen.
    EXPECT_FALSE(AdsManager::interstitial->IsLoaded()) << "a fresh interstitial is loading for next time";
    // One frame lets the countdown advance. Just under 3 s then remain, and the label still reads
    // 3 because the number is rounded up.
    engine.Frame(kFrame);
    EXPECT_FALSE(overlay().closeButton()->activeSelf());
    EXPECT_FALSE(ads::HouseAdScreen::PressClose()) << "no close before the countdown has run out";
    EXPECT_EQ(overlay().countdownText()->text, "Close in 3");

    // A tap on the picture reports a click but leaves the ad up, so the countdown goes on and the
    // close button is still needed.
    Tap(overlay().picture());
    EXPECT_TRUE(
        log.Contains("ad click caused the user to leave the application: house ad unit 'interstitial-id'"));
    RunSeconds(3);
    EXPECT_TRUE(overlay().closeButton()->activeSelf());
    Tap(overlay().closeButton());
    EXPECT_TRUE(log.Contains("Interstitial closed: house ad unit 'interstitial-id'"));
    EXPECT_EQ(engine::Time::timeScale, 1.0f);

    // The replacement loads, but has no handlers: its load is not logged.
    RunSeconds(1.1f);
    EXPECT_TRUE(AdsManager::interstitial->IsLoaded());
    auto lines = log.Lines();
    // The log is not cleared in this test, so the count covers the first load and the
    // replacement's together: 1, not 2.
    EXPECT_EQ(std::count_if(
                  lines.begin(), lines.end(),
                  [](const engine::LogLine& l) { return l.text.starts_with("Interstitial load success"); }),
              1);
}

TEST_F(HouseAdsTest, ChartboostCachesByItselfShowsAndRecachesWithItsEventsLogged) {
    AdsManager* manager = Start("MainMenu");
    // One frame has run since the start, well inside the half-second latency, so this request
    // finds an empty cache and fails.
    manager->ShowChartBoost();  // nothing cached yet
    EXPECT_TRUE(log.Contains("didFailToLoadInterstitial: NoAdFound at location Default"));
    EXPECT_EQ(overlay().adRoot(), nullptr);
    RunSeconds(0.6f);
    EXPECT_TRUE(log.Contains("didInitialize: True"));
    EXPECT_TRUE(log.Contains("didCacheInterstitial: Default"));

    manager->ShowChartBoost();
    ASSERT_NE(overlay().adRoot(), nullptr);
    Tap(overlay().picture());
    EXPECT_TRUE(log.Contains("didClickInterstitial: Default"));
    RunSeconds(2);
    // Clearing here makes the dismissal the first line kept, and makes the caching line looked for
    // at the end a new one, not the one logged before the show.
    log.Clear();
    Tap(overlay().closeButton());
    const auto lines = log.Lines();
    // At least two lines are required because both are indexed below. Further lines are allowed,
    // while dismissed before closed is fixed.
    ASSERT_GE(lines.size(), 2u);
    EXPECT_EQ(lines[0].text, "didDismissInterstitial: Default");
    EXPECT_EQ(lines[1].text, "didCloseInterstitial: Default");
    RunSeconds(0.6f);
    EXPECT_TRUE(log.Contains("didCacheInterstitial: Default")) << "cached again after the show";
}

TEST_F(HouseAdsTest, ASecondAdWhileOneIsUpIsNotShownAndARewardedOneFails) {
    AdsManager* manager = Start("LevelSelection");
    RunSeconds(0.6f);
    manager->ShowAppLovinInterstitial();
    ASSERT_TRUE(ads::HouseAdScreen::IsShowing());
    manager->ShowRewardedVideo_Unity_Callback();
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Video failed to show"));
    // The refused request must not replace the ad on show, nor use up the loaded video, which the
    // next check confirms.
    EXPECT_EQ(ads::HouseAdScreen::Current()->def().network, "AppLovin");
    EXPECT_TRUE(manager->isUnityRewardedVideoReady()) << "the refused video is still there for later";
}

TEST_F(HouseAdsTest, AnAdAskedForBeforeASceneChangeStaysUpAndKeepsTimeStopped) {
    AdsManager* manager = Start("MainMenu");
    RunSeconds(0.6f);
    manager->ShowUnityAd();
    ASSERT_NE(overlay().adRoot(), nullptr);
    // The scene is loaded directly because Start would also install the networks anew. `manager`
    // belongs to the scene that goes, so it is not used from here on.
    engine.LoadSceneNow("LevelSelection");
    engine::Time::timeScale = 1;  // the new screen starts game time
    // A single frame is enough for the ad to take the scale back to 0 after the new scene has set
    // it to 1.
    engine.Frame(kFrame);
    ASSERT_NE(overlay().adRoot(), nullptr);
    EXPECT_EQ(engine::Time::timeScale, 0.0f);
    Tap(overlay().closeButton());  // skipped: nobody listens to this one
    EXPECT_FALSE(ads::HouseAdScreen::IsShowing());
    // The scale given back is 1, so the 0 that the ad put back after the scene change was not
    // mistaken for the game's own.
    EXPECT_EQ(engine::Time::timeScale, 1.0f);
    EXPECT_EQ(Cash(), 200);
}

TEST_F(HouseAdsTest, BannerStripShowsOnceLoadedAndFollowsShowHideAndDestroy) {
    AdsManager* manager = Start("MainMenu");
    manager->RequestBanner();
    EXPECT_EQ(overlay().bannerRoot(), nullptr);
    RunSeconds(0.6f);
    EXPECT_NE(overlay().bannerRoot(), nullptr);
    EXPECT_EQ(engine::Time::timeScale, 1.0f) << "a banner does not stop the game";
    manager->HideAdMobBanner();
    EXPECT_EQ(overlay().bannerRoot(), nullptr);
    // No frames run between hiding and showing, so the banner must come back at once, without
    // another half-second load.
    manager->ShowAdMobBanner();
    EXPECT_NE(overlay().bannerRoot(), nullptr);
    manager->DestroyAllAds();
    EXPECT_EQ(overlay().bannerRoot(), nullptr);
    EXPECT_FALSE(ads::HouseAdScreen::BannerShown());
}

TEST_F(HouseAdsTest, TheAppLovinKeyComesFromTheSettingsAndIsNeverLogged) {
    // Set before Start, because the manager has taken its copy of the key by the time Start
    // returns.
    settings.appLovinSdkKey = "Qm7Xk2Lp9Rt4Vw8Zc1Nb6Hj3Gf";
    AdsManager* manager = Start("LevelSelection");
    EXPECT_EQ(manager->applovinAndroidKey, settings.appLovinSdkKey);
    RunSeconds(0.6f);
    manager->ShowAppLovinInterstitial();
    RunSeconds(2.1f);
    Tap(overlay().closeButton());
    manager->ShowApplovinRewardedVideo();
    // The search is for the key's opening characters alone, so a line that printed a shortened key
    // would fail too. The log covers start-up, an interstitial shown and closed, and a rewarded
    // video.
    for (const engine::LogLine& line : log.Lines())
        EXPECT_EQ(line.text.find("Qm7Xk2"), std::string::npos) << line.text;

    // Without a setting the key stays empty.
    settings.appLovinSdkKey.clear();
    EXPECT_TRUE(Start("GamePlay")->applovinAndroidKey.empty());
}

TEST_F(HouseAdsTest, PicturesArePaintedOncePerNetworkIntoTheImageStore) {
    const engine::TextureHandle admob = ads::HouseAdArt::Picture("AdMob");
    const engine::TextureHandle video = ads::HouseAdArt::Picture("Video");
    // Asking again must return the same handle, which shows that the picture is kept and not
    // painted a second time.
    EXPECT_EQ(ads::HouseAdArt::Picture("AdMob"), admob);
    EXPECT_NE(admob, video);
    const engine::Texture2D* tex = engine::ImageStore::Get(admob);
    ASSERT_NE(tex, nullptr);
    EXPECT_EQ(tex->name, "house_ad/AdMob");
    EXPECT_EQ(tex->width, ads::HouseAdArt::kPictureWidth);
    // Four values are stored per pixel. The size is an ASSERT so that the comparison of contents
    // below works on a full picture.
    ASSERT_EQ(tex->pixels.size(), static_cast<size_t>(tex->width * tex->height * 4));
    EXPECT_NE(tex->pixels, engine::ImageStore::Get(video)->pixels) << "each network has its own colours";
    const engine::Texture2D* banner = engine::ImageStore::Get(ads::HouseAdArt::Banner("AdMob"));
    ASSERT_NE(banner, nullptr);
    EXPECT_EQ(banner->height, ads::HouseAdArt::kBannerHeight);
}

// This stands outside the fixture because it needs two engines, one after the other, and the
// fixture holds a single one for the whole test. The ads are shown straight through HouseAdScreen,
// without a manager or a network load.
TEST(HouseAdScreenLifetime, AnAdStillUpWhenItsEngineGoesIsTakenDownWithIt) {
    engine::Log::SetStderr(false);
    ads::AdNetworks::Reset();
    const auto showOne = [] {
        ads::HouseAdDef def;
        def.network = "Video";
        def.kind = ads::HouseAdKind::Video;
        return ads::HouseAdScreen::Show(std::make_shared<ads::HouseAd>(def));
    };
    {
        engine::Engine first;
        // The system is added by hand, as no scene or manager is there to bring it in. It ties the
        // ad on screen to this engine's life.
        first.AddSystem(std::make_unique<ads::AdNetworksSystem>());
        ASSERT_TRUE(showOne());
        first.Frame(kFrame);
        EXPECT_EQ(engine::Time::timeScale, 0.0f);
    }
    // The first engine was destroyed at the end of the block above. What is on show is static
    // state that would otherwise outlast it.
    EXPECT_FALSE(ads::HouseAdScreen::IsShowing());
    {
        engine::Engine second;
        second.AddSystem(std::make_unique<ads::AdNetworksSystem>());
        // Show returns false while another ad is up, so an ad left over from the first engine
        // would make this one fail.
        EXPECT_TRUE(showOne()) << "the next engine's ads are not refused";
    }
    ads::AdNetworks::Reset();
    engine::Log::SetStderr(true);
}

}  // namespace
