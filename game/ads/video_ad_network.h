// The video network's client: initialised with the game's id, it keeps
// placements ready ("video", skippable; "rewardedVideo") and shows one with an
// optional result handler that hears whether the player finished it.
#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace ads {

/// How a shown video ended; the values are the network's own.
enum class ShowResult { Failed = 0, Skipped = 1, Finished = 2 };

struct ShowOptions {
    /// Called once with the result; may be empty (a skippable video that pays nothing).
    std::function<void(ShowResult)> resultCallback;
};

class VideoAdNetwork {
  public:
    /// The placement a plain ready test or show uses.
    static constexpr std::string_view kDefaultPlacement = "video";
    /// The placement of the rewarded video that pays the player.
    static constexpr std::string_view kRewardedPlacement = "rewardedVideo";

    virtual ~VideoAdNetwork() = default;

    /// Starts the network (again: it re-arms placements that have nothing loaded).
    virtual void Initialize(const std::string& gameId, bool testMode) = 0;
    virtual bool isInitialized() const = 0;
    virtual bool IsReady(std::string_view placementId) const = 0;
    /// Shows `placementId`. When it cannot (not ready, not initialised) the
    /// result handler hears Failed at once.
    virtual void Show(std::string_view placementId, ShowOptions options) = 0;
    /// Once per frame with the real-time clock (seconds).
    virtual void Poll(double /*now*/) {}
};

}  // namespace ads
