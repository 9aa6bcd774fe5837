// The gamepad the game reads: two sticks, two triggers and the usual buttons,
// named by their place on a standard controller (the desktop backend maps SDL's
// game-controller layout onto these).
#pragma once

#include <cstdint>

namespace engine {

enum class GamepadAxis : uint8_t {
    LeftX,  // -1 left .. +1 right
    LeftY,  // -1 down .. +1 up (already flipped from the device's y-down)
    RightX,
    RightY,
    LeftTrigger,  // 0 released .. 1 fully pulled
    RightTrigger,
    Count,
};

enum class GamepadButton : uint8_t {
    South,  // A on most pads
    East,   // B
    West,   // X
    North,  // Y
    LeftShoulder,
    RightShoulder,
    Back,
    Start,
    LeftStick,
    RightStick,
    DPadUp,
    DPadDown,
    DPadLeft,
    DPadRight,
    Count,
};

/// Which maker's labels the pad's buttons carry: the same places (South is the bottom face
/// button) named A/B/X/Y, cross/circle/square/triangle, or B/A/Y/X.
enum class GamepadLayout : uint8_t { Xbox, PlayStation, Nintendo };

inline constexpr int kGamepadAxisCount = static_cast<int>(GamepadAxis::Count);
inline constexpr int kGamepadButtonCount = static_cast<int>(GamepadButton::Count);

}  // namespace engine
