// The desktop build's Chartboost client: interstitials cached per location
// after the network's latency, shown as full-screen house ads, recached after
// each show while automatic caching is on. It reports itself initialised once
// its first latency has run out.
#pragma once

#include <map>
#include <string>

#include "game/ads/ad_settings.h"
#include "game/ads/chartboost_network.h"
#include "game/ads/house_load.h"

namespace ads {

class HouseChartboostNetwork final : public ChartboostNetwork {
  public:
    explicit HouseChartboostNetwork(NetworkSettings settings = AdSettings{}.chartboost)
        : settings_(settings) {}

    void SetAutoCacheAds(bool on) override;
    bool GetAutoCacheAds() const override { return autoCache_; }
    void CacheInterstitial(const CBLocation& location) override;
    bool HasInterstitial(const CBLocation& location) const override;
    void ShowInterstitial(const CBLocation& location) override;
    void Poll(double now) override;

    bool initialized() const { return initialized_; }

  private:
    NetworkSettings settings_;
    bool autoCache_ = false;
    bool initialized_ = false;
    HouseLoad start_;  // the client's own start-up, which ends in didInitialize
    std::map<std::string, HouseLoad> cache_;
};

}  // namespace ads
