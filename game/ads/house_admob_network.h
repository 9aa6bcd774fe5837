// The desktop build's AdMob client: it makes house banners and interstitials
// and finishes their loads each frame.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "game/ads/ad_settings.h"
#include "game/ads/admob_network.h"

namespace ads {

class HouseAdMobBanner;
class HouseAdMobInterstitial;

class HouseAdMobNetwork final : public AdMobNetwork {
  public:
    explicit HouseAdMobNetwork(NetworkSettings settings = AdSettings{}.admob) : settings_(settings) {}

    void Initialize(const std::string& appId) override;
    std::shared_ptr<AdMobBanner> CreateBanner(const std::string& unitId, AdSize size,
                                              AdPosition position) override;
    std::shared_ptr<AdMobInterstitial> CreateInterstitial(const std::string& unitId) override;
    void Poll(double now) override;

    bool initialized() const { return initialized_; }

  private:
    NetworkSettings settings_;
    bool initialized_ = false;
    // Weak: the ad manager owns its objects; a dropped one simply stops loading.
    std::vector<std::weak_ptr<HouseAdMobBanner>> banners_;
    std::vector<std::weak_ptr<HouseAdMobInterstitial>> interstitials_;
};

}  // namespace ads
