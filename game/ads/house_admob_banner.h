// The desktop build's AdMob banner: a strip of the game's own across the top
// of the screen, shown once its ad has loaded unless the game has hidden it.
#pragma once

#include <string>

#include "game/ads/ad_settings.h"
#include "game/ads/admob_banner.h"
#include "game/ads/house_load.h"

namespace ads {

class HouseAdMobBanner final : public AdMobBanner {
  public:
    HouseAdMobBanner(std::string unitId, AdSize size, AdPosition position, NetworkSettings settings);
    ~HouseAdMobBanner() override;

    void LoadAd(const AdRequest& request) override;
    void Show() override;
    void Hide() override;
    void Destroy() override;

    void Poll(double now);
    /// On the screen now: loaded, not hidden, not destroyed.
    bool displayed() const { return displayed_; }
    bool hidden() const { return hidden_; }
    bool destroyed() const { return destroyed_; }
    AdSize size() const { return size_; }
    AdPosition position() const { return position_; }

  private:
    void UpdateStrip();
    AdEventArgs Args() const;

    std::string unitId_;
    AdSize size_;
    AdPosition position_;
    NetworkSettings settings_;
    HouseLoad load_;
    bool hasAd_ = false;  // an ad has loaded into the strip (it stays until destroyed)
    bool hidden_ = false;
    bool destroyed_ = false;
    bool displayed_ = false;
};

}  // namespace ads
