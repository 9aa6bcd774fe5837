// The ad manager over the network doubles: the start-up order, the AdMob
// interstitial and banner rules, the rewarded-video checks and fall-back,
// Chartboost's handlers, the log line of every network event, the links, and
// what happens to `instance` and the handlers when a scene goes.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "ads_test_scene.h"
#include "engine/services/application.h"
#include "game/ads/ads_manager.h"

namespace {

using ads_test::AdsSceneTest;
using Calls = std::vector<std::string>;

// Drives `AdsManager` against recording network doubles and compares the exact list of calls it
// makes. `Load` stops once the manager is awake, with only AdMob initialised, while `Start` runs
// one more frame so that `InitAllAds` has happened. Start-up leaves calls in the shared list, so
// tests that check a later action clear it first. `bannerView` and `interstitial` are static and
// survive a scene change, whereas the event handlers go away with the manager that attached them.
// The fixture resets both statics after each test.
class AdsManagerTest : public AdsSceneTest {};

TEST_F(AdsManagerTest, CreationInitialisesAdMobAndFirstActiveRunsInitAllAdsInOrder) {
    // The "InitAllAds" log line is merged into the call list where it was written.
    size_t seenLines = 0;
    // The hook looks for new log lines whenever a double is called. The marker has to land ahead
    // of the network call that follows the log line, so the hook must run before that call is
    // recorded.
    fakes.log->onCall = [&](const std::string&) {
        // `Lines()` returns the whole log each time; `seenLines` remembers how far earlier calls
        // got, so the marker is pushed once for each "InitAllAds" line.
        std::vector<engine::LogLine> lines = log.Lines();
        for (; seenLines < lines.size(); ++seenLines)
            if (lines[seenLines].text == "InitAllAds") fakes.log->calls.push_back("log:InitAllAds");
    };
    AdsManager* manager = Load("LevelSelection");
    ASSERT_NE(manager, nullptr);
    // Loading wakes the manager but runs no frame, so nothing beyond the AdMob initialisation may
    // have been called yet.
    EXPECT_EQ(fakes.calls(), Calls{"AdMob.Initialize(app-id)"});

    engine.Frame(1.0f / 60.0f);
    // Run by hand to pick up a log line written after the last network call, which no later call
    // would otherwise collect. The lambda ignores its argument.
    fakes.log->onCall("end");
    // The rewarded loads appear twice on purpose: the check in step 4 finds nothing ready and
    // re-arms both networks, then steps 6 and 7 load them again regardless.
    const Calls expected = {
        "AdMob.Initialize(app-id)",
        // 1. the interstitial
        "AdMob.CreateInterstitial(interstitial-id)",
        "Interstitial#1.LoadAd",
        // 2. AppLovin and its interstitial
        "AppLovin.InitializeSdk",
        "AppLovin.PreloadInterstitial",
        // 3. Chartboost caches by itself
        "Chartboost.SetAutoCacheAds(true)",
        // 4. nothing is ready: both rewarded networks start loading
        "AppLovin.IsIncentInterstitialReady",
        "Video.IsReady(video)",
        "AppLovin.InitializeSdk",
        "AppLovin.LoadRewardedInterstitial",
        "Video.Initialize",
        // 5.
        "log:InitAllAds",
        // 6. and 7.
        "AppLovin.InitializeSdk",
        "AppLovin.LoadRewardedInterstitial",
        "Video.Initialize",
    };
    EXPECT_EQ(fakes.calls(), expected);
    EXPECT_EQ(fakes.video->gameId, "video-game-id");
    EXPECT_EQ(fakes.video->testMode, false);
    EXPECT_TRUE(manager->isHandleEvents);
    EXPECT_FALSE(manager->isHandlleChartboostEvent)
        << "Chartboost handlers wait for the first ShowChartBoost";
    EXPECT_EQ(fakes.chartboost->handlerCount(), 0u);
    ASSERT_EQ(fakes.admob->interstitials.size(), 1u);
    ASSERT_TRUE(fakes.admob->interstitials[0]->lastRequest.has_value());
    EXPECT_FALSE(fakes.admob->interstitials[0]->lastRequest->HasTargeting());
}

TEST_F(AdsManagerTest, ShowingALoadedInterstitialReplacesItWithALoadingOneThatHasNoHandlers) {
    AdsManager* manager = Start("GamePlay");
    ASSERT_EQ(fakes.admob->interstitials.size(), 1u);
    auto first = fakes.admob->interstitials[0];
    // One handler for each interstitial event: loaded, failed to load, opening, closed and leaving
    // the application.
    EXPECT_EQ(first->handlerCount(), 5u);
    first->loaded = true;
    fakes.ClearCalls();

    manager->ShowAdMobInterstitial();
    // The old interstitial is shown before its replacement is created, and no Destroy call appears
    // between them.
    EXPECT_EQ(fakes.calls(), (Calls{"Interstitial#1.IsLoaded", "Interstitial#1.Show",
                                    "AdMob.CreateInterstitial(interstitial-id)", "Interstitial#2.LoadAd"}));
    ASSERT_EQ(fakes.admob->interstitials.size(), 2u);
    auto second = fakes.admob->interstitials[1];
    EXPECT_EQ(AdsManager::interstitial, second);
    // Handlers are attached only with the first request, so the replacement starts with none.
    // Attaching them again here would change which events reach the log.
    EXPECT_EQ(second->handlerCount(), 0u);
    EXPECT_FALSE(first->destroyed) << "replaced, not destroyed: it is on the screen";

    // The first object keeps logging (it is the one on screen); the new one is silent.
    first->RaiseClosed("closed-1");
    second->RaiseLoaded("loaded-2");
    EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "Interstitial closed: closed-1"));
    EXPECT_FALSE(log.Contains("loaded-2"));

    // Not loaded: nothing shown, a fresh one is requested all the same.
    fakes.ClearCalls();
    // The second interstitial's `loaded` was never set, so `IsLoaded` is false and the Show step
    // drops out. The request for number 3 follows either way.
    manager->ShowAdMobInterstitial();
    EXPECT_EQ(fakes.calls(), (Calls{"Interstitial#2.IsLoaded", "AdMob.CreateInterstitial(interstitial-id)",
                                    "Interstitial#3.LoadAd"}));
    EXPECT_EQ(second->showCount, 0);
}

