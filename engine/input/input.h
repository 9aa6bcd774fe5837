// The game's view of the player's hands: keys, the back key, the mouse, the
// fingers on the screen and the gamepad, as they are in the current frame.
// "Down" and "Up" are true only in the frame the change happened; "held" for as
// long as it lasts. Positions are screen pixels from the bottom-left, like the
// cameras. The input poll at the start of each frame (InputSystem) fills it.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/input/gamepad.h"
#include "engine/input/input_device.h"
#include "engine/input/key_code.h"
#include "engine/input/pointer_event.h"
#include "engine/input/touch.h"

namespace engine {

class Input {
  public:
    /// Held this frame.
    static bool GetKey(KeyCode key);
    /// Went down this frame.
    static bool GetKeyDown(KeyCode key);
    /// Came up this frame.
    static bool GetKeyUp(KeyCode key);
    /// Some key, mouse button or gamepad button is held.
    static bool anyKey();
    /// Some key, mouse button or gamepad button went down this frame (fingers do not count).
    static bool anyKeyDown();
    /// The device back key (Escape; the Android back button is fed as Escape) went down this frame.
    static bool GetBackKeyDown();
    /// Takes this frame's back key (a panel that closed on it): GetBackKeyDown is false for
    /// the rest of the frame, so the screen under the panel does not also go back.
    static void TakeBackKey();

    /// Cursor position, pixels from the bottom-left.
    static Vector2 mousePosition();
    /// 0 left, 1 right, 2 middle; false for any other number.
    static bool GetMouseButton(int button);
    static bool GetMouseButtonDown(int button);
    static bool GetMouseButtonUp(int button);
    /// Wheel notches this frame (y up is away from the player).
    static Vector2 mouseScrollDelta();
    /// Mouse look: pixels the mouse moved this frame (cursor moves and captured motion), y up.
    static Vector2 mouseDelta();

    /// Fingers down this frame, including those that ended or were canceled in it.
    static int touchCount();
    /// The touch at `index` (0..touchCount-1); otherwise a logged error and a touch of finger -1,
    /// phase Canceled.
    static Touch GetTouch(int index);
    /// All touches of this frame; do not keep the reference past the frame.
    static const std::vector<Touch>& touches();

    /// Raw stick (-1..1) or trigger (0..1) value.
    static float GetGamepadAxis(GamepadAxis axis);
    /// A stick with its dead zone (gamepadDeadZone) taken out, length at most 1.
    static Vector2 leftStick();
    static Vector2 rightStick();
    static bool GetGamepadButton(GamepadButton button);
    static bool GetGamepadButtonDown(GamepadButton button);
    static bool GetGamepadButtonUp(GamepadButton button);
    static bool gamepadConnected();
    /// The labels on the first pad's buttons (Xbox when none is known).
    static GamepadLayout gamepadLayout();
    /// Stick deflection below which a stick reads as centred.
    static inline float gamepadDeadZone = 0.15f;

    /// A named axis without smoothing: "Horizontal" and "Vertical" (WASD, the arrows and the
    /// left stick, -1..1), "Mouse X" and "Mouse Y" (mouse look delta × mouseSensitivity),
    /// "Mouse ScrollWheel" (wheel y × 0.1). An unknown name reads 0 and is logged once.
    static float GetAxis(std::string_view name);
    static inline float mouseSensitivity = 0.1f;

    /// Text typed this frame (UTF-8).
    static const std::string& inputString();
    /// This frame's pointer events in order (mouse left button as pointer -1, each finger
    /// by its id); the widget dispatch consumes them. Valid until the next poll.
    static const std::vector<PointerEvent>& pointerEvents();
    /// Number of input polls so far (one per frame).
    static uint32_t frame();
    /// The kind of device the player last pressed or moved (InputState::lastDevice).
    static InputDevice lastDevice();

    /// Everything up and nothing queued (a new engine, a test).
    static void Reset();
};

}  // namespace engine
