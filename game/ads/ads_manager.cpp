// The ad manager's operations over the four networks, its log handlers, and
// the pay-out of the rewarded video.
#include "game/ads/ads_manager.h"

#include <string>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/core/scene_manager.h"
#include "engine/prefs/prefs.h"
#include "engine/services/application.h"
#include "game/ads/ad_networks.h"
#include "game/ads/ad_networks_system.h"
#include "game/ads/cash_display.h"
#include "game/ads/chartboost_network.h"
#include "game/state/constants.h"
#include "game/state/pref_keys.h"

// Drives four ad networks for the game and pays out a finished rewarded video. Start requests the
// first loads, and most show calls ask for the next ad straight after showing one, so a later call
// can find one ready. The banner and the interstitial are static and outlive a scene's manager,
// while the flags and subscription ids belong to one manager and say what it must take off again
// in OnDestroy. Network events reach a manager through weak handles and end in the log. Only
// HandleShowResult changes the player's stored totals, and it is static, so it works without a
// manager.
engine::Ref<AdsManager> AdsManager::instance;
std::shared_ptr<ads::AdMobBanner> AdsManager::bannerView;
std::shared_ptr<ads::AdMobInterstitial> AdsManager::interstitial;

namespace {

using ads::AdNetworks;
using ads::VideoAdNetwork;
using engine::Log;

// A network handler that reaches this manager through a weak handle: a
// network may outlive the scene whose manager attached it.
template <typename... Args>
auto Bound(AdsManager* self, void (AdsManager::*handler)(Args...)) {
    // The lambda keeps a copy of this handle, not the raw pointer. Once the manager is gone, get()
    // gives null and the event is dropped instead of calling into a dead object.
    engine::Ref<AdsManager> ref(self);
    return [ref, handler](Args... args) {
        if (AdsManager* manager = ref.get()) (manager->*handler)(args...);
    };
}

// Tries the events one after another until a Remove reports that it held the id. Since an id
// belongs to one event only, the || chain can stop at the first hit, and the caller need not
// remember which event gave which id.
void RemoveFromAny(ads::SubscriptionId id, ads::AdMobAd& ad) {
    if (ad.OnAdLoaded.Remove(id) || ad.OnAdFailedToLoad.Remove(id) || ad.OnAdOpening.Remove(id) ||
        ad.OnAdClosed.Remove(id))
        return;
    ad.OnAdLeavingApplication.Remove(id);
}

// The same search over Chartboost's six events. An event newly attached in SetChartboostEvents
// must be added here too, or its handler stays on the network after DetachHandlers.
void RemoveFromAny(ads::SubscriptionId id, ads::ChartboostNetwork& cb) {
    if (cb.didInitialize.Remove(id) || cb.didFailToLoadInterstitial.Remove(id) ||
        cb.didDismissInterstitial.Remove(id) || cb.didCloseInterstitial.Remove(id) ||
        cb.didClickInterstitial.Remove(id))
        return;
    cb.didCacheInterstitial.Remove(id);
}

// Every screen that shows the cash, shown or hidden (a hidden gun panel shows
// the new cash when it comes back).
void RefreshCashDisplays() {
    // The displays are gathered first and updated after the walk, so nothing UpdateCash does to
    // the loaded objects can disturb the iteration.
    std::vector<CashDisplay*> displays;
    engine::GameObject::ForEachLoadedObject([&](engine::GameObject& object) {
        for (CashDisplay* d : object.GetComponents<CashDisplay>()) displays.push_back(d);
    });
    for (CashDisplay* d : displays) d->UpdateCash();
}

}  // namespace

// ---- lifecycle ----------------------------------------------------------------

void AdsManager::Awake() {
    // The latest manager to wake wins, even while an earlier one still exists.
    instance = this;
    ads::AdNetworksSystem::Ensure();
    // A key set in the scene takes precedence; the settings only fill an empty one.
    if (applovinAndroidKey.empty()) applovinAndroidKey = AdNetworks::Settings().appLovinSdkKey;
    // Done in Awake so that AdMob has its application id before Start creates the first
    // interstitial.
    AdNetworks::AdMob().Initialize(AppAndroidId);
}

void AdsManager::Start() {
    InitAllAds();
}

void AdsManager::OnDestroy() {
    DetachHandlers();
    // When scenes overlap, a newer manager may already have taken over `instance`; the test keeps
    // the old one from clearing it.
    if (instance.get() == this) instance = nullptr;
}

