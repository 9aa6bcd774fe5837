// The widgets of the house ads: a canvas over everything with the ad's
// picture (tap: the ad's click), its headline, the sponsor line, the
// countdown and the close or skip button in the top-right corner; and the
// banner strip across the top of the screen. The objects survive scene loads
// (an ad asked for just before a scene change stays up) and go when the ad closes.
#pragma once

#include "engine/core/game_object.h"
#include "engine/core/object.h"
#include "engine/ui/text.h"
#include "game/ads/house_ad_view.h"

namespace ads {

class HouseAdOverlay final : public HouseAdView {
  public:
    /// Sort orders: above every screen of the game, the full-screen ad above the banner.
    static constexpr int kAdSortOrder = 30000;
    static constexpr int kBannerSortOrder = 29000;

    ~HouseAdOverlay() override;

    void OpenAd(const HouseAd& ad) override;
    void RefreshAd(const HouseAd& ad) override;
    void CloseAd() override;
    void ShowBanner(const HouseBannerInfo& banner) override;
    void HideBanner() override;

    /// The objects while they are up (tests press the buttons through the widget system).
    engine::GameObject* adRoot() const { return adRoot_.get(); }
    engine::GameObject* closeButton() const { return closeButton_.get(); }
    engine::GameObject* picture() const { return picture_.get(); }
    engine::GameObject* bannerRoot() const { return bannerRoot_.get(); }
    engine::Text* countdownText() const { return countdown_.get(); }
    engine::Text* closeLabel() const { return closeLabel_.get(); }

  private:
    engine::Ref<engine::GameObject> adRoot_;
    engine::Ref<engine::GameObject> picture_;
    engine::Ref<engine::GameObject> closeButton_;
    engine::Ref<engine::Text> countdown_;
    engine::Ref<engine::Text> closeLabel_;
    engine::Ref<engine::GameObject> bannerRoot_;
};

}  // namespace ads
