// The Chartboost client: interstitials cached and shown at a named location,
// with automatic caching, and six events the ad manager logs (initialised,
// failed to load, dismissed, closed, clicked, cached).
#pragma once

#include "game/ads/ad_event.h"
#include "game/ads/chartboost_types.h"

namespace ads {

class ChartboostNetwork {
  public:
    virtual ~ChartboostNetwork() = default;

    /// On: the network caches an interstitial for every location shown, and again after each show.
    virtual void SetAutoCacheAds(bool on) = 0;
    virtual bool GetAutoCacheAds() const = 0;
    /// Starts loading an interstitial for `location`; didCacheInterstitial or didFailToLoadInterstitial
    /// follows.
    virtual void CacheInterstitial(const CBLocation& location) = 0;
    virtual bool HasInterstitial(const CBLocation& location) const = 0;
    /// Shows the cached interstitial of `location`; didFailToLoadInterstitial when none is cached.
    virtual void ShowInterstitial(const CBLocation& location) = 0;
    /// Once per frame with the real-time clock (seconds).
    virtual void Poll(double /*now*/) {}

    /// Six events, in the order the ad manager attaches its handlers.
    AdEvent<bool> didInitialize;
    AdEvent<const CBLocation&, CBImpressionError> didFailToLoadInterstitial;
    AdEvent<const CBLocation&> didDismissInterstitial;
    AdEvent<const CBLocation&> didCloseInterstitial;
    AdEvent<const CBLocation&> didClickInterstitial;
    AdEvent<const CBLocation&> didCacheInterstitial;

    size_t handlerCount() const {
        return didInitialize.handlerCount() + didFailToLoadInterstitial.handlerCount() +
               didDismissInterstitial.handlerCount() + didCloseInterstitial.handlerCount() +
               didClickInterstitial.handlerCount() + didCacheInterstitial.handlerCount();
    }
};

}  // namespace ads
