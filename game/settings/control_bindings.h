// The keys of the level's actions as the player has bound them: one key (or
// mouse button) per action of the controls table, kept under
// "settings.key.<action>" by the key's name. A key the player has not changed
// is the table's default; a stored name that is no key, or a key the game keeps
// for itself (F11), is logged and the default used.
#pragma once

#include <span>
#include <string_view>
#include <vector>

#include "engine/input/key_code.h"

namespace fps {
struct InputKeys;
}

enum class ControlAction {
    MoveForward,
    MoveBack,
    MoveLeft,
    MoveRight,
    Fire,
    Zoom,
    Run,
    Jump,
    GunChange,
    Reload,
    Crouch,
    LeanLeft,
    LeanRight,
    Melee,
    Pause,
    Count,
};

struct ControlActionDef {
    ControlAction action;
    std::string_view name;   ///< the store key's last part and the rebind button's suffix ("Jump")
    std::string_view label;  ///< what the settings screen calls it
    engine::KeyCode defaultKey;
};

class ControlBindings {
  public:
    static std::span<const ControlActionDef> Actions();
    static const ControlActionDef& Def(ControlAction action);

    /// The key bound to `action` now.
    static engine::KeyCode KeyFor(ControlAction action);
    /// Binds `key`; a key the game keeps (F11, None) is logged and refused.
    static bool Bind(ControlAction action, engine::KeyCode key);
    /// Every action back to its default key.
    static void ResetAll();
    /// The other actions bound to the same key as `action` (the settings screen shows them).
    static std::vector<ControlAction> ConflictsOf(ControlAction action);
    /// True for a key that may be bound.
    static bool Bindable(engine::KeyCode key);
    /// The store key of an action ("settings.key.Jump").
    static std::string StoreKey(ControlAction action);
    /// The key as a player reads it ("Left mouse", "Shift", "Q").
    static std::string_view KeyLabel(engine::KeyCode key);

    /// The player's keys into the input's table.
    static void ApplyTo(fps::InputKeys& keys);
};
