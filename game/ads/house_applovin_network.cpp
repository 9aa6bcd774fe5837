// The house AppLovin client.
#include "game/ads/house_applovin_network.h"

#include <memory>

#include "engine/core/log.h"
#include "engine/core/time.h"
#include "game/ads/house_ad.h"
#include "game/ads/house_ad_art.h"
#include "game/ads/house_ad_screen.h"

namespace ads {

// Runs two independent load slots, one interstitial and one rewarded, and reports their progress
// through the single onEvent. A preload call starts a slot, Poll ends it with a loaded or failed
// event, and a show call turns a ready slot into a HouseAd whose callbacks raise the remaining
// events. InitializeSdk has to come first, because the load calls are ignored until then.
void HouseAppLovinNetwork::InitializeSdk() {
    initialized_ = true;
}

bool HouseAppLovinNetwork::RequireInitialized(const char* call) const {
    if (!initialized_) engine::Log::Warning("ADS: AppLovin {} before InitializeSdk; ignored", call);
    return initialized_;
}

void HouseAppLovinNetwork::PreloadInterstitial() {
    // A slot that is loading or ready is left alone, so repeated calls neither push back the end
    // of a load nor throw away a ready ad. After a show or a no fill the slot loads again.
    if (!RequireInitialized("PreloadInterstitial") || !interstitial_.needsLoad()) return;
    interstitial_.Start(engine::Time::realtimeSinceStartup, settings_.latencySeconds, settings_.fill);
}

void HouseAppLovinNetwork::LoadRewardedInterstitial() {
    if (!RequireInitialized("LoadRewardedInterstitial") || !rewarded_.needsLoad()) return;
    rewarded_.Start(engine::Time::realtimeSinceStartup, settings_.latencySeconds, settings_.RewardedFills());
}

void HouseAppLovinNetwork::Poll(double now) {
    // Poll is true only on the call that ends the load, so each finished load raises one event;
    // ready() then tells an ad from no fill.
    if (interstitial_.Poll(now))
        onEvent.Invoke(interstitial_.ready() ? AppLovinEvent::InterstitialLoaded
                                             : AppLovinEvent::InterstitialLoadFailed);
    if (rewarded_.Poll(now))
        onEvent.Invoke(rewarded_.ready() ? AppLovinEvent::RewardedLoaded : AppLovinEvent::RewardedLoadFailed);
}

void HouseAppLovinNetwork::ShowPreloadedInterstitial() {
    // Returns without an event or a log line, so callers learn of it only by asking
    // HasPreloadedInterstitial first.
    if (!interstitial_.ready()) return;
    HouseAdDef def;
    def.network = "AppLovin";
    def.kind = HouseAdKind::Interstitial;
    def.countdownSeconds = settings_.countdownSeconds;
    def.headline = "Classic mode: ten levels, no clock";
    def.picture = HouseAdArt::Picture(def.network);
    auto ad = std::make_shared<HouseAd>(std::move(def));
    // `this` lives in the ad registry, which takes every house ad down before it drops a network.
    ad->onOpened = [this] { onEvent.Invoke(AppLovinEvent::InterstitialDisplayed); };
    ad->onClicked = [this] { onEvent.Invoke(AppLovinEvent::InterstitialClicked); };
    ad->onClosed = [this](bool) { onEvent.Invoke(AppLovinEvent::InterstitialHidden); };
    // The slot is emptied only if the ad went up; a refused ad can be shown later without a new
    // load.
    if (HouseAdScreen::Show(std::move(ad))) interstitial_.Consume();
}

void HouseAppLovinNetwork::ShowRewardedInterstitial() {
    if (!rewarded_.ready()) return;
    HouseAdDef def;
    def.network = "AppLovin";
    def.kind = HouseAdKind::RewardedVideo;
    def.countdownSeconds = settings_.countdownSeconds;
    def.headline = "Ridgefire: helicopters, dogs and an armoured truck";
    def.picture = HouseAdArt::Picture(def.network);
    auto ad = std::make_shared<HouseAd>(std::move(def));
    ad->onOpened = [this] { onEvent.Invoke(AppLovinEvent::RewardedDisplayed); };
    // The verdict comes before the hidden event: finished true gives RewardApproved then
    // RewardedHidden, false gives RewardRejected then RewardedHidden. An ad taken down by
    // HouseAdScreen::Reset raises none of these.
    ad->onClosed = [this](bool finished) {
        onEvent.Invoke(finished ? AppLovinEvent::RewardApproved : AppLovinEvent::RewardRejected);
        onEvent.Invoke(AppLovinEvent::RewardedHidden);
    };
    if (HouseAdScreen::Show(std::move(ad))) rewarded_.Consume();
}

}  // namespace ads