TEST_F(AdsManagerTest, ShowAdMobInterstitialBeforeAnyInterstitialOnlyRequestsOne) {
    AdsManager* manager = Load("GamePlay");  // awake, InitAllAds not yet run
    // The pointer is static, so this precondition holds only because the fixture's destructor
    // resets it after each earlier test.
    ASSERT_EQ(AdsManager::interstitial, nullptr);
    manager->ShowAdMobInterstitial();
    // With no interstitial there is nothing to ask, so no `IsLoaded` call appears and control goes
    // straight to the request.
    EXPECT_EQ(fakes.calls(), (Calls{"AdMob.Initialize(app-id)", "AdMob.CreateInterstitial(interstitial-id)",
                                    "Interstitial#1.LoadAd"}));
    EXPECT_EQ(fakes.admob->interstitials[0]->handlerCount(), 5u) << "the first request attaches the handlers";
}

TEST_F(AdsManagerTest, BannerIsMadeOnceAndShowHideBeforeARequestDoNothing) {
    AdsManager* manager = Start("MainMenu");
    fakes.ClearCalls();
    manager->ShowAdMobBanner();
    manager->HideAdMobBanner();
    // With `bannerView` still null, both calls must return without touching the network, and
    // neither may create a banner as a side effect.
    EXPECT_TRUE(fakes.calls().empty());
    EXPECT_EQ(AdsManager::bannerView, nullptr);

    // The first request creates the banner and loads it; the second reuses the object and only
    // loads again. That gives one banner with a load count of 2.
    manager->RequestBanner();
    manager->RequestBanner();
    ASSERT_EQ(fakes.admob->banners.size(), 1u);
    auto banner = fakes.admob->banners[0];
    EXPECT_EQ(banner->unitId, "banner-id");
    EXPECT_EQ(banner->size, ads::AdSize::SmartBanner);
    EXPECT_EQ(banner->position, ads::AdPosition::Top);
    EXPECT_EQ(banner->loadCount, 2);
    ASSERT_TRUE(banner->lastRequest.has_value());
    EXPECT_FALSE(banner->lastRequest->HasTargeting());

    manager->HideAdMobBanner();
    EXPECT_FALSE(banner->visible);
    // Hiding keeps the object, so showing needs no new request.
    manager->ShowAdMobBanner();
    EXPECT_TRUE(banner->visible);
}

