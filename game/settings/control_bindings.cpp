// The controls table and its stored keys.
#include "game/settings/control_bindings.h"

#include <string>

#include "engine/core/log.h"
#include "engine/prefs/settings.h"
#include "fps/input_control.h"

namespace {

using engine::KeyCode;

// The player's own keys (fps::InputKeys) are the defaults of the actions it reads; the
// HUD's three (gun change, zoom's hold, pause) are PlayerKeyBindings' defaults.
constexpr fps::InputKeys kPlayerKeys{};

// Rows must stand in the order of ControlAction, because Def uses the enum's value as the index.
// The quoted name without spaces goes into the settings key, so changing it cuts players off from
// a binding they have stored; the label beside it can change freely.
constexpr ControlActionDef kActions[] = {
    {ControlAction::MoveForward, "MoveForward", "Move forward", kPlayerKeys.forward},
    {ControlAction::MoveBack, "MoveBack", "Move back", kPlayerKeys.back},
    {ControlAction::MoveLeft, "MoveLeft", "Move left", kPlayerKeys.left},
    {ControlAction::MoveRight, "MoveRight", "Move right", kPlayerKeys.right},
    {ControlAction::Fire, "Fire", "Fire", kPlayerKeys.fire},
    {ControlAction::Zoom, "Zoom", "Zoom / scope", kPlayerKeys.zoom},
    {ControlAction::Run, "Run", "Run", kPlayerKeys.run},
    {ControlAction::Jump, "Jump", "Jump", kPlayerKeys.jump},
    {ControlAction::GunChange, "GunChange", "Change gun", KeyCode::Q},
    {ControlAction::Reload, "Reload", "Reload", kPlayerKeys.reload},
    {ControlAction::Crouch, "Crouch", "Crouch", kPlayerKeys.crouch},
    {ControlAction::LeanLeft, "LeanLeft", "Lean left", kPlayerKeys.leanLeft},
    {ControlAction::LeanRight, "LeanRight", "Lean right", kPlayerKeys.leanRight},
    {ControlAction::Melee, "Melee", "Melee", kPlayerKeys.melee},
    {ControlAction::Pause, "Pause", "Pause", KeyCode::Escape},
};
// Stops the build when an action is added without its row, though two swapped rows would still
// pass.
static_assert(std::size(kActions) == static_cast<size_t>(ControlAction::Count));

struct KeyWord {
    KeyCode key;
    std::string_view label;
};
// Keys not listed here are labelled from their engine name by KeyLabel.
constexpr KeyWord kKeyWords[] = {
    {KeyCode::Mouse0, "Left mouse"},   {KeyCode::Mouse1, "Right mouse"},  {KeyCode::Mouse2, "Middle mouse"},
    {KeyCode::LeftShift, "Shift"},     {KeyCode::RightShift, "R-Shift"},  {KeyCode::LeftControl, "Ctrl"},
    {KeyCode::RightControl, "R-Ctrl"}, {KeyCode::LeftAlt, "Alt"},         {KeyCode::RightAlt, "R-Alt"},
    {KeyCode::Space, "Space"},         {KeyCode::Return, "Enter"},        {KeyCode::Escape, "Esc"},
    {KeyCode::UpArrow, "Up"},          {KeyCode::DownArrow, "Down"},      {KeyCode::LeftArrow, "Left"},
    {KeyCode::RightArrow, "Right"},    {KeyCode::Backspace, "Backspace"},
};

}  // namespace

// The span views a table of static lifetime, so callers may keep it.
std::span<const ControlActionDef> ControlBindings::Actions() {
    return kActions;
}

// Needs a real action: Count would index one past the last row.
const ControlActionDef& ControlBindings::Def(ControlAction action) {
    return kActions[static_cast<size_t>(action)];
}

