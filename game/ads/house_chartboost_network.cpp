// The house Chartboost client.
#include "game/ads/house_chartboost_network.h"

#include <memory>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/time.h"
#include "game/ads/house_ad.h"
#include "game/ads/house_ad_art.h"
#include "game/ads/house_ad_screen.h"

namespace ads {

// Keeps one load per location name in cache_ and reports results through the Chartboost delegates.
// CacheInterstitial starts a load, Poll ends it, and ShowInterstitial uses it up and, with
// automatic caching on, starts the next one when the ad closes. Start-up is timed by a separate
// load, start_, and caching does not wait for it.
void HouseChartboostNetwork::SetAutoCacheAds(bool on) {
    autoCache_ = on;
    if (on && !HasInterstitial(CBLocation::Default())) CacheInterstitial(CBLocation::Default());
}

void HouseChartboostNetwork::CacheInterstitial(const CBLocation& location) {
    // Creates an idle entry the first time a location is named.
    HouseLoad& load = cache_[location.name];
    if (load.loading() || load.ready()) return;
    load.Start(engine::Time::realtimeSinceStartup, settings_.latencySeconds, settings_.fill);
}

bool HouseChartboostNetwork::HasInterstitial(const CBLocation& location) const {
    // Uses find so that asking about an unknown location adds no entry.
    auto it = cache_.find(location.name);
    return it != cache_.end() && it->second.ready();
}

void HouseChartboostNetwork::Poll(double now) {
    if (!initialized_) {
        // The start-up clock begins at the first Poll, not at construction: with a latency of 1.5
        // and a first Poll at 10, didInitialize comes at the first Poll from 11.5 on. Passing true
        // means start-up cannot end without fill.
        if (start_.state() == HouseLoad::State::Idle) start_.Start(now, settings_.latencySeconds, true);
        if (start_.Poll(now)) {
            initialized_ = true;
            didInitialize.Invoke(true);
        }
    }
    // Collected first: a handler may cache or show and so change the map.
    std::vector<std::string> done;
    for (auto& [name, load] : cache_)
        if (load.Poll(now)) done.push_back(name);
    for (const std::string& name : done) {
        const CBLocation location{name};
        if (HasInterstitial(location))
            didCacheInterstitial.Invoke(location);
        else
            didFailToLoadInterstitial.Invoke(location, CBImpressionError::NoAdFound);
    }
}

void HouseChartboostNetwork::ShowInterstitial(const CBLocation& location) {
    if (!HasInterstitial(location)) {
        didFailToLoadInterstitial.Invoke(location, CBImpressionError::NoAdFound);
        // This call has still failed; the new load serves a later one. A load already running is
        // not restarted.
        if (autoCache_) CacheInterstitial(location);
        return;
    }
    HouseAdDef def;
    def.network = "Chartboost";
    def.kind = HouseAdKind::Interstitial;
    def.countdownSeconds = settings_.countdownSeconds;
    def.headline = "Challenge mode: beat the clock on ten levels";
    def.picture = HouseAdArt::Picture(def.network);
    auto ad = std::make_shared<HouseAd>(std::move(def));
    // The network lives in the ad registry for the whole run; the screen drops
    // its ads when the registry changes networks (AdNetworks resets it).
    ad->onClicked = [this, location] { didClickInterstitial.Invoke(location); };
    // Holds its own copy of location, since the caller's reference may be gone by the time the
    // player closes the ad.
    ad->onClosed = [this, location](bool) {
        didDismissInterstitial.Invoke(location);
        didCloseInterstitial.Invoke(location);
        // The entry was consumed when the ad went up, so this starts a fresh load, unless one of
        // the two handlers above has already begun it.
        if (autoCache_) CacheInterstitial(location);
    };
    // A refusal leaves the cached ad ready and reports that another ad is visible, not that none
    // was found.
    if (HouseAdScreen::Show(std::move(ad)))
        cache_[location.name].Consume();
    else
        didFailToLoadInterstitial.Invoke(location, CBImpressionError::ImpressionAlreadyVisible);
}

}  // namespace ads
