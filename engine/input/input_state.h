// What the player is doing with the keys, mouse, fingers and gamepad in the
// current frame: built by the input poll from the queued events, read through
// the Input facade. One changes of a key, button or finger per frame: a second
// change queued in the same frame (a tap whose down and up came together) is
// kept for the next frame, so every down is seen for one whole frame.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/input/gamepad.h"
#include "engine/input/input_device.h"
#include "engine/input/input_event.h"
#include "engine/input/key_code.h"
#include "engine/input/pointer_event.h"
#include "engine/input/touch.h"

namespace engine {

class InputState {
  public:
    /// The one state the game reads (main thread only).
    static InputState& Get();

    /// Everything up, nothing queued, frame counter back to the start.
    void Reset();
    /// Applies the events queued since the last poll (the first step of a frame).
    void Poll();

    /// Number of polls since the last Reset.
    uint32_t frame() const { return frame_; }

    bool KeyHeld(KeyCode key) const;
    bool KeyDown(KeyCode key) const;
    bool KeyUp(KeyCode key) const;
    bool AnyKeyHeld() const;
    /// The back key went down this frame and nobody has taken it yet.
    bool BackKeyDown() const { return KeyDown(KeyCode::Escape) && backTakenFrame_ != frame_; }
    /// Takes this frame's back key: later readers of BackKeyDown see none.
    void TakeBackKey() { backTakenFrame_ = frame_; }
    bool AnyKeyDown() const { return anyDownFrame_ == frame_; }
    /// Where the last press or movement came from (a finger down, a key or button down,
    /// the mouse moved or scrolled, a stick pushed past half way). Releases do not count.
    InputDevice lastDevice() const { return lastDevice_; }

    Vector2 mousePosition() const { return mousePosition_; }
    Vector2 mouseDelta() const { return mouseDelta_; }
    Vector2 wheel() const { return wheel_; }

    const std::vector<Touch>& touches() const { return touches_; }

    float axis(GamepadAxis a) const;
    bool PadHeld(GamepadButton b) const;
    bool PadDown(GamepadButton b) const;
    bool PadUp(GamepadButton b) const;
    bool padConnected() const { return padConnected_; }
    GamepadLayout padLayout() const { return padLayout_; }

    const std::string& text() const { return text_; }
    const std::vector<PointerEvent>& pointerEvents() const { return pointerEvents_; }

  private:
    struct Button {
        bool held = false;
        uint32_t downFrame = 0;
        uint32_t upFrame = 0;
        uint32_t changedFrame = 0;
    };

    void BeginFrame();
    void Process(const InputEvent& e);
    /// False when the event must wait for the next frame.
    bool Apply(const InputEvent& e);
    bool Press(Button& b);
    bool Release(Button& b);
    void ExpandReleaseAll();
    int FindTouch(int fingerId) const;
    static int64_t SourceOf(const InputEvent& e);

    uint32_t frame_ = 1;
    uint32_t anyDownFrame_ = 0;
    uint32_t backTakenFrame_ = 0;
    InputDevice lastDevice_ = InputDevice::None;
    std::array<Button, kKeyCodeCount> keys_{};
    std::array<Button, kGamepadButtonCount> pad_{};
    std::array<float, kGamepadAxisCount> axes_{};
    bool padConnected_ = false;
    GamepadLayout padLayout_ = GamepadLayout::Xbox;
    Vector2 mousePosition_{0, 0};
    bool mousePositionKnown_ = false;  // false until the first cursor position, and after a cursor jump
    Vector2 mouseDelta_{0, 0};
    Vector2 wheel_{0, 0};
    std::vector<Touch> touches_;
    std::vector<uint32_t> touchChanged_;  // frame of each touch's last begin or end, parallel to touches_
    std::string text_;
    std::vector<PointerEvent> pointerEvents_;

    std::vector<InputEvent> work_;
    std::vector<InputEvent> deferred_;
    std::vector<int64_t> deferredSources_;
};

}  // namespace engine