TEST_F(AdsManagerTest, DestroyAllAdsHidesAndDestroysBothSoLaterRequestsMakeNewObjects) {
    AdsManager* manager = Start("MainMenu");
    manager->RequestBanner();
    auto banner = fakes.admob->banners[0];
    auto interstitial = fakes.admob->interstitials[0];
    fakes.ClearCalls();

    manager->DestroyAllAds();
    // The banner is hidden before it is destroyed; the interstitial is destroyed directly.
    EXPECT_EQ(fakes.calls(), (Calls{"Banner.Hide", "Banner.Destroy", "Interstitial#1.Destroy"}));
    EXPECT_EQ(AdsManager::bannerView, nullptr);
    EXPECT_EQ(AdsManager::interstitial, nullptr);

    manager->DestroyAllAds();  // nothing left: nothing happens
    manager->ShowAdMobBanner();
    // `bannerView` was cleared by `DestroyAllAds`, so this request builds a new banner. The double
    // keeps the destroyed one in its list as well, hence a count of 2.
    manager->RequestBanner();
    EXPECT_EQ(fakes.admob->banners.size(), 2u);
}

TEST_F(AdsManagerTest, CheckRewardedVideoIsAvailableAsksAppLovinFirstAndRearmsBothWhenNothingIsReady) {
    // `calls` shows where the check stops. AppLovin ready ends it after one question, so the video
    // network is never asked. The video network is asked only about "video", so a ready
    // "rewardedVideo" alone still gives false and re-arms both networks.
    const struct {
        const char* name;
        bool applovinRewarded;
        bool videoDefault;
        bool videoRewarded;
        bool expected;
        Calls calls;
    } cases[] = {
        {"AppLovin ready", true, false, false, true, {"AppLovin.IsIncentInterstitialReady"}},
        {"AppLovin and the video network ready",
         true,
         true,
         true,
         true,
         {"AppLovin.IsIncentInterstitialReady"}},
        {"only the video network's default placement",
         false,
         true,
         false,
         true,
         {"AppLovin.IsIncentInterstitialReady", "Video.IsReady(video)"}},
        {"only the rewarded placement (not asked)",
         false,
         false,
         true,
         false,
         {"AppLovin.IsIncentInterstitialReady", "Video.IsReady(video)", "AppLovin.InitializeSdk",
          "AppLovin.LoadRewardedInterstitial", "Video.Initialize"}},
        {"nothing ready",
         false,
         false,
         false,
         false,
         {"AppLovin.IsIncentInterstitialReady", "Video.IsReady(video)", "AppLovin.InitializeSdk",
          "AppLovin.LoadRewardedInterstitial", "Video.Initialize"}},
    };
    AdsManager* manager = Start("LevelSelection");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // All three flags are set for every row because the same doubles serve the whole loop; a
        // flag left over from the previous row would change the result.
        fakes.applovin->rewardedReady = c.applovinRewarded;
        fakes.video->SetReady("video", c.videoDefault);
        fakes.video->SetReady("rewardedVideo", c.videoRewarded);
        fakes.ClearCalls();
        EXPECT_EQ(manager->CheckRewardedVideoIsAvailable(), c.expected);
        EXPECT_EQ(fakes.calls(), c.calls);
    }
}

