// The AdMob client: initialised once with the game's application id, it makes
// the banner and interstitial objects the ad manager keeps. The desktop build
// has a house network of our own behind this; tests install doubles.
#pragma once

#include <memory>
#include <string>

#include "game/ads/admob_banner.h"
#include "game/ads/admob_interstitial.h"

namespace ads {

class AdMobNetwork {
  public:
    virtual ~AdMobNetwork() = default;

    virtual void Initialize(const std::string& appId) = 0;
    /// A new banner for `unitId`; the caller owns it (shared with the network while it loads or shows).
    virtual std::shared_ptr<AdMobBanner> CreateBanner(const std::string& unitId, AdSize size,
                                                      AdPosition position) = 0;
    /// A new, empty interstitial for `unitId`; nothing loads until LoadAd.
    virtual std::shared_ptr<AdMobInterstitial> CreateInterstitial(const std::string& unitId) = 0;
    /// Once per frame with the real-time clock (seconds): finish loads, raise events.
    virtual void Poll(double /*now*/) {}
};

}  // namespace ads