void AdsManager::DetachHandlers() {
    // The weak pointer is empty once the interstitial has been replaced and released everywhere.
    // Its events went with it, so there is nothing to remove.
    if (std::shared_ptr<ads::AdMobInterstitial> handled = handledInterstitial_.lock())
        for (ads::SubscriptionId id : interstitialHandlers_) RemoveFromAny(id, *handled);
    interstitialHandlers_.clear();
    // Ids are unique across all events, so removing from the current network is
    // safe even if the network was replaced since (the old one went with its handlers).
    if (chartboostHandlers_.empty()) return;
    // Reached only if this manager attached Chartboost handlers; one that never called
    // ShowChartBoost leaves the network alone.
    ads::ChartboostNetwork& chartboost = AdNetworks::Chartboost();
    for (ads::SubscriptionId id : chartboostHandlers_) RemoveFromAny(id, chartboost);
    chartboostHandlers_.clear();
}

void AdsManager::InitAllAds() {
    RequestInterstitial();
    InitApplovin();
    // Chartboost only caches at start; its handlers wait for the first ShowChartBoost.
    AdNetworks::Chartboost().SetAutoCacheAds(true);
    // Asked for its side effect: with nothing ready it starts both rewarded networks loading.
    CheckRewardedVideoIsAvailable();
    Log::Info("InitAllAds");
    InitApplovinRewardedVideo();
    InitUnityAd();
}

// ---- AdMob ----------------------------------------------------------------------

void AdsManager::RequestInterstitial() {
    // The previous interstitial is replaced, not destroyed: it may still be on the screen.
    interstitial = AdNetworks::AdMob().CreateInterstitial(InterstitialAndroidId);
    // The flag is per manager while `interstitial` is shared, so each manager listens to the first
    // interstitial it makes itself. Those it makes later carry no handlers from it.
    if (!isHandleEvents) {
        // Attached before the load starts, so a load that ends at once is still heard.
        interstitialHandlers_ = {
            interstitial->OnAdLoaded.Add(Bound(this, &AdsManager::HandleOnAdLoaded)),
            interstitial->OnAdFailedToLoad.Add(Bound(this, &AdsManager::HandleOnAdFailedToLoad)),
            interstitial->OnAdOpening.Add(Bound(this, &AdsManager::HandleOnAdOpened)),
            interstitial->OnAdClosed.Add(Bound(this, &AdsManager::HandleOnAdClosed)),
            interstitial->OnAdLeavingApplication.Add(Bound(this, &AdsManager::HandleOnAdLeavingApplication)),
        };
        // Held weakly, so remembering where the handlers sit does not keep a replaced interstitial
        // alive.
        handledInterstitial_ = interstitial;
        isHandleEvents = true;
    }
    interstitial->LoadAd(ads::AdRequest{});
}

void AdsManager::ShowAdMobInterstitial() {
    if (interstitial && interstitial->IsLoaded()) interstitial->Show();
    // Also runs when nothing was shown, so a load that failed earlier gets a new attempt with each
    // call.
    RequestInterstitial();
}

void AdsManager::RequestBanner() {
    // The banner is static, so one made by an earlier scene's manager is reused with its original
    // unit id; this manager's BannerAndroidId matters only when there is none.
    if (!bannerView)
        bannerView =
            AdNetworks::AdMob().CreateBanner(BannerAndroidId, ads::AdSize::SmartBanner, ads::AdPosition::Top);
    bannerView->LoadAd(ads::AdRequest{});
}

void AdsManager::ShowAdMobBanner() {
    if (bannerView) bannerView->Show();
}

void AdsManager::HideAdMobBanner() {
    if (bannerView) bannerView->Hide();
}

void AdsManager::DestroyAllAds() {
    if (bannerView) {
        // Hidden before Destroy, because a destroyed banner no longer reacts to calls.
        bannerView->Hide();
        bannerView->Destroy();
    }
    if (interstitial) interstitial->Destroy();
    // Null makes the next RequestBanner build a new strip, and turns the show and hide calls into
    // no-ops until then.
    bannerView = nullptr;
    interstitial = nullptr;
}

// ---- AppLovin -------------------------------------------------------------------

void AdsManager::InitApplovin() {
    AdNetworks::AppLovin().InitializeSdk();
    AdNetworks::AppLovin().PreloadInterstitial();
}

