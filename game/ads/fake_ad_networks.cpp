// The ad-network doubles: state set by the test, calls recorded.
#include "game/ads/fake_ad_networks.h"

#include <fmt/format.h>

#include "game/ads/ad_networks.h"

namespace ads {

// ---- AdMob ------------------------------------------------------------------------

void FakeAdMobInterstitial::LoadAd(const AdRequest& request) {
    // The serial goes into each recorded line, so a test can tell the interstitial that was shown
    // from the one requested right after it.
    log_->Record(fmt::format("Interstitial#{}.LoadAd", serial));
    // Loading is only counted: `loaded` keeps its value and no event fires until the test acts.
    ++loadCount;
    lastRequest = request;
}

bool FakeAdMobInterstitial::IsLoaded() const {
    // Queries are recorded as well as actions, so an expected call list has to include them.
    log_->Record(fmt::format("Interstitial#{}.IsLoaded", serial));
    return loaded && !destroyed;
}

void FakeAdMobInterstitial::Show() {
    log_->Record(fmt::format("Interstitial#{}.Show", serial));
    ++showCount;
    // One show spends the ad, as IsLoaded then reports.
    loaded = false;
}

void FakeAdMobInterstitial::Destroy() {
    log_->Record(fmt::format("Interstitial#{}.Destroy", serial));
    // Only a mark: the object stays alive while anyone shares it, and the network double keeps a
    // share in its `interstitials` list, so a test can still inspect it.
    destroyed = true;
}

void FakeAdMobInterstitial::RaiseLoaded(const std::string& text) {
    // Raising the event does not set `loaded`; a test that wants both has to do both.
    OnAdLoaded.Invoke(AdEventArgs{text});
}

void FakeAdMobInterstitial::RaiseFailedToLoad(const std::string& message) {
    OnAdFailedToLoad.Invoke(AdFailedToLoadEventArgs{message});
}

void FakeAdMobInterstitial::RaiseOpening(const std::string& text) {
    OnAdOpening.Invoke(AdEventArgs{text});
}

void FakeAdMobInterstitial::RaiseClosed(const std::string& text) {
    OnAdClosed.Invoke(AdEventArgs{text});
}

void FakeAdMobInterstitial::RaiseLeavingApplication(const std::string& text) {
    OnAdLeavingApplication.Invoke(AdEventArgs{text});
}

void FakeAdMobBanner::LoadAd(const AdRequest& request) {
    log_->Record("Banner.LoadAd");
    ++loadCount;
    lastRequest = request;
}

void FakeAdMobBanner::Show() {
    log_->Record("Banner.Show");
    visible = true;
}

void FakeAdMobBanner::Hide() {
    log_->Record("Banner.Hide");
    visible = false;
}

void FakeAdMobBanner::Destroy() {
    log_->Record("Banner.Destroy");
    destroyed = true;
}

void FakeAdMobNetwork::Initialize(const std::string& appId) {
    log_->Record(fmt::format("AdMob.Initialize({})", appId));
    initializedWith.push_back(appId);
}

std::shared_ptr<AdMobBanner> FakeAdMobNetwork::CreateBanner(const std::string& unitId, AdSize size,
                                                            AdPosition position) {
    log_->Record(fmt::format("AdMob.CreateBanner({})", unitId));
    // The list and the caller share the same banner, so the test sees what the manager does to it.
    banners.push_back(std::make_shared<FakeAdMobBanner>(log_, unitId, size, position));
    return banners.back();
}

std::shared_ptr<AdMobInterstitial> FakeAdMobNetwork::CreateInterstitial(const std::string& unitId) {
    log_->Record(fmt::format("AdMob.CreateInterstitial({})", unitId));
    // Serials count from 1 within this network: with two interstitials already made, the next one
    // is number 3.
    auto made =
        std::make_shared<FakeAdMobInterstitial>(log_, unitId, static_cast<int>(interstitials.size()) + 1);
    // Set before the ad is handed out, so a manager can find its fresh interstitial already
    // loaded.
    made->loaded = newInterstitialsLoaded;
    interstitials.push_back(made);
    return made;
}

// ---- Chartboost ----------------------------------------------------------------------

void FakeChartboostNetwork::SetAutoCacheAds(bool on) {
    log_->Record(fmt::format("Chartboost.SetAutoCacheAds({})", on));
    autoCache = on;
}

void FakeChartboostNetwork::CacheInterstitial(const CBLocation& location) {
    log_->Record(fmt::format("Chartboost.CacheInterstitial({})", location.name));
}

bool FakeChartboostNetwork::HasInterstitial(const CBLocation& location) const {
    log_->Record(fmt::format("Chartboost.HasInterstitial({})", location.name));
    // A location that was never entered counts as not cached, and looking it up this way adds no
    // entry.
    auto it = cached.find(location.name);
    return it != cached.end() && it->second;
}

void FakeChartboostNetwork::ShowInterstitial(const CBLocation& location) {
    log_->Record(fmt::format("Chartboost.ShowInterstitial({})", location.name));
    // The location is noted whether or not an ad was cached there, and no event is raised; a test
    // invokes the events itself.
    shownAt.push_back(location.name);
    cached[location.name] = false;
}

// ---- AppLovin ----------------------------------------------------------------------------

void FakeAppLovinNetwork::InitializeSdk() {
    log_->Record("AppLovin.InitializeSdk");
    // The manager initialises before loads as well as at start, so this count normally goes above
    // one.
    ++initializeCount;
}

void FakeAppLovinNetwork::PreloadInterstitial() {
    // Leaves interstitialReady alone, so after a show the test decides when the next ad is there.
    log_->Record("AppLovin.PreloadInterstitial");
}

bool FakeAppLovinNetwork::HasPreloadedInterstitial() const {
    log_->Record("AppLovin.HasPreloadedInterstitial");
    return interstitialReady;
}

void FakeAppLovinNetwork::ShowPreloadedInterstitial() {
    log_->Record("AppLovin.ShowPreloadedInterstitial");
    ++interstitialShows;
    interstitialReady = false;
}

void FakeAppLovinNetwork::LoadRewardedInterstitial() {
    log_->Record("AppLovin.LoadRewardedInterstitial");
}

bool FakeAppLovinNetwork::IsIncentInterstitialReady() const {
    log_->Record("AppLovin.IsIncentInterstitialReady");
    return rewardedReady;
}

void FakeAppLovinNetwork::ShowRewardedInterstitial() {
    log_->Record("AppLovin.ShowRewardedInterstitial");
    ++rewardedShows;
    // A show uses up the video, and LoadRewardedInterstitial does not bring it back; the test sets
    // the flag again.
    rewardedReady = false;
}

// ---- the video network ------------------------------------------------------------------------

void FakeVideoNetwork::Initialize(const std::string& id, bool test) {
    // The game id is left out of the recorded line and kept in gameId. Readiness is untouched, so
    // initialising again after a show does not make a placement ready.
    log_->Record("Video.Initialize");
    initialized = true;
    gameId = id;
    testMode = test;
}

bool FakeVideoNetwork::IsReady(std::string_view placementId) const {
    log_->Record(fmt::format("Video.IsReady({})", placementId));
    auto it = ready.find(placementId);
    return it != ready.end() && it->second;
}

void FakeVideoNetwork::Show(std::string_view placementId, ShowOptions options) {
    log_->Record(fmt::format("Video.Show({})", placementId));
    auto it = ready.find(placementId);
    if (it == ready.end() || !it->second) {
        // As the real network does: nothing to show, the handler hears Failed at once.
        if (options.resultCallback) options.resultCallback(ShowResult::Failed);
        return;
    }
    // Readiness is spent before the callback can run, so a handler that asks IsReady for this
    // placement hears false.
    it->second = false;
    // Stores whether a result callback came along, which separates the paying request from a plain
    // show.
    shows.push_back(ShownVideo{std::string(placementId), static_cast<bool>(options.resultCallback)});
    if (!options.resultCallback) return;
    // A preset autoResult answers inside Show; without one, the callback waits until the test
    // calls Finish.
    if (autoResult) {
        options.resultCallback(*autoResult);
        return;
    }
    waiting_.push_back(std::move(options.resultCallback));
}

bool FakeVideoNetwork::Finish(ShowResult result) {
    // Answers the most recent waiting video first: with A shown and then B, the first Finish
    // reports to B and the second to A. False means nobody was waiting.
    if (waiting_.empty()) return false;
    // The handler is taken off the list before it is called, so it may start another show, which
    // appends to waiting_, without disturbing this one.
    std::function<void(ShowResult)> handler = std::move(waiting_.back());
    waiting_.pop_back();
    handler(result);
    return true;
}

// ---- installing them ------------------------------------------------------------------------------

FakeAdNetworks::FakeAdNetworks() : log(std::make_shared<FakeCallRecord>()) {
    auto a = std::make_unique<FakeAdMobNetwork>(log);
    auto c = std::make_unique<FakeChartboostNetwork>(log);
    auto l = std::make_unique<FakeAppLovinNetwork>(log);
    auto v = std::make_unique<FakeVideoNetwork>(log);
    // The plain pointers are taken before the moves below, which leave a, c, l and v empty. They
    // are for use while the doubles stay installed.
    admob = a.get();
    chartboost = c.get();
    applovin = l.get();
    video = v.get();
    // Installing hands back the network that was there before, and it is kept so that the
    // destructor can restore it.
    previousAdMob_ = AdNetworks::InstallAdMob(std::move(a));
    previousChartboost_ = AdNetworks::InstallChartboost(std::move(c));
    previousAppLovin_ = AdNetworks::InstallAppLovin(std::move(l));
    previousVideo_ = AdNetworks::InstallVideo(std::move(v));
}

FakeAdNetworks::~FakeAdNetworks() {
    // Puts the earlier networks back. Nested sets must therefore go in reverse order of creation,
    // or an older set would restore its networks over a newer one still in use.
    AdNetworks::InstallAdMob(std::move(previousAdMob_));
    AdNetworks::InstallChartboost(std::move(previousChartboost_));
    AdNetworks::InstallAppLovin(std::move(previousAppLovin_));
    AdNetworks::InstallVideo(std::move(previousVideo_));
}

}  // namespace ads