TEST_F(AdsManagerTest, RewardedVideoWithFallBackShowsTheFirstReadyNetworkAndRearmsIt) {
    // The order is the reverse of the availability check: here the video network is asked before
    // AppLovin. The doubled calls come from nesting. The outer method asks whether a network is
    // ready, the single-network show asks again, shows and reloads, and then the outer method
    // re-arms once more. For the video network that is IsReady, then IsReady, Show, Initialize,
    // then Initialize.
    const struct {
        const char* name;
        bool videoDefault;
        bool applovinRewarded;
        Calls calls;
    } cases[] = {
        {"the video network first",
         true,
         true,
         {"Video.IsReady(video)", "Video.IsReady(video)", "Video.Show(video)", "Video.Initialize",
          "Video.Initialize"}},
        {"AppLovin when the video network has nothing",
         false,
         true,
         {"Video.IsReady(video)", "AppLovin.IsIncentInterstitialReady", "AppLovin.IsIncentInterstitialReady",
          "AppLovin.ShowRewardedInterstitial", "AppLovin.LoadRewardedInterstitial", "AppLovin.InitializeSdk",
          "AppLovin.LoadRewardedInterstitial"}},
        {"neither: both re-armed",
         false,
         false,
         {"Video.IsReady(video)", "AppLovin.IsIncentInterstitialReady", "AppLovin.InitializeSdk",
          "AppLovin.LoadRewardedInterstitial", "Video.Initialize"}},
    };
    AdsManager* manager = Start("GamePlay");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        fakes.video->SetReady("video", c.videoDefault);
        fakes.applovin->rewardedReady = c.applovinRewarded;
        fakes.ClearCalls();
        // Comparing all stored ints before and after catches a payout under any key, not just the
        // one a reward normally uses.
        const auto storeBefore = ads_test::StoreInts();
        manager->Show_Applovin_unity_RewardedVideo();
        EXPECT_EQ(fakes.calls(), c.calls);
        EXPECT_EQ(ads_test::StoreInts(), storeBefore) << "neither branch pays";
    }
    // The count covers all three rows, and only the first had the video ready. Without a result
    // handler there is no completion callback that could pay a reward.
    ASSERT_EQ(fakes.video->shows.size(), 1u);
    EXPECT_FALSE(fakes.video->shows[0].hasResultHandler);
}

TEST_F(AdsManagerTest, ShowUnityAdShowsTheSkippableVideoWithoutAHandlerAndAlwaysReinitialises) {
    AdsManager* manager = Start("MainMenu");
    fakes.ClearCalls();
    manager->ShowUnityAd();
    // With no video ready the Show step is skipped, yet the network is still initialised again so
    // that one can be loaded for next time.
    EXPECT_EQ(fakes.calls(), (Calls{"Video.IsReady(video)", "Video.Initialize"}));
    EXPECT_TRUE(fakes.video->shows.empty());

    fakes.video->SetReady("video", true);
    fakes.ClearCalls();
    manager->ShowUnityAd();
    EXPECT_EQ(fakes.calls(), (Calls{"Video.IsReady(video)", "Video.Show(video)", "Video.Initialize"}));
    ASSERT_EQ(fakes.video->shows.size(), 1u);
    EXPECT_FALSE(fakes.video->shows[0].hasResultHandler);
}

