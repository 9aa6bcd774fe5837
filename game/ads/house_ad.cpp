// The countdown and the labels of a house ad.
#include "game/ads/house_ad.h"

#include <cmath>

#include <fmt/format.h>

namespace ads {

void HouseAd::Begin(double now) {
    begunAt_ = now;
    remaining_ = def_.countdownSeconds > 0 ? def_.countdownSeconds : 0;
}

void HouseAd::Advance(double now) {
    // A clock that went back (a new engine in the same process) restarts nothing: keep what is left.
    if (now < begunAt_) begunAt_ = now - (def_.countdownSeconds - remaining_);
    float left = def_.countdownSeconds - static_cast<float>(now - begunAt_);
    remaining_ = left > 0 ? left : 0;
}

std::string HouseAd::buttonLabel() const {
    return def_.kind != HouseAdKind::Interstitial && !countdownDone() ? "Skip" : "Close";
}

std::string HouseAd::countdownText() const {
    if (countdownDone()) return def_.kind == HouseAdKind::RewardedVideo ? "Reward earned" : "";
    const int seconds = static_cast<int>(std::ceil(remaining_));
    switch (def_.kind) {
        case HouseAdKind::Interstitial:
            return fmt::format("Close in {}", seconds);
        case HouseAdKind::Video:
            return fmt::format("Video ends in {}", seconds);
        case HouseAdKind::RewardedVideo:
            return fmt::format("Reward in {}", seconds);
    }
    return {};
}

}  // namespace ads
