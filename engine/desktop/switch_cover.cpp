// The cover's fade: closing until opaque, opaque until the switch, one more
// opaque frame for the new scene's start, then opening until clear.
#include "engine/desktop/switch_cover.h"

#include <algorithm>

namespace engine {

bool SwitchCover::AllowSwitch(bool stillOnScreen) {
    if (stillOnScreen) return true;
    if (state_ == State::Clear || state_ == State::Opening) state_ = State::Closing;
    return false;
}

void SwitchCover::Switched() {
    if (state_ == State::Clear) return;
    holdFrames_ = opaque() ? 1 : 0;
    state_ = State::Opening;
}

void SwitchCover::Advance(float realSeconds) {
    const float step = std::clamp(realSeconds, 0.0f, kLongestStep);
    switch (state_) {
        case State::Clear:
        case State::Covered:
            return;
        case State::Closing:
            alpha_ = std::min(1.0f, alpha_ + step / kCloseSeconds);
            if (alpha_ >= 1.0f) state_ = State::Covered;
            return;
        case State::Opening:
            if (holdFrames_ > 0) {
                --holdFrames_;
                return;
            }
            alpha_ = std::max(0.0f, alpha_ - step / kOpenSeconds);
            if (alpha_ <= 0.0f) state_ = State::Clear;
            return;
    }
}

}  // namespace engine
