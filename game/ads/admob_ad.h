// What every AdMob ad object (banner or interstitial) raises: loaded, failed
// to load, opening, closed, and leaving the application after a click.
// Handlers are plain functions; the ad manager attaches its log handlers to
// the first interstitial it makes.
#pragma once

#include <cstddef>

#include "game/ads/ad_event.h"
#include "game/ads/admob_types.h"

namespace ads {

class AdMobAd {
  public:
    virtual ~AdMobAd() = default;

    AdEvent<const AdEventArgs&> OnAdLoaded;
    AdEvent<const AdFailedToLoadEventArgs&> OnAdFailedToLoad;
    AdEvent<const AdEventArgs&> OnAdOpening;
    AdEvent<const AdEventArgs&> OnAdClosed;
    AdEvent<const AdEventArgs&> OnAdLeavingApplication;

    /// Handlers on all five events together.
    size_t handlerCount() const {
        return OnAdLoaded.handlerCount() + OnAdFailedToLoad.handlerCount() + OnAdOpening.handlerCount() +
               OnAdClosed.handlerCount() + OnAdLeavingApplication.handlerCount();
    }
};

}  // namespace ads
