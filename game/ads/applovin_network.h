// The AppLovin client: an interstitial and a rewarded video, both in the
// network's default zone. The ad manager initialises it before every load and
// listens to none of its events: nothing AppLovin shows pays the player.
#pragma once

#include "game/ads/ad_event.h"

namespace ads {

/// What AppLovin reports about its ads (for a listener; the ad manager attaches none).
enum class AppLovinEvent {
    InterstitialLoaded,
    InterstitialLoadFailed,
    InterstitialDisplayed,
    InterstitialHidden,
    InterstitialClicked,
    RewardedLoaded,
    RewardedLoadFailed,
    RewardedDisplayed,
    RewardedHidden,
    RewardApproved,  ///< the player watched the rewarded video to its end
    RewardRejected,  ///< the player closed the rewarded video early
};

class AppLovinNetwork {
  public:
    virtual ~AppLovinNetwork() = default;

    /// Starts the client; the SDK key comes from the network's own configuration.
    virtual void InitializeSdk() = 0;
    virtual void PreloadInterstitial() = 0;
    virtual bool HasPreloadedInterstitial() const = 0;
    virtual void ShowPreloadedInterstitial() = 0;
    virtual void LoadRewardedInterstitial() = 0;
    virtual bool IsIncentInterstitialReady() const = 0;
    virtual void ShowRewardedInterstitial() = 0;
    /// Once per frame with the real-time clock (seconds).
    virtual void Poll(double /*now*/) {}

    AdEvent<AppLovinEvent> onEvent;
};

}  // namespace ads
