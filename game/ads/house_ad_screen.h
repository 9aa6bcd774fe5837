// The one place a house ad is up: at most one at a time, over everything,
// with the game's time scale at 0 until the player closes it (then the value
// from before the ad comes back). The view draws it; the player's taps come
// back here (PressClose, PressPicture) and end in the network's events.
#pragma once

#include <memory>

#include "game/ads/house_ad.h"
#include "game/ads/house_ad_view.h"

namespace ads {

class HouseAdScreen {
  public:
    /// Puts `ad` up now and stops game time. False (logged, nothing shown)
    /// while another ad is up: the networks then treat it as not shown.
    static bool Show(std::shared_ptr<HouseAd> ad);
    /// The ad that is up, or null. Valid until it closes: do not keep it.
    static HouseAd* Current();
    static bool IsShowing() { return Current() != nullptr; }

    /// The player taps the close or skip button. False (nothing happens) when
    /// no ad is up or its button is not offered yet.
    static bool PressClose();
    /// The player taps the picture.
    static void PressPicture();

    /// Once per frame with the real-time clock: countdown, view refresh, time scale kept at 0.
    static void Tick(double now);

    /// The banner strip of `owner` (one banner at a time; a later owner takes the strip over).
    static void ShowBanner(const void* owner, HouseBannerInfo banner);
    /// Hides the strip if `owner` has it.
    static void HideBanner(const void* owner);
    static bool BannerShown();
    static const void* BannerOwner();

    /// The view that draws; null draws nothing (headless). Returns the previous view.
    static std::unique_ptr<HouseAdView> SetView(std::unique_ptr<HouseAdView> view);
    static HouseAdView* View();

    /// Takes down any ad without a result (its network hears nothing), puts the
    /// time scale back, hides the banner. Keeps the view.
    static void Reset();
};

}  // namespace ads
