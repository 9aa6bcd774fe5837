// One full-screen ad of our own while it is up: what it shows, its countdown
// in real seconds, and what the player may do. An interstitial offers its
// close button once the countdown has run out; a video offers a skip button
// from the start, which becomes a close button when the video has finished.
#pragma once

#include <functional>
#include <string>

#include "engine/render/image_store.h"

namespace ads {

enum class HouseAdKind { Interstitial, Video, RewardedVideo };

struct HouseAdDef {
    std::string network;  ///< the network that serves it ("AdMob"), shown as the sponsor line
    HouseAdKind kind = HouseAdKind::Interstitial;
    float countdownSeconds =
        3;                 ///< real seconds until it may be closed (interstitial) or is finished (video)
    std::string headline;  ///< the promotion's line of text
    engine::TextureHandle picture;  ///< the full-screen picture (HouseAdArt)
    bool testMode = false;          ///< marked "TEST AD" on screen
};

class HouseAd {
  public:
    explicit HouseAd(HouseAdDef def) : def_(std::move(def)) {}

    /// The ad is up (the screen calls this once it is shown).
    std::function<void()> onOpened;
    /// The player tapped the picture.
    std::function<void()> onClicked;
    /// The player closed it; `finished` when the countdown had run out first.
    std::function<void(bool finished)> onClosed;

    const HouseAdDef& def() const { return def_; }
    /// Starts the countdown at `now` (real seconds).
    void Begin(double now);
    void Advance(double now);

    float remainingSeconds() const { return remaining_; }
    bool countdownDone() const { return remaining_ <= 0; }
    /// Whether the close (or skip) button is offered now.
    bool canClose() const { return def_.kind != HouseAdKind::Interstitial || countdownDone(); }
    /// "Skip" while a video still runs, else "Close".
    std::string buttonLabel() const;
    /// The countdown line ("Reward in 4", "Close in 2", "Video ends in 3"); empty once it has run out.
    std::string countdownText() const;

    int clicks() const { return clicks_; }
    void NoteClick() { ++clicks_; }

  private:
    HouseAdDef def_;
    double begunAt_ = 0;
    float remaining_ = 0;
    int clicks_ = 0;
};

}  // namespace ads
