// The house banner strip.
#include "game/ads/house_admob_banner.h"

#include <fmt/format.h>

#include "engine/core/log.h"
#include "engine/core/time.h"
#include "game/ads/house_ad_art.h"
#include "game/ads/house_ad_screen.h"

namespace ads {

// Keeps a banner's state in three flags (hasAd_, hidden_, destroyed_) and turns every change of
// them into at most one call to HouseAdScreen. LoadAd starts a timed load, Poll ends it and raises
// the loaded or failed event, and UpdateStrip compares what the flags ask for with displayed_. The
// strip is registered under the object's address, which is also the key for taking it down.
HouseAdMobBanner::HouseAdMobBanner(std::string unitId, AdSize size, AdPosition position,
                                   NetworkSettings settings)
    : unitId_(std::move(unitId)), size_(size), position_(position), settings_(settings) {}

HouseAdMobBanner::~HouseAdMobBanner() {
    // Does nothing if another banner has taken the strip over since, because the screen compares
    // owners.
    HouseAdScreen::HideBanner(this);
}

AdEventArgs HouseAdMobBanner::Args() const {
    return AdEventArgs{fmt::format("house banner unit '{}'", unitId_)};
}

void HouseAdMobBanner::LoadAd(const AdRequest& /*request*/) {
    if (destroyed_) {
        engine::Log::Warning("ADS: AdMob banner '{}' was destroyed; LoadAd ignored", unitId_);
        return;
    }
    load_.Start(engine::Time::realtimeSinceStartup, settings_.latencySeconds, settings_.fill);
}

void HouseAdMobBanner::Poll(double now) {
    if (destroyed_ || !load_.Poll(now)) return;
    if (load_.ready()) {
        // Not cleared by a later load without fill, so the strip already up stays up.
        hasAd_ = true;
        UpdateStrip();
        OnAdLoaded.Invoke(Args());
    } else {
        OnAdFailedToLoad.Invoke(AdFailedToLoadEventArgs{"No fill"});
    }
}

void HouseAdMobBanner::Show() {
    hidden_ = false;
    UpdateStrip();
}

void HouseAdMobBanner::Hide() {
    hidden_ = true;
    UpdateStrip();
}

void HouseAdMobBanner::Destroy() {
    destroyed_ = true;
    load_.Consume();
    UpdateStrip();
}

void HouseAdMobBanner::UpdateStrip() {
    const bool show = hasAd_ && !hidden_ && !destroyed_;
    // Showing twice in a row stops here the second time: show and displayed_ are both true.
    if (show == displayed_) return;
    displayed_ = show;
    if (show)
        HouseAdScreen::ShowBanner(
            this, HouseBannerInfo{"AdMob", "Ridgefire: thirteen sniper rifles in the gun shop",
                                  HouseAdArt::Banner("AdMob")});
    else
        HouseAdScreen::HideBanner(this);
}

}  // namespace ads
