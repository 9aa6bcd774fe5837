// One ad loading in a house network: it ends after the network's latency (in
// real seconds) with an ad or with no fill, as the settings say. Ready tests
// read the state; the network's Poll finishes loads and raises its events.
#pragma once

#include "game/ads/ad_settings.h"

namespace ads {

class HouseLoad {
  public:
    enum class State { Idle, Loading, Ready, NoFill };

    /// Starts a load at `now` (seconds of real time) that ends after `latency` with or without an ad.
    void Start(double now, float latencySeconds, bool fills);
    /// Finishes the load when its time has come. True exactly once per load, when it ends
    /// (then state() is Ready or NoFill).
    bool Poll(double now);
    /// The ad has been handed to the player (a show): back to Idle.
    void Consume() { state_ = State::Idle; }

    State state() const { return state_; }
    bool ready() const { return state_ == State::Ready; }
    bool loading() const { return state_ == State::Loading; }
    /// Nothing loaded and nothing loading (never loaded, shown, or no fill).
    bool needsLoad() const { return state_ == State::Idle || state_ == State::NoFill; }

  private:
    State state_ = State::Idle;
    double startedAt_ = 0;
    float latency_ = 0;
    bool fills_ = true;
};

}  // namespace ads
