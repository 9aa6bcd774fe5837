// The desktop build's AppLovin client: one interstitial and one rewarded
// video in the default zone, each loading after the network's latency and
// shown as a full-screen house ad. Its events go to whoever listens (the ad
// manager does not: nothing AppLovin shows pays the player).
#pragma once

#include "game/ads/ad_settings.h"
#include "game/ads/applovin_network.h"
#include "game/ads/house_load.h"

namespace ads {

class HouseAppLovinNetwork final : public AppLovinNetwork {
  public:
    explicit HouseAppLovinNetwork(NetworkSettings settings = AdSettings{}.applovin) : settings_(settings) {}

    void InitializeSdk() override;
    void PreloadInterstitial() override;
    bool HasPreloadedInterstitial() const override { return interstitial_.ready(); }
    void ShowPreloadedInterstitial() override;
    void LoadRewardedInterstitial() override;
    bool IsIncentInterstitialReady() const override { return rewarded_.ready(); }
    void ShowRewardedInterstitial() override;
    void Poll(double now) override;

    bool initialized() const { return initialized_; }

  private:
    bool RequireInitialized(const char* call) const;

    NetworkSettings settings_;
    bool initialized_ = false;
    HouseLoad interstitial_;
    HouseLoad rewarded_;
};

}  // namespace ads
