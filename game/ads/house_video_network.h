// The desktop build's video network: once initialised it loads its two
// placements ("video", skippable; "rewardedVideo") after the network's
// latency. A shown video runs its countdown; the player's close gives the
// result: finished when the countdown had run out, skipped when closed early,
// failed at once when the placement had nothing loaded (no fill).
#pragma once

#include <map>
#include <string>

#include "game/ads/ad_settings.h"
#include "game/ads/house_load.h"
#include "game/ads/video_ad_network.h"

namespace ads {

class HouseVideoNetwork final : public VideoAdNetwork {
  public:
    explicit HouseVideoNetwork(NetworkSettings settings = AdSettings{}.video) : settings_(settings) {}

    void Initialize(const std::string& gameId, bool testMode) override;
    bool isInitialized() const override { return initialized_; }
    bool IsReady(std::string_view placementId) const override;
    void Show(std::string_view placementId, ShowOptions options) override;
    void Poll(double now) override;

    bool testMode() const { return testMode_; }
    int initializeCount() const { return initializeCount_; }

  private:
    void Load(const std::string& placement);

    NetworkSettings settings_;
    bool initialized_ = false;
    bool testMode_ = false;
    int initializeCount_ = 0;
    std::map<std::string, HouseLoad, std::less<>> placements_;
};

}  // namespace ads