TEST_F(AdsManagerTest, AppLovinShowsOnlyWhatIsReadyAndPreloadsTheNextOne) {
    AdsManager* manager = Start("GamePlay");
    // Both formats ask, show if ready, then load the next ad in either case. They differ in the
    // reload: the interstitial initialises the SDK first, while the rewarded video only loads.
    const struct {
        const char* name;
        std::function<void()> show;
        std::function<void(bool)> setReady;
        Calls whenReady;
        Calls whenNotReady;
    } cases[] = {
        {"interstitial",
         [&] { manager->ShowAppLovinInterstitial(); },
         [&](bool r) { fakes.applovin->interstitialReady = r; },
         {"AppLovin.HasPreloadedInterstitial", "AppLovin.ShowPreloadedInterstitial", "AppLovin.InitializeSdk",
          "AppLovin.PreloadInterstitial"},
         {"AppLovin.HasPreloadedInterstitial", "AppLovin.InitializeSdk", "AppLovin.PreloadInterstitial"}},
        {"rewarded video",
         [&] { manager->ShowApplovinRewardedVideo(); },
         [&](bool r) { fakes.applovin->rewardedReady = r; },
         {"AppLovin.IsIncentInterstitialReady", "AppLovin.ShowRewardedInterstitial",
          "AppLovin.LoadRewardedInterstitial"},
         {"AppLovin.IsIncentInterstitialReady", "AppLovin.LoadRewardedInterstitial"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        c.setReady(true);
        fakes.ClearCalls();
        c.show();
        EXPECT_EQ(fakes.calls(), c.whenReady);
        // Set explicitly, so this half does not depend on whether the show used up the ready flag.
        c.setReady(false);
        fakes.ClearCalls();
        c.show();
        EXPECT_EQ(fakes.calls(), c.whenNotReady);
    }
}

TEST_F(AdsManagerTest, RewardedCheckCanBeTrueWhileTheRewardedPlacementIsNotAndThenNothingIsPaid) {
    AdsManager* manager = Start("LevelSelection");
    // The check accepts an AppLovin video, but the paying path uses only the video network's
    // "rewardedVideo" placement. With the first ready and the second not, the check says true and
    // the paid show fails.
    fakes.applovin->rewardedReady = true;
    fakes.video->SetReady("rewardedVideo", false);
    ASSERT_TRUE(manager->CheckRewardedVideoIsAvailable());
    EXPECT_FALSE(manager->isUnityRewardedVideoReady());

    fakes.ClearCalls();
    manager->ShowRewardedVideo_Unity_Callback();
    EXPECT_EQ(fakes.calls(), Calls{"Video.Show(rewardedVideo)"})
        << "the video network only, no readiness check";
    EXPECT_EQ(fakes.applovin->rewardedShows, 0);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Video failed to show"));
    // The fixture starts with a fresh store, so an empty map means that neither start-up nor the
    // failed show wrote a number.
    EXPECT_TRUE(ads_test::StoreInts().empty());
}

TEST_F(AdsManagerTest, IsUnityRewardedVideoReadyAsksForTheRewardedPlacement) {
    AdsManager* manager = Start("MainMenu");
    for (bool ready : {false, true}) {
        fakes.video->SetReady("rewardedVideo", ready);
        // The other placement always has the opposite state, so asking for the wrong one would
        // give the wrong answer in both rounds.
        fakes.video->SetReady("video", !ready);
        fakes.ClearCalls();
        EXPECT_EQ(manager->isUnityRewardedVideoReady(), ready);
        EXPECT_EQ(fakes.calls(), Calls{"Video.IsReady(rewardedVideo)"});
    }
}

TEST_F(AdsManagerTest, ChartboostHandlersAreAttachedOncePerManagerAndAgainByTheNextScenesManager) {
    AdsManager* first = Start("Main_Menu");
    // The raw pointer cannot tell whether the manager still exists after the scene change. The
    // `Ref` turns false once the object is gone, so it can be tested safely.
    const engine::Ref<AdsManager> firstRef(first);
    first->ShowChartBoost();
    first->ShowChartBoost();
    EXPECT_TRUE(first->isHandlleChartboostEvent);
    // Two shows leave six handlers, not twelve, because `isHandlleChartboostEvent` guards the
    // attaching.
    EXPECT_EQ(fakes.chartboost->handlerCount(), 6u);
    EXPECT_EQ(fakes.chartboost->shownAt, (std::vector<std::string>{"Default", "Default"}));

    fakes.chartboost->didCloseInterstitial.Invoke(ads::CBLocation::Default());
    // A second set of handlers would write this line twice, so the count checks through behaviour
    // what the handler count above checks directly.
    auto lines = log.Lines();
    EXPECT_EQ(
        std::count_if(lines.begin(), lines.end(),
                      [](const engine::LogLine& l) { return l.text == "didCloseInterstitial: Default"; }),
        1);

    // The next scene's manager: the old one took its handlers with it; the new one attaches its own set.
    AdsManager* second = Start("GamePlay");
    ASSERT_FALSE(firstRef) << "the first scene's manager is gone";
    ASSERT_NE(second, nullptr);
    // The six handlers of the first manager left with it. The flag belongs to each manager, so the
    // new one starts at false and attaches its own set on its first show.
    EXPECT_EQ(fakes.chartboost->handlerCount(), 0u);
    EXPECT_FALSE(second->isHandlleChartboostEvent);
    second->ShowChartBoost();
    EXPECT_EQ(fakes.chartboost->handlerCount(), 6u);
    log.Clear();
    fakes.chartboost->didCloseInterstitial.Invoke(ads::CBLocation::Default());
    EXPECT_EQ(log.Lines().size(), 1u);
}

TEST_F(AdsManagerTest, EveryNetworkEventWritesExactlyItsLogLine) {
    AdsManager* manager = Start("Main_Menu");
    // The Chartboost handlers do not exist until the first show, so without this call its events
    // would write no lines and those rows would fail.
    manager->ShowChartBoost();
    // This must be the first interstitial, as later replacements carry no handlers.
    auto interstitial = fakes.admob->interstitials[0];
    auto& cb = *fakes.chartboost;
    const ads::CBLocation at{"Default"};
    const struct {
        const char* event;
        std::function<void()> raise;
        const char* line;
    } cases[] = {
        {"OnAdLoaded", [&] { interstitial->RaiseLoaded("args-text"); },
         "Interstitial load success: args-text"},
        {"OnAdFailedToLoad", [&] { interstitial->RaiseFailedToLoad("No fill"); },
         "Interstitial Failed to load: No fill"},
        {"OnAdOpening", [&] { interstitial->RaiseOpening("args-text"); },
         "Interstitial opens/Clicked: args-text"},
        {"OnAdClosed", [&] { interstitial->RaiseClosed("args-text"); }, "Interstitial closed: args-text"},
        {"OnAdLeavingApplication", [&] { interstitial->RaiseLeavingApplication("args-text"); },
         "ad click caused the user to leave the application: args-text"},
        {"didInitialize true", [&] { cb.didInitialize.Invoke(true); }, "didInitialize: True"},
        {"didInitialize false", [&] { cb.didInitialize.Invoke(false); }, "didInitialize: False"},
        {"didFailToLoadInterstitial",
         [&] { cb.didFailToLoadInterstitial.Invoke(at, ads::CBImpressionError::NoAdFound); },
         "didFailToLoadInterstitial: NoAdFound at location Default"},
        {"didFailToLoadInterstitial first-session",
         [&] {
             // A location other than "Default" proves that the handler logs the one it was given.
             cb.didFailToLoadInterstitial.Invoke(ads::CBLocation{"Level Complete"},
                                                 ads::CBImpressionError::FirstSessionInterstitialsDisabled);
         },
         "didFailToLoadInterstitial: FirstSessionInterstitialsDisabled at location Level Complete"},
        {"didDismissInterstitial", [&] { cb.didDismissInterstitial.Invoke(at); },
         "didDismissInterstitial: Default"},
        {"didCloseInterstitial", [&] { cb.didCloseInterstitial.Invoke(at); },
         "didCloseInterstitial: Default"},
        {"didClickInterstitial", [&] { cb.didClickInterstitial.Invoke(at); },
         "didClickInterstitial: Default"},
        {"didCacheInterstitial", [&] { cb.didCacheInterstitial.Invoke(at); },
         "didCacheInterstitial: Default"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.event);
        log.Clear();
        const auto storeBefore = ads_test::StoreInts();
        c.raise();
        const auto lines = log.Lines();
        // Stops the test on a wrong count, because the checks below read `lines[0]`.
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_EQ(lines[0].text, c.line);
        EXPECT_EQ(lines[0].level, engine::LogLevel::Info);
        // No event may change a stored number: being closed or clicked does not earn anything.
        EXPECT_EQ(ads_test::StoreInts(), storeBefore);
    }
}

TEST_F(AdsManagerTest, ImpressionErrorNamesAreTheNetworksOwn) {
    const struct {
        ads::CBImpressionError error;
        const char* name;
    } cases[] = {
        {ads::CBImpressionError::Internal, "Internal"},
        {ads::CBImpressionError::InternetUnavailable, "InternetUnavailable"},
        {ads::CBImpressionError::TooManyConnections, "TooManyConnections"},
        {ads::CBImpressionError::WrongOrientation, "WrongOrientation"},
        {ads::CBImpressionError::FirstSessionInterstitialsDisabled, "FirstSessionInterstitialsDisabled"},
        {ads::CBImpressionError::NetworkFailure, "NetworkFailure"},
        {ads::CBImpressionError::NoAdFound, "NoAdFound"},
        {ads::CBImpressionError::SessionNotStarted, "SessionNotStarted"},
        {ads::CBImpressionError::InvalidUserAgentString, "InvalidUserAgentString"},
        {static_cast<ads::CBImpressionError>(999), "Unknown"},
    };
    // The last row casts 999, which matches none of the named errors, so a code the enum does not
    // know must come out as "Unknown".
    for (const auto& c : cases) EXPECT_EQ(ads::CBImpressionErrorName(c.error), c.name);
}

TEST_F(AdsManagerTest, LinksOpenThroughTheServicesInTheOrderAsked) {
    AdsManager* manager = Start("MainMenu");
    manager->RateUs();
    manager->MoreApps();
    manager->PrivacyPolicy();
    EXPECT_EQ(links->links(),
              (std::vector<std::string>{"https://ridgefire.example/rate", "https://ridgefire.example/games",
                                        "https://ridgefire.example/privacy"}));
}

TEST_F(AdsManagerTest, AnUnsetLinkIsRefusedAndLoggedNotOpened) {
    // `def` has to change before `Start`, because the scene copies these values into the manager
    // while it is being built.
    def.rateUsLink = "";
    AdsManager* manager = Start("MainMenu");
    manager->RateUs();
    // The refusal comes before the recorder: an empty link leaves no entry there, only the error
    // in the log.
    EXPECT_TRUE(links->links().empty());
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "SERVICES: refused to open"));
}

