// The AdMob banner as the game sees it: one strip across the screen, made
// once and reused, loaded with a fresh request each time it is asked for.
#pragma once

#include "game/ads/admob_ad.h"

namespace ads {

class AdMobBanner : public AdMobAd {
  public:
    /// Starts loading an ad into the strip; it shows when loaded unless hidden.
    virtual void LoadAd(const AdRequest& request) = 0;
    virtual void Show() = 0;
    virtual void Hide() = 0;
    /// Frees the strip; the object does nothing afterwards.
    virtual void Destroy() = 0;
};

}  // namespace ads
