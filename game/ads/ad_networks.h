// The four ad networks the ad manager talks to, reached through one registry
// so the build chooses them: the house networks of our own (the default, with
// the built-in settings until the app loads ads.conf), or test doubles.
#pragma once

#include <memory>

#include "game/ads/ad_settings.h"
#include "game/ads/admob_network.h"
#include "game/ads/applovin_network.h"
#include "game/ads/chartboost_network.h"
#include "game/ads/video_ad_network.h"

namespace ads {

/// Static access to the current networks. Main thread only. Each reference
/// lives until that network is replaced: do not keep it across an Install or Use call.
class AdNetworks {
  public:
    static AdMobNetwork& AdMob();
    static ChartboostNetwork& Chartboost();
    static AppLovinNetwork& AppLovin();
    static VideoAdNetwork& Video();

    /// Each makes `network` current and returns the previous one; null puts a
    /// house network with the current settings in its place. Any house ad that
    /// is up is taken down first (without a result), since it may belong to the
    /// network being replaced.
    static std::unique_ptr<AdMobNetwork> InstallAdMob(std::unique_ptr<AdMobNetwork> network);
    static std::unique_ptr<ChartboostNetwork> InstallChartboost(std::unique_ptr<ChartboostNetwork> network);
    static std::unique_ptr<AppLovinNetwork> InstallAppLovin(std::unique_ptr<AppLovinNetwork> network);
    static std::unique_ptr<VideoAdNetwork> InstallVideo(std::unique_ptr<VideoAdNetwork> network);

    /// Four fresh house networks with `settings` (the app calls this at start
    /// with AdSettings::LoadFrom(the data folder)).
    static void UseHouse(AdSettings settings);
    /// The settings in force (the built-in ones until UseHouse).
    static const AdSettings& Settings();

    /// Once per frame with the real-time clock (AdNetworksSystem): every
    /// network finishes its loads, then the house ad that is up counts down.
    static void Poll(double now);

    /// Back to house networks with the built-in settings, nothing on screen (tests).
    static void Reset();
};

}  // namespace ads