void AdsManager::ShowAppLovinInterstitial() {
    ads::AppLovinNetwork& applovin = AdNetworks::AppLovin();
    // Tested before the preload below, so the ad shown is one that an earlier call loaded.
    if (applovin.HasPreloadedInterstitial()) applovin.ShowPreloadedInterstitial();
    applovin.InitializeSdk();
    applovin.PreloadInterstitial();
}

void AdsManager::InitApplovinRewardedVideo() {
    AdNetworks::AppLovin().InitializeSdk();
    AdNetworks::AppLovin().LoadRewardedInterstitial();
}

void AdsManager::ShowApplovinRewardedVideo() {
    ads::AppLovinNetwork& applovin = AdNetworks::AppLovin();
    if (applovin.IsIncentInterstitialReady()) applovin.ShowRewardedInterstitial();
    applovin.LoadRewardedInterstitial();
}

bool AdsManager::CheckRewardedVideoIsAvailable() {
    // Either network being ready is enough, and the loads below are then skipped. The video
    // network is asked about its default placement here, not the rewarded one that
    // isUnityRewardedVideoReady checks.
    if (AdNetworks::AppLovin().IsIncentInterstitialReady()) return true;
    if (AdNetworks::Video().IsReady(VideoAdNetwork::kDefaultPlacement)) return true;
    InitApplovinRewardedVideo();
    InitUnityAd();
    return false;
}

// ---- the video network ------------------------------------------------------------

void AdsManager::InitUnityAd() {
    AdNetworks::Video().Initialize(UnityAd_AndroidId, false);
}

void AdsManager::ShowUnityAd() {
    ads::VideoAdNetwork& video = AdNetworks::Video();
    // The empty options carry no result callback, so a video shown this way never reaches
    // HandleShowResult and pays nothing.
    if (video.IsReady(VideoAdNetwork::kDefaultPlacement)) video.Show(VideoAdNetwork::kDefaultPlacement, {});
    InitUnityAd();
}

bool AdsManager::isUnityRewardedVideoReady() {
    return AdNetworks::Video().IsReady(VideoAdNetwork::kRewardedPlacement);
}

void AdsManager::ShowRewardedVideo_Unity_Callback() {
    ads::ShowOptions options;
    // A static member function is a plain function pointer, so the network holds nothing that
    // refers to this manager.
    options.resultCallback = &AdsManager::HandleShowResult;
    AdNetworks::Video().Show(VideoAdNetwork::kRewardedPlacement, std::move(options));
}

void AdsManager::HandleShowResult(ads::ShowResult result) {
    // Only Finished gets past the switch; a failed, skipped or unknown result returns before any
    // pay-out.
    switch (result) {
        case ads::ShowResult::Failed:
            Log::Error("Video failed to show");
            return;
        case ads::ShowResult::Skipped:
            Log::Warning("Video was skipped - Do NOT reward the player");
            return;
        case ads::ShowResult::Finished:
            break;
        default:
            return;
    }
    Log::Info("Video completed - Offer a reward to the player");

    // The first front end's main menu pays coins; every other scene pays the
    // second front end's cash or grants the level unlock its screen asked for.
    const bool inMainMenu =
        engine::Engine::Exists() && engine::SceneManager::GetActiveScene().name() == "MainMenu";
    // Coins end the pay-out here, so a pending level request is neither read nor spent in the main
    // menu.
    if (inMainMenu) {
        engine::Prefs::AddInt(_Constants::totalCoins, kRewardAmount, pref_keys::TotalCoinsDefault);
        return;
    }
    const pref_keys::IntKey request = pref_keys::LevelUnlockRequest;
    // Zero means no level was asked for. With request 0 the player gets 300 cash, and the range
    // test below then returns because 0 is less than 2. With request 7 no cash is paid, level 7 is
    // unlocked and the request is deleted.
    if (engine::Prefs::GetInt(request.name, request.defaultValue) == 0) {
        engine::Prefs::AddInt(pref_keys::TotalCash.name, kRewardAmount, pref_keys::TotalCash.defaultValue);
        // Must follow the AddInt, since the displays read the total back from the store.
        RefreshCashDisplays();
    }
    const int level = engine::Prefs::GetInt(request.name, request.defaultValue);
    if (level < kFirstUnlockableLevel || level > kLastUnlockableLevel) return;
    if (level == 2) Log::Info("l2unlock");
    engine::Prefs::SetInt(_Constants::LevelVideoUnlockKey(level), 1);
    // The unlock the classic main menu asked for is granted: the request is
    // spent, so the next finished video outside the main menu pays its cash.
    engine::Prefs::DeleteKey(request.name);
}

