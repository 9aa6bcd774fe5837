// One raw happening a backend queued (a key went down, a finger moved, a stick
// turned), kept in order until the next input poll applies it.
#pragma once

#include <cstdint>

#include "engine/core/math.h"

namespace engine {

enum class InputEventType : uint8_t {
    KeyDown,
    KeyUp,
    MouseMove,    // absolute cursor position
    MouseMotion,  // relative motion only (a captured mouse)
    MouseButtonDown,
    MouseButtonUp,
    Wheel,
    TouchBegin,
    TouchMove,
    TouchEnd,
    TouchCancel,
    GamepadAxis,
    GamepadButtonDown,
    GamepadButtonUp,
    GamepadConnected,
    GamepadDisconnected,
    ReleaseAll,  // the window lost focus: everything held comes up
    CursorJump,  // the cursor jumped by itself (capture, focus back): earlier moves are not mouse look
};

struct InputEvent {
    InputEventType type = InputEventType::KeyDown;
    int code = 0;          // key code, mouse button, finger id, axis or gamepad button
    Vector2 vector{0, 0};  // position, motion or wheel delta
    float value = 0;       // axis value; 1 on a MouseButtonUp that cancels (focus lost) rather than releases
};

}  // namespace engine
