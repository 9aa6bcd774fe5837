// The house video network.
#include "game/ads/house_video_network.h"

#include <memory>

#include "engine/core/log.h"
#include "engine/core/time.h"
#include "game/ads/house_ad.h"
#include "game/ads/house_ad_art.h"
#include "game/ads/house_ad_screen.h"

namespace ads {

void HouseVideoNetwork::Initialize(const std::string& /*gameId*/, bool testMode) {
    ++initializeCount_;
    initialized_ = true;
    testMode_ = testMode;
    // Again on every call: a placement that had no fill, or was shown, loads anew.
    for (std::string_view p : {kDefaultPlacement, kRewardedPlacement}) {
        auto it = placements_.find(p);
        if (it == placements_.end() || it->second.needsLoad()) Load(std::string(p));
    }
}

void HouseVideoNetwork::Load(const std::string& placement) {
    const bool fills = placement == kRewardedPlacement ? settings_.RewardedFills() : settings_.fill;
    placements_[placement].Start(engine::Time::realtimeSinceStartup, settings_.latencySeconds, fills);
}

bool HouseVideoNetwork::IsReady(std::string_view placementId) const {
    auto it = placements_.find(placementId);
    return initialized_ && it != placements_.end() && it->second.ready();
}

void HouseVideoNetwork::Poll(double now) {
    for (auto& [name, load] : placements_) load.Poll(now);
}

void HouseVideoNetwork::Show(std::string_view placementId, ShowOptions options) {
    if (!IsReady(placementId)) {
        engine::Log::Warning("ADS: video placement '{}' has nothing to show", placementId);
        if (options.resultCallback) options.resultCallback(ShowResult::Failed);
        return;
    }
    const bool rewarded = placementId == kRewardedPlacement;
    HouseAdDef def;
    def.network = "Video";
    def.kind = rewarded ? HouseAdKind::RewardedVideo : HouseAdKind::Video;
    def.countdownSeconds = settings_.countdownSeconds;
    def.headline = rewarded ? "Watch to the end for your reward" : "New rifles in the gun shop";
    def.picture = HouseAdArt::Picture(def.network);
    def.testMode = testMode_;
    auto ad = std::make_shared<HouseAd>(std::move(def));
    std::string placement(placementId);
    // `this` lives in the ad registry, which takes every house ad down before it drops a network.
    ad->onClosed = [this, placement, callback = options.resultCallback](bool finished) {
        // The network caches the placement again as soon as its video has played
        // (unless a re-initialisation during the video already did).
        if (placements_[placement].needsLoad()) Load(placement);
        if (callback) callback(finished ? ShowResult::Finished : ShowResult::Skipped);
    };
    if (HouseAdScreen::Show(std::move(ad))) {
        placements_[placement].Consume();
    } else if (options.resultCallback) {
        options.resultCallback(ShowResult::Failed);
    }
}

}  // namespace ads
