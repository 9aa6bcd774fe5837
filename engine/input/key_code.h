// The keys the game reads: letters, digits, arrows, the editing keys, the
// modifiers, the function keys and the mouse buttons (as keys, so "fire on
// Mouse0" and "fire on Space" are read the same way). Escape is also the
// device's back key: the Android back button is fed as Escape.
#pragma once

#include <cstdint>
#include <string_view>

namespace engine {

enum class KeyCode : uint16_t {
    None = 0,
    A,
    B,
    C,
    D,
    E,
    F,
    G,
    H,
    I,
    J,
    K,
    L,
    M,
    N,
    O,
    P,
    Q,
    R,
    S,
    T,
    U,
    V,
    W,
    X,
    Y,
    Z,
    Alpha0,
    Alpha1,
    Alpha2,
    Alpha3,
    Alpha4,
    Alpha5,
    Alpha6,
    Alpha7,
    Alpha8,
    Alpha9,
    UpArrow,
    DownArrow,
    LeftArrow,
    RightArrow,
    Space,
    Return,
    Escape,
    Tab,
    Backspace,
    Delete,
    LeftShift,
    RightShift,
    LeftControl,
    RightControl,
    LeftAlt,
    RightAlt,
    F1,
    F2,
    F3,
    F4,
    F5,
    F6,
    F7,
    F8,
    F9,
    F10,
    F11,
    F12,
    Mouse0,
    Mouse1,
    Mouse2,
    Count,  // not a key: the number of key codes
    Enter = Return,
    Back = Escape,  // the device back key
};

inline constexpr int kKeyCodeCount = static_cast<int>(KeyCode::Count);
/// Mouse buttons the input tracks (left, right, middle), also readable as Mouse0..Mouse2.
inline constexpr int kMouseButtonCount = 3;

/// The key's name as written in scripts and logs ("A", "Alpha1", "Escape", "Mouse0");
/// "None" for anything out of range.
std::string_view KeyCodeName(KeyCode key);
/// The key with this name (case-insensitive; "Enter" and "Back" are accepted too),
/// or KeyCode::None when there is none.
KeyCode ParseKeyCode(std::string_view name);
/// KeyCode::Mouse0 + button for 0..2, KeyCode::None otherwise.
KeyCode MouseButtonKey(int button);

}  // namespace engine
