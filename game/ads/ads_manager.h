// The one place the game talks to advertising. A scene that shows ads holds
// an AdsManager; screens reach it through AdsManager::instance and ask for an
// ad at fixed moments (pause, level failed or complete, going home, play), for
// the rewarded video that pays coins, cash or a level unlock, and for the
// rating, more-games and privacy pages. Behind it stand four networks, reached
// through ads::AdNetworks; every network event it hears is written to the log.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/object.h"
#include "game/ads/ad_event.h"
#include "game/ads/admob_banner.h"
#include "game/ads/admob_interstitial.h"
#include "game/ads/chartboost_types.h"
#include "game/ads/video_ad_network.h"

class AdsManager : public engine::Behaviour {
  public:
    /// The ad manager that woke most recently; null once it is destroyed.
    /// Callers test it (a scene without an ad manager has none).
    static engine::Ref<AdsManager> instance;

    // Designer-set.
    std::string AppAndroidId;           ///< AdMob application id
    std::string BannerAndroidId;        ///< AdMob banner unit id
    std::string InterstitialAndroidId;  ///< AdMob interstitial unit id
    std::string UnityAd_AndroidId;      ///< the video network's game id
    /// AppLovin SDK key; filled from the ad settings when the scene leaves it
    /// empty. No operation reads it (the AppLovin client has its own
    /// configuration). A secret: never logged, never stored.
    std::string applovinAndroidKey;
    std::string rateUsLink;
    std::string moreAppsLink;
    std::string privacyPolicyLink;

    /// The one banner, shared by every ad manager; null until RequestBanner first runs.
    static std::shared_ptr<ads::AdMobBanner> bannerView;
    /// The interstitial made by the latest RequestInterstitial, shared by every ad manager.
    static std::shared_ptr<ads::AdMobInterstitial> interstitial;

    bool isHandleEvents = false;            ///< this manager has attached its AdMob interstitial handlers
    bool isHandlleChartboostEvent = false;  ///< this manager has attached its Chartboost handlers

    /// Becomes `instance`, initialises AdMob with AppAndroidId.
    void Awake() override;
    /// InitAllAds.
    void Start() override;
    /// Takes this manager's handlers off the networks and clears `instance` if it is this one.
    void OnDestroy() override;

    /// Starts every network, in the order the networks need (see the body).
    void InitAllAds();

    // AdMob.
    /// A new interstitial in `interstitial`, loading; the first one of this manager gets its five log
    /// handlers.
    void RequestInterstitial();
    /// Shows the interstitial if it has loaded, then requests a fresh one in every case.
    void ShowAdMobInterstitial();
    /// Makes the smart banner at the top the first time, then loads a new ad into it.
    void RequestBanner();
    /// Show or hide the banner; nothing before the first RequestBanner.
    void ShowAdMobBanner();
    void HideAdMobBanner();
    /// Hides and destroys the banner, destroys the interstitial, and forgets both.
    void DestroyAllAds();

    // AppLovin (default zone).
    /// Initialises the client and preloads an interstitial.
    void InitApplovin();
    /// Shows a preloaded interstitial if there is one, then initialises and preloads again.
    void ShowAppLovinInterstitial();
    /// Initialises the client and loads a rewarded video.
    void InitApplovinRewardedVideo();
    /// Shows the rewarded video if it is ready (it pays nothing), then loads the next.
    void ShowApplovinRewardedVideo();
    /// AppLovin's rewarded video or the video network's default placement is
    /// ready; when neither is, both are asked to load and the answer is false.
    bool CheckRewardedVideoIsAvailable();

    // The video network.
    /// Initialises it with UnityAd_AndroidId, test mode off (again after each show).
    void InitUnityAd();
    /// Shows the skippable default placement if ready (no result handler), then InitUnityAd.
    void ShowUnityAd();
    /// Whether the "rewardedVideo" placement is ready.
    bool isUnityRewardedVideoReady();
    /// Shows the "rewardedVideo" placement with HandleShowResult as its result handler.
    void ShowRewardedVideo_Unity_Callback();
    /// Pays for a rewarded video. Static: the player may finish the video after
    /// the scene that asked for it (and its ad manager) is gone, and the pay-out
    /// uses only the store and the active scene.
    static void HandleShowResult(ads::ShowResult result);
    /// A video from whichever network is ready, the video network first; pays nothing.
    void Show_Applovin_unity_RewardedVideo();

    // Chartboost.
    /// Attaches the handlers on this manager's first call, then shows an interstitial at "Default".
    void ShowChartBoost();
    /// Attaches the six Chartboost log handlers (taken off again when this manager goes).
    void SetChartboostEvents();

    // Links, opened through the services (refused and logged when not a web or store link).
    void RateUs();
    void MoreApps();
    void PrivacyPolicy();

    // Log handlers: each writes one line and does nothing else.
    void HandleOnAdLoaded(const ads::AdEventArgs& args);
    void HandleOnAdFailedToLoad(const ads::AdFailedToLoadEventArgs& args);
    void HandleOnAdOpened(const ads::AdEventArgs& args);
    void HandleOnAdClosed(const ads::AdEventArgs& args);
    void HandleOnAdLeavingApplication(const ads::AdEventArgs& args);
    void didInitialize(bool status);
    void didFailToLoadInterstitial(const ads::CBLocation& location, ads::CBImpressionError error);
    void didDismissInterstitial(const ads::CBLocation& location);
    void didCloseInterstitial(const ads::CBLocation& location);
    void didClickInterstitial(const ads::CBLocation& location);
    void didCacheInterstitial(const ads::CBLocation& location);

    /// Rewarded-video pay-outs.
    static constexpr int kRewardAmount = 300;
    static constexpr int kFirstUnlockableLevel = 2;
    static constexpr int kLastUnlockableLevel = 25;

  private:
    void DetachHandlers();

    // What this manager attached, so it can take it off again when it goes.
    std::weak_ptr<ads::AdMobInterstitial> handledInterstitial_;
    std::vector<ads::SubscriptionId> interstitialHandlers_;
    std::vector<ads::SubscriptionId> chartboostHandlers_;
};
