// The kinds of device a player presses or moves: the game shows its touch
// controls to a player who touches the screen and hides them from one who
// plays with the mouse, the keys or a gamepad.
#pragma once

namespace engine {

/// The kind of device a player's press or movement came from.
enum class InputDevice {
    None,  ///< nothing pressed or moved yet
    Touch,
    Mouse,
    Keyboard,
    Gamepad,
};

}  // namespace engine
