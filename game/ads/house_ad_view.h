// What draws the house ads: the full-screen ad with its picture, countdown and
// close or skip button, and the banner strip. The desktop build's view is made
// of widgets (HouseAdOverlay); headless runs and tests may have none and act
// for the player through HouseAdScreen.
#pragma once

#include <string>

#include "engine/render/image_store.h"

namespace ads {

class HouseAd;

/// The banner strip as the view shows it.
struct HouseBannerInfo {
    std::string network;
    std::string headline;
    engine::TextureHandle picture;
};

class HouseAdView {
  public:
    virtual ~HouseAdView() = default;

    /// Puts `ad` on the screen. The ad lives until CloseAd; read it, do not keep it.
    virtual void OpenAd(const HouseAd& ad) = 0;
    /// Once per frame while the ad is up: countdown and button.
    virtual void RefreshAd(const HouseAd& ad) = 0;
    virtual void CloseAd() = 0;
    virtual void ShowBanner(const HouseBannerInfo& banner) = 0;
    virtual void HideBanner() = 0;
};

}  // namespace ads