TEST_F(AdsManagerTest, InstanceFollowsTheLatestManagerAndNeverOutlivesIt) {
    AdsManager* first = Load("MainMenu");
    EXPECT_EQ(AdsManager::instance.get(), first);

    // A second manager in the same scene becomes the instance; destroying the
    // older one leaves the newer in place.
    engine.BeginBuild();
    auto* second = engine::GameObject::Create("Second")->AddComponent<AdsManager>();
    engine.EndBuild();
    // The newer manager has taken over by the end of the build, without a frame having run.
    EXPECT_EQ(AdsManager::instance.get(), second);
    engine::Destroy(&first->gameObject());
    // The frame lets the destruction take effect. The older manager may clear `instance` only if
    // it still points to itself; clearing it unconditionally would wipe out the second manager
    // here.
    engine.Frame(1.0f / 60.0f);
    EXPECT_EQ(AdsManager::instance.get(), second);

    // A scene without an ad manager: nothing answers (never a dangling pointer).
    Load("Empty");
    EXPECT_EQ(AdsManager::instance.get(), nullptr);
    EXPECT_FALSE(AdsManager::instance);
}

TEST_F(AdsManagerTest, AGoneManagerHearsNoMoreEventsWhileTheSharedObjectsLiveOn) {
    // Showing Chartboost first gives both networks handlers, so the zero counts below prove
    // removal rather than handlers that were never attached.
    Start("Main_Menu")->ShowChartBoost();
    auto interstitial = fakes.admob->interstitials[0];
    Load("Empty");
    EXPECT_EQ(interstitial->handlerCount(), 0u);
    EXPECT_EQ(fakes.chartboost->handlerCount(), 0u);
    EXPECT_EQ(AdsManager::interstitial, interstitial) << "the shared interstitial outlives the scene";
    // Cleared after the scene change, so only the two events raised next could put a line in the
    // log. A handler left behind would show up here, and it would be running for a manager that no
    // longer exists.
    log.Clear();
    interstitial->RaiseLoaded();
    fakes.chartboost->didCacheInterstitial.Invoke(ads::CBLocation::Default());
    EXPECT_TRUE(log.Lines().empty());
}

}  // namespace
