// One pointer happening of a frame, in the order it came: the mouse's left
// button and every finger unified, so that the widget dispatch treats a click
// and a tap alike and can follow several fingers at once.
#pragma once

#include <cstdint>

#include "engine/core/math.h"

namespace engine {

/// Pointer id of the mouse; fingers use their finger id (0 and up).
inline constexpr int kMousePointerId = -1;

enum class PointerEventType : uint8_t {
    Press,    // the left mouse button or a finger went down
    Move,     // it moved (the mouse also moves with no button held)
    Release,  // it came up
    Cancel,   // the system took the finger away: a release that never clicks
};

struct PointerEvent {
    int pointerId = kMousePointerId;
    PointerEventType type = PointerEventType::Move;
    Vector2 position{0, 0};  ///< screen pixels from the bottom-left
    Vector2 delta{0, 0};     ///< movement since the previous event of this pointer
};

}  // namespace engine
