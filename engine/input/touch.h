// One finger on the screen, as the game reads it each frame (several at once:
// the fire button held by one thumb while the other taps jump).
#pragma once

#include "engine/core/math.h"

namespace engine {

enum class TouchPhase : uint8_t {
    Began,       // the finger touched down this frame
    Moved,       // it moved this frame
    Stationary,  // it is down and did not move this frame
    Ended,       // it was lifted this frame (gone next frame)
    Canceled,    // the system took it away this frame (gone next frame)
};

struct Touch {
    int fingerId = -1;            ///< stable while the finger is down; reused afterwards
    Vector2 position{0, 0};       ///< screen pixels from the bottom-left
    Vector2 deltaPosition{0, 0};  ///< pixels moved this frame
    TouchPhase phase = TouchPhase::Began;
};

}  // namespace engine