void AdsManager::Show_Applovin_unity_RewardedVideo() {
    // Each ready branch returns, so one call shows at most one video. With neither network ready,
    // nothing is shown and both are asked to load for a later call.
    if (AdNetworks::Video().IsReady(VideoAdNetwork::kDefaultPlacement)) {
        ShowUnityAd();
        InitUnityAd();
        return;
    }
    if (AdNetworks::AppLovin().IsIncentInterstitialReady()) {
        ShowApplovinRewardedVideo();
        InitApplovinRewardedVideo();
        return;
    }
    InitApplovinRewardedVideo();
    InitUnityAd();
}

// ---- Chartboost -------------------------------------------------------------------

void AdsManager::ShowChartBoost() {
    // Attached once per manager, since a second round would log every event twice, and before the
    // show, so that a failure raised during it is heard.
    if (!isHandlleChartboostEvent) {
        SetChartboostEvents();
        isHandlleChartboostEvent = true;
    }
    AdNetworks::Chartboost().ShowInterstitial(ads::CBLocation::Default());
}

void AdsManager::SetChartboostEvents() {
    ads::ChartboostNetwork& cb = AdNetworks::Chartboost();
    // Every id is kept, as DetachHandlers needs it to take the handler off a network that may
    // outlive this manager.
    chartboostHandlers_.push_back(cb.didInitialize.Add(Bound(this, &AdsManager::didInitialize)));
    chartboostHandlers_.push_back(
        cb.didFailToLoadInterstitial.Add(Bound(this, &AdsManager::didFailToLoadInterstitial)));
    chartboostHandlers_.push_back(
        cb.didDismissInterstitial.Add(Bound(this, &AdsManager::didDismissInterstitial)));
    chartboostHandlers_.push_back(
        cb.didCloseInterstitial.Add(Bound(this, &AdsManager::didCloseInterstitial)));
    chartboostHandlers_.push_back(
        cb.didClickInterstitial.Add(Bound(this, &AdsManager::didClickInterstitial)));
    chartboostHandlers_.push_back(
        cb.didCacheInterstitial.Add(Bound(this, &AdsManager::didCacheInterstitial)));
}

// ---- links ----------------------------------------------------------------------------

void AdsManager::RateUs() {
    engine::Application::OpenURL(rateUsLink);
}

void AdsManager::MoreApps() {
    engine::Application::OpenURL(moreAppsLink);
}

void AdsManager::PrivacyPolicy() {
    engine::Application::OpenURL(privacyPolicyLink);
}

// ---- log handlers -----------------------------------------------------------------------

void AdsManager::HandleOnAdLoaded(const ads::AdEventArgs& args) {
    Log::Info("Interstitial load success: {}", args.text);
}

void AdsManager::HandleOnAdFailedToLoad(const ads::AdFailedToLoadEventArgs& args) {
    Log::Info("Interstitial Failed to load: {}", args.Message);
}

void AdsManager::HandleOnAdOpened(const ads::AdEventArgs& args) {
    Log::Info("Interstitial opens/Clicked: {}", args.text);
}

void AdsManager::HandleOnAdClosed(const ads::AdEventArgs& args) {
    Log::Info("Interstitial closed: {}", args.text);
}

void AdsManager::HandleOnAdLeavingApplication(const ads::AdEventArgs& args) {
    Log::Info("ad click caused the user to leave the application: {}", args.text);
}

void AdsManager::didInitialize(bool status) {
    // Heard only from the first ShowChartBoost on, when the handlers are attached; an
    // initialisation reported earlier leaves no line here.
    Log::Info("didInitialize: {}", status ? "True" : "False");
}

void AdsManager::didFailToLoadInterstitial(const ads::CBLocation& location, ads::CBImpressionError error) {
    Log::Info("didFailToLoadInterstitial: {} at location {}", ads::CBImpressionErrorName(error),
              location.name);
}

void AdsManager::didDismissInterstitial(const ads::CBLocation& location) {
    Log::Info("didDismissInterstitial: {}", location.name);
}

void AdsManager::didCloseInterstitial(const ads::CBLocation& location) {
    Log::Info("didCloseInterstitial: {}", location.name);
}

void AdsManager::didClickInterstitial(const ads::CBLocation& location) {
    Log::Info("didClickInterstitial: {}", location.name);
}

void AdsManager::didCacheInterstitial(const ads::CBLocation& location) {
    Log::Info("didCacheInterstitial: {}", location.name);
}
