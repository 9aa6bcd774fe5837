// The desktop build's AdMob interstitial: it loads after the network's latency
// (or fails with "No fill"), and shows a full-screen house ad with a countdown
// before its close button. Opening, closing and a tap on the picture raise the
// AdMob events the ad manager logs.
#pragma once

#include <memory>
#include <string>

#include "game/ads/ad_settings.h"
#include "game/ads/admob_interstitial.h"
#include "game/ads/house_load.h"

namespace ads {

class HouseAdMobInterstitial final : public AdMobInterstitial,
                                     public std::enable_shared_from_this<HouseAdMobInterstitial> {
  public:
    HouseAdMobInterstitial(std::string unitId, NetworkSettings settings);

    void LoadAd(const AdRequest& request) override;
    bool IsLoaded() const override { return !destroyed_ && load_.ready(); }
    void Show() override;
    void Destroy() override;

    /// Finishes the load when its time has come (the network calls this each frame).
    void Poll(double now);
    bool destroyed() const { return destroyed_; }
    const std::string& unitId() const { return unitId_; }

  private:
    AdEventArgs Args() const;

    std::string unitId_;
    NetworkSettings settings_;
    HouseLoad load_;
    bool destroyed_ = false;
};

}  // namespace ads
