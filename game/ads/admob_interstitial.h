// The AdMob full-screen ad as the game sees it: one object per load. After it
// has been shown the ad manager makes a fresh one, so IsLoaded answers for
// the ad that will be shown next.
#pragma once

#include "game/ads/admob_ad.h"

namespace ads {

class AdMobInterstitial : public AdMobAd {
  public:
    /// Starts loading; OnAdLoaded or OnAdFailedToLoad follows.
    virtual void LoadAd(const AdRequest& request) = 0;
    /// An ad has loaded and has not been shown yet.
    virtual bool IsLoaded() const = 0;
    /// Shows the loaded ad (nothing when none is loaded).
    virtual void Show() = 0;
    /// Frees the object; it does nothing afterwards.
    virtual void Destroy() = 0;
};

}  // namespace ads