// For Fire this gives the settings prefix followed by "key.Fire". Reading, binding and resetting
// all build the key here, so they agree on it.
std::string ControlBindings::StoreKey(ControlAction action) {
    return std::string(engine::settings::kPrefix) + "key." + std::string(Def(action).name);
}

// Shared by Bind and KeyFor, so a key that cannot be bound is also turned down when it is found in
// the stored settings.
bool ControlBindings::Bindable(KeyCode key) {
    // F11 is the window's own (fullscreen); Enter goes with Alt for it too, but alone it is free.
    return key != KeyCode::None && key != KeyCode::F11 && static_cast<int>(key) < engine::kKeyCodeCount;
}

// Bindings are stored as key names, not numbers, so the default is passed as a name too and the
// answer is parsed back.
KeyCode ControlBindings::KeyFor(ControlAction action) {
    const ControlActionDef& entry = Def(action);
    const std::string name = engine::Settings::GetString(
        StoreKey(action), engine::KeyCodeName(entry.defaultKey),
        [](std::string_view stored) { return Bindable(engine::ParseKeyCode(stored)); });
    const KeyCode key = engine::ParseKeyCode(name);
    // Checked once more after parsing, so the result is either a bindable key or the action's
    // default, whatever text came back.
    return Bindable(key) ? key : entry.defaultKey;
}

// A refused key leaves the stored binding as it was. A key that another action already uses is
// accepted; ConflictsOf reports such clashes.
bool ControlBindings::Bind(ControlAction action, KeyCode key) {
    if (!Bindable(key)) {
        engine::Log::Error("SETTINGS: {} cannot be bound to {}", Def(action).name, engine::KeyCodeName(key));
        return false;
    }
    engine::Settings::SetString(StoreKey(action), engine::KeyCodeName(key));
    return true;
}

// Removes the entries instead of writing the defaults into them, so KeyFor takes the defaults from
// the table again.
void ControlBindings::ResetAll() {
    for (const ControlActionDef& entry : kActions) engine::Settings::Remove(StoreKey(entry.action));
}

// Compares the keys in effect, so defaults count as well: with Jump bound to Q and GunChange left
// at its default Q, asking for Jump returns GunChange. The result is in table order and empty when
// nothing clashes.
std::vector<ControlAction> ControlBindings::ConflictsOf(ControlAction action) {
    std::vector<ControlAction> out;
    const KeyCode key = KeyFor(action);
    for (const ControlActionDef& entry : kActions)
        if (entry.action != action && KeyFor(entry.action) == key) out.push_back(entry.action);
    return out;
}

std::string_view ControlBindings::KeyLabel(KeyCode key) {
    for (const KeyWord& w : kKeyWords)
        if (w.key == key) return w.label;
    std::string_view name = engine::KeyCodeName(key);
    if (name.rfind("Alpha", 0) == 0) name.remove_prefix(5);  // "Alpha1" reads "1"
    return name;
}

// Copies the bindings as they stand now; a later Bind or ResetAll reaches these keys only through
// another call. GunChange and Pause are not written here, so their keys have to be asked from
// KeyFor.
void ControlBindings::ApplyTo(fps::InputKeys& keys) {
    keys.forward = KeyFor(ControlAction::MoveForward);
    keys.back = KeyFor(ControlAction::MoveBack);
    keys.left = KeyFor(ControlAction::MoveLeft);
    keys.right = KeyFor(ControlAction::MoveRight);
    keys.fire = KeyFor(ControlAction::Fire);
    keys.zoom = KeyFor(ControlAction::Zoom);
    keys.run = KeyFor(ControlAction::Run);
    keys.jump = KeyFor(ControlAction::Jump);
    keys.reload = KeyFor(ControlAction::Reload);
    keys.crouch = KeyFor(ControlAction::Crouch);
    keys.leanLeft = KeyFor(ControlAction::LeanLeft);
    keys.leanRight = KeyFor(ControlAction::LeanRight);
    keys.melee = KeyFor(ControlAction::Melee);
}
