// The feeding side of input: the desktop event pump, the script runner and the
// tests queue what happened here, and the next input poll (the first step of a
// frame) applies it, so "down this frame" means exactly "queued since the last
// frame". Positions are screen pixels from the bottom-left, like the cameras
// (the desktop pump flips SDL's y). Main thread only.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/input/gamepad.h"
#include "engine/input/input_event.h"
#include "engine/input/key_code.h"

namespace engine {

class InputQueue {
  public:
    /// Mouse0..Mouse2 are the mouse buttons (the same as MouseButton).
    static void KeyDown(KeyCode key);
    static void KeyUp(KeyCode key);
    /// The device back key (Android back, Escape on a desktop): down now, up on the following frame.
    static void BackKey();
    /// The cursor moved to `position` (pixels from the bottom-left); the move also counts
    /// as mouse look motion. Mouse buttons act where the cursor is when they are applied.
    static void MouseMove(Vector2 position);
    /// Relative mouse motion with no cursor (captured mouse look), pixels, y up.
    static void MouseMotion(Vector2 delta);
    /// The cursor jumps by itself: the mouse was captured or let go (the system hides
    /// the cursor, centres it or puts it back) or the window has the focus again. Nothing
    /// moved before this counts as mouse look in its frame, and the cursor's next
    /// position starts afresh rather than as a move from the last one.
    static void CursorJump();
    /// Button 0 left, 1 right, 2 middle; anything else is logged and dropped.
    static void MouseButton(int button, bool down);
    /// Wheel movement, in notches (y up is away from the player).
    static void Wheel(Vector2 delta);
    static void TouchBegin(int fingerId, Vector2 position);
    static void TouchMove(int fingerId, Vector2 position);
    static void TouchEnd(int fingerId, Vector2 position);
    static void TouchCancel(int fingerId);
    /// A stick (-1..1, y up) or trigger (0..1) value; out-of-range values are clamped.
    static void GamepadAxis(engine::GamepadAxis axis, float value);
    static void GamepadButton(engine::GamepadButton button, bool down);
    /// The first pad came in (with its buttons' labels) or the last one went.
    static void GamepadConnected(bool connected, engine::GamepadLayout layout = engine::GamepadLayout::Xbox);
    /// Typed text (UTF-8), read back through Input::inputString in the next frame.
    static void Text(std::string_view utf8);
    /// Everything held comes up (the window lost focus).
    static void ReleaseAll();

    /// Events waiting for the next poll (tests and the input poll itself).
    static const std::vector<InputEvent>& pending();
    /// Drops everything queued (a new engine, a test).
    static void Clear();

  private:
    friend class InputState;
    static void Push(const InputEvent& event);
    static std::vector<InputEvent>& Events();
    static std::string& PendingText();
};

}  // namespace engine
