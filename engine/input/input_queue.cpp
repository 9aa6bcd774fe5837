// The queue of raw input events between two input polls.
#include "engine/input/input_queue.h"

#include <algorithm>
#include <cmath>

#include "engine/core/log.h"

namespace engine {

// The list is a function-local static, created on the first call. The reference is mutable because
// InputState::Poll swaps the whole vector out through it and then puts back the events that must
// wait a frame.
std::vector<InputEvent>& InputQueue::Events() {
    static std::vector<InputEvent> events;
    return events;
}

// Typed text has its own buffer outside the event list, so it keeps no order relative to the key
// events.
std::string& InputQueue::PendingText() {
    static std::string text;
    return text;
}

void InputQueue::Push(const InputEvent& event) {
    Events().push_back(event);
}

void InputQueue::KeyDown(KeyCode key) {
    if (key >= KeyCode::Mouse0 && key <= KeyCode::Mouse2) {
        // A mouse button that arrives as a key code becomes a button number by its distance from
        // Mouse0, so Mouse0 itself gives 0. It then takes the same path and range check as a
        // direct MouseButton call.
        MouseButton(static_cast<int>(key) - static_cast<int>(KeyCode::Mouse0), true);
        return;
    }
    // InputState::Apply indexes its key array with this code unchecked, so codes past the table
    // have to stop here.
    if (key == KeyCode::None || static_cast<int>(key) >= kKeyCodeCount) {
        Log::Error("INPUT: key code {} is not a key; dropped", static_cast<int>(key));
        return;
    }
    Push({InputEventType::KeyDown, static_cast<int>(key), {}, 0});
}

void InputQueue::KeyUp(KeyCode key) {
    if (key >= KeyCode::Mouse0 && key <= KeyCode::Mouse2) {
        MouseButton(static_cast<int>(key) - static_cast<int>(KeyCode::Mouse0), false);
        return;
    }
    if (key == KeyCode::None || static_cast<int>(key) >= kKeyCodeCount) {
        Log::Error("INPUT: key code {} is not a key; dropped", static_cast<int>(key));
        return;
    }
    Push({InputEventType::KeyUp, static_cast<int>(key), {}, 0});
}

void InputQueue::BackKey() {
    // The up lands on the following frame: a key that changed once in a frame
    // keeps its next change for the frame after.
    KeyDown(KeyCode::Escape);
    KeyUp(KeyCode::Escape);
}

void InputQueue::MouseMove(Vector2 position) {
    Push({InputEventType::MouseMove, 0, position, 0});
}

void InputQueue::MouseMotion(Vector2 delta) {
    Push({InputEventType::MouseMotion, 0, delta, 0});
}

void InputQueue::CursorJump() {
    Push({InputEventType::CursorJump, 0, {}, 0});
}

void InputQueue::MouseButton(int button, bool down) {
    // The poll maps this number to a slot in the key array without checking it again.
    if (button < 0 || button >= kMouseButtonCount) {
        Log::Error("INPUT: mouse button {} is not tracked (0..{}); dropped", button, kMouseButtonCount - 1);
        return;
    }
    Push({down ? InputEventType::MouseButtonDown : InputEventType::MouseButtonUp, button, {}, 0});
}

void InputQueue::Wheel(Vector2 delta) {
    Push({InputEventType::Wheel, 0, delta, 0});
}

void InputQueue::TouchBegin(int fingerId, Vector2 position) {
    Push({InputEventType::TouchBegin, fingerId, position, 0});
}

void InputQueue::TouchMove(int fingerId, Vector2 position) {
    Push({InputEventType::TouchMove, fingerId, position, 0});
}

void InputQueue::TouchEnd(int fingerId, Vector2 position) {
    Push({InputEventType::TouchEnd, fingerId, position, 0});
}

// A cancel carries no position; the poll keeps the finger's last known one.
void InputQueue::TouchCancel(int fingerId) {
    Push({InputEventType::TouchCancel, fingerId, {}, 0});
}

void InputQueue::GamepadAxis(engine::GamepadAxis axis, float value) {
    const int a = static_cast<int>(axis);
    // NaN is rejected before the clamp: it compares false with both bounds and would pass through
    // into the stored axis.
    if (a < 0 || a >= kGamepadAxisCount || std::isnan(value)) {
        Log::Error("INPUT: gamepad axis {} value {} dropped", a, value);
        return;
    }
    const bool trigger = axis == GamepadAxis::LeftTrigger || axis == GamepadAxis::RightTrigger;
    // A trigger has no negative side: -0.2 becomes 0 on a trigger but stays -0.2 on a stick, while
    // 1.3 becomes 1 on either.
    value = std::clamp(value, trigger ? 0.0f : -1.0f, 1.0f);
    Push({InputEventType::GamepadAxis, a, {}, value});
}

void InputQueue::GamepadButton(engine::GamepadButton button, bool down) {
    const int b = static_cast<int>(button);
    if (b < 0 || b >= kGamepadButtonCount) {
        Log::Error("INPUT: gamepad button {} is not tracked; dropped", b);
        return;
    }
    Push({down ? InputEventType::GamepadButtonDown : InputEventType::GamepadButtonUp, b, {}, 0});
}

// The layout travels in the event's code field, and the poll reads it back on a connect only.
void InputQueue::GamepadConnected(bool connected, engine::GamepadLayout layout) {
    Push({connected ? InputEventType::GamepadConnected : InputEventType::GamepadDisconnected,
          static_cast<int>(layout),
          {},
          0});
}

// Pieces queued between two polls are joined in order: "a" and then "b" are read as "ab".
void InputQueue::Text(std::string_view utf8) {
    PendingText().append(utf8);
}

void InputQueue::ReleaseAll() {
    Push({InputEventType::ReleaseAll, 0, {}, 0});
}

const std::vector<InputEvent>& InputQueue::pending() {
    return Events();
}

void InputQueue::Clear() {
    Events().clear();
    PendingText().clear();
}

}  // namespace engine
