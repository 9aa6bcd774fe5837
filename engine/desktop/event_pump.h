// Turns SDL's events into the engine's input: keys (by position, so WASD
// works on every keyboard layout), the mouse (absolute, or relative while a
// level captures it), several fingers, and gamepads through SDL's game
// controller layout, plugged in and out while the game runs. Window events
// (resize, focus, close, the fullscreen keys) go to the runtime's handlers.
// Capturing or letting go of the mouse moves the cursor by itself: that jump
// is not the player looking round.
#pragma once

#include <SDL2/SDL.h>

#include <functional>
#include <optional>
#include <unordered_map>
#include <vector>

#include "engine/input/gamepad.h"
#include "engine/input/key_code.h"

namespace engine {

class EventPump {
  public:
    struct Handlers {
        std::function<void()> quit;
        std::function<void()> toggleFullscreen;
        std::function<void()> focusLost;                     // focus gone or the window minimised
        std::function<void()> focusGained;                   // focus back (after a loss)
        std::function<void(int width, int height)> resized;  // window points
        std::function<void(int x, int y)> moved;             // the window's corner, desktop points
    };

    EventPump() = default;
    ~EventPump();
    EventPump(const EventPump&) = delete;
    EventPump& operator=(const EventPump&) = delete;

    void SetHandlers(Handlers handlers) { handlers_ = std::move(handlers); }
    /// The window the pump reads positions for: its size in drawable pixels
    /// and the drawable pixels per window point.
    void SetGeometry(int drawableWidth, int drawableHeight, float pixelScaleX, float pixelScaleY);
    /// Handles one event; positions go to the input queue in pixels from the bottom-left.
    void Handle(const SDL_Event& event);
    /// Relative mouse: no cursor, motion only (mouse look). False when SDL refuses it.
    bool SetRelativeMouse(bool on);
    bool relativeMouse() const { return relative_; }
    bool focused() const { return focused_; }
    /// Opens the game controllers already plugged in (SDL announces them as added too).
    int gamepadCount() const { return static_cast<int>(pads_.size()); }
    /// Closes every controller (before SDL shuts down).
    void CloseGamepads();

    static KeyCode MapScancode(SDL_Scancode scancode);
    /// Whose labels the pad's buttons carry, from SDL's idea of the pad's type.
    static GamepadLayout LayoutOf(SDL_GameController* pad);
    static std::optional<GamepadButton> MapButton(uint8_t sdlButton);
    static std::optional<GamepadAxis> MapAxis(uint8_t sdlAxis);
    /// A raw SDL axis value as the engine reads it: sticks −1..1 with y up, triggers 0..1.
    static float AxisValue(GamepadAxis axis, int16_t raw);

  private:
    void LoseFocus();
    /// The mouse was just captured or let go: the cursor's jump is not mouse look.
    void NoteCaptureChanged();
    int FingerIndex(SDL_FingerID finger, bool create);

    Handlers handlers_;
    int drawableWidth_ = 1280;
    int drawableHeight_ = 720;
    float scaleX_ = 1, scaleY_ = 1;
    bool relative_ = false;
    bool warnedRelative_ = false;
    bool focused_ = true;
    std::unordered_map<SDL_FingerID, int> fingers_;
    std::unordered_map<SDL_JoystickID, SDL_GameController*> pads_;
};

}  // namespace engine
