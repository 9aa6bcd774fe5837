// The house AdMob client.
#include "game/ads/house_admob_network.h"

#include <algorithm>

#include "game/ads/house_admob_banner.h"
#include "game/ads/house_admob_interstitial.h"

namespace ads {
namespace {

// Hands out shared banners and interstitials while remembering them only weakly, and drives their
// loads from one Poll per frame. PollAll first drops the expired entries, then locks each one in
// turn, which skips an object released by an earlier handler and keeps the current one alive
// through its own events.
template <typename T>
void PollAll(std::vector<std::weak_ptr<T>>& list, double now) {
    std::erase_if(list, [](const std::weak_ptr<T>& w) { return w.expired(); });
    // A copy: an event handler may make a new object (and so grow the list).
    std::vector<std::weak_ptr<T>> copy = list;
    for (auto& weak : copy)
        if (std::shared_ptr<T> object = weak.lock()) object->Poll(now);
}

}  // namespace

void HouseAdMobNetwork::Initialize(const std::string& /*appId*/) {
    // Only recorded: creating and polling objects do not depend on it.
    initialized_ = true;
}

std::shared_ptr<AdMobBanner> HouseAdMobNetwork::CreateBanner(const std::string& unitId, AdSize size,
                                                             AdPosition position) {
    auto banner = std::make_shared<HouseAdMobBanner>(unitId, size, position, settings_);
    banners_.push_back(banner);
    return banner;
}

std::shared_ptr<AdMobInterstitial> HouseAdMobNetwork::CreateInterstitial(const std::string& unitId) {
    auto interstitial = std::make_shared<HouseAdMobInterstitial>(unitId, settings_);
    interstitials_.push_back(interstitial);
    return interstitial;
}

void HouseAdMobNetwork::Poll(double now) {
    PollAll(banners_, now);
    // Runs after the banners, so an interstitial made in a banner's handler is already polled in
    // this pass.
    PollAll(interstitials_, now);
}

}  // namespace ads
