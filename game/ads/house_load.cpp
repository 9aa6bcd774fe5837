// The timing of a house network's load.
#include "game/ads/house_load.h"

namespace ads {

void HouseLoad::Start(double now, float latencySeconds, bool fills) {
    state_ = State::Loading;
    startedAt_ = now;
    latency_ = latencySeconds > 0 ? latencySeconds : 0;
    fills_ = fills;
}

bool HouseLoad::Poll(double now) {
    if (state_ != State::Loading) return false;
    // A new engine starts the real-time clock again at 0: count the load from there.
    if (now < startedAt_) startedAt_ = now;
    if (now - startedAt_ < latency_) return false;
    state_ = fills_ ? State::Ready : State::NoFill;
    return true;
}

}  // namespace ads
