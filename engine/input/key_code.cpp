// Key names for scripts and logs.
#include "engine/input/key_code.h"

#include <array>
#include <cctype>

namespace engine {
namespace {

// Translates between key codes and their names through one table indexed by the KeyCode value.
// KeyCodeName reads it directly, and ParseKeyCode searches it without regard to case after trying
// two aliases. The names must therefore stand in the same order as the enum: a key added in the
// middle of one but not the other would shift the names after it.
constexpr std::array<std::string_view, kKeyCodeCount> kNames = {
    "None",       "A",           "B",
    "C",          "D",           "E",
    "F",          "G",           "H",
    "I",          "J",           "K",
    "L",          "M",           "N",
    "O",          "P",           "Q",
    "R",          "S",           "T",
    "U",          "V",           "W",
    "X",          "Y",           "Z",
    "Alpha0",     "Alpha1",      "Alpha2",
    "Alpha3",     "Alpha4",      "Alpha5",
    "Alpha6",     "Alpha7",      "Alpha8",
    "Alpha9",     "UpArrow",     "DownArrow",
    "LeftArrow",  "RightArrow",  "Space",
    "Return",     "Escape",      "Tab",
    "Backspace",  "Delete",      "LeftShift",
    "RightShift", "LeftControl", "RightControl",
    "LeftAlt",    "RightAlt",    "F1",
    "F2",         "F3",          "F4",
    "F5",         "F6",          "F7",
    "F8",         "F9",          "F10",
    "F11",        "F12",         "Mouse0",
    "Mouse1",     "Mouse2",
};

bool SameIgnoringCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    // The casts matter because std::tolower is undefined for negative values other than EOF, which
    // a plain char can hold.
    for (size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

}  // namespace

std::string_view KeyCodeName(KeyCode key) {
    const int i = static_cast<int>(key);
    if (i <= 0 || i >= kKeyCodeCount) return kNames[0];
    return kNames[static_cast<size_t>(i)];
}

KeyCode ParseKeyCode(std::string_view name) {
    // The enum's aliases share a value with Return and Escape, so they have no entry in the table
    // and are matched here.
    if (SameIgnoringCase(name, "Enter")) return KeyCode::Return;
    if (SameIgnoringCase(name, "Back")) return KeyCode::Escape;
    // Starts past None, which needs no match: that name and an unknown one both end in
    // KeyCode::None.
    for (int i = 1; i < kKeyCodeCount; ++i)
        if (SameIgnoringCase(name, kNames[static_cast<size_t>(i)])) return static_cast<KeyCode>(i);
    return KeyCode::None;
}

KeyCode MouseButtonKey(int button) {
    if (button < 0 || button >= kMouseButtonCount) return KeyCode::None;
    // Relies on Mouse0 to Mouse2 being consecutive in the enum: button 2 gives Mouse2.
    return static_cast<KeyCode>(static_cast<int>(KeyCode::Mouse0) + button);
}

}  // namespace engine
