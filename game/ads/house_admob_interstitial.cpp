// Loading and showing a house AdMob interstitial.
#include "game/ads/house_admob_interstitial.h"

#include <fmt/format.h>

#include "engine/core/log.h"
#include "engine/core/time.h"
#include "game/ads/house_ad.h"
#include "game/ads/house_ad_art.h"
#include "game/ads/house_ad_screen.h"

namespace ads {

// Takes an interstitial from a timed load to a full-screen ad and passes the ad's callbacks on as
// AdMob events. LoadAd starts load_, Poll ends it with one event, and Show needs the ready load,
// which it uses up once the screen accepts the ad. Destroy blocks further loads and shows.
HouseAdMobInterstitial::HouseAdMobInterstitial(std::string unitId, NetworkSettings settings)
    : unitId_(std::move(unitId)), settings_(settings) {}

AdEventArgs HouseAdMobInterstitial::Args() const {
    return AdEventArgs{fmt::format("house ad unit '{}'", unitId_)};
}

void HouseAdMobInterstitial::LoadAd(const AdRequest& /*request*/) {
    if (destroyed_) {
        engine::Log::Warning("ADS: AdMob interstitial '{}' was destroyed; LoadAd ignored", unitId_);
        return;
    }
    // Restarts the latency even when a load is running or ready: with 2 seconds, calls at 10 and
    // 11 end the load at 13.
    load_.Start(engine::Time::realtimeSinceStartup, settings_.latencySeconds, settings_.fill);
}

void HouseAdMobInterstitial::Poll(double now) {
    if (destroyed_ || !load_.Poll(now)) return;
    if (load_.ready())
        OnAdLoaded.Invoke(Args());
    else
        OnAdFailedToLoad.Invoke(AdFailedToLoadEventArgs{"No fill"});
}

void HouseAdMobInterstitial::Show() {
    if (!IsLoaded()) {
        engine::Log::Warning("ADS: AdMob interstitial '{}' is not loaded; nothing shown", unitId_);
        return;
    }
    HouseAdDef def;
    def.network = "AdMob";
    def.kind = HouseAdKind::Interstitial;
    def.countdownSeconds = settings_.countdownSeconds;
    def.headline = "Space mode: hold the ridge on Mars";
    def.picture = HouseAdArt::Picture(def.network);
    auto ad = std::make_shared<HouseAd>(std::move(def));
    // The ad keeps this object alive while it is up: the ad manager replaces
    // its interstitial as soon as one is shown.
    std::shared_ptr<HouseAdMobInterstitial> self = shared_from_this();
    // Runs inside HouseAdScreen::Show, before load_ is consumed, so IsLoaded() is still true for
    // the handler.
    ad->onOpened = [self] { self->OnAdOpening.Invoke(self->Args()); };
    ad->onClicked = [self] { self->OnAdLeavingApplication.Invoke(self->Args()); };
    ad->onClosed = [self](bool) { self->OnAdClosed.Invoke(self->Args()); };
    // If the screen refuses because another ad is up, the load stays ready for a later Show.
    if (HouseAdScreen::Show(std::move(ad))) load_.Consume();
}

void HouseAdMobInterstitial::Destroy() {
    // An ad already on the screen stays there and still raises its events, since its callbacks
    // hold this object.
    destroyed_ = true;
    load_.Consume();
}

}  // namespace ads
