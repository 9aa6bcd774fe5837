// The level's on-screen thumb controls (the movement stick and the fire, zoom,
// run, jump, gun and reload buttons) shown to a player who plays by touch and
// kept out of the view of one who plays with the mouse, the keys or a gamepad:
// they come up when a finger touches the screen and go after any other device
// is used, once no finger is down. While a dialog is up they are away: they
// would show through its dimmer and a finger meant for the dialog must not
// fire or walk.
#pragma once

#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/object.h"
#include "engine/input/input_device.h"

namespace engine {
class GameObject;
}

class TouchControls : public engine::Behaviour {
  public:
    /// When the controls show. A settings screen may pin them on or off; by default
    /// they follow the device the player last used.
    enum class Show {
        WhenTouched,  ///< after a touch, until the mouse, keys or a gamepad are used
        Always,
        Never,
    };

    // Designer-set.
    std::vector<engine::Ref<engine::GameObject>> controls;  ///< shown and hidden together
    Show show = Show::WhenTouched;
    std::vector<engine::Ref<engine::GameObject>> dialogs;  ///< while any is up, the controls are away

    /// Whether the controls should be up, given the rule, the device last used, whether a
    /// finger is on the screen and whether they are up now.
    static bool Wanted(Show rule, engine::InputDevice lastDevice, bool fingerDown, bool shownNow);

    /// Sets the controls from the device used before this level (the menus' taps).
    void Start() override;
    /// Follows the player's hands, each frame after the input poll.
    void Update() override;

    /// One of `dialogs` is up (active in the hierarchy).
    bool DialogUp() const;

    /// The controls are up.
    bool shown() const { return shown_; }

  private:
    void Apply(bool shown);

    bool shown_ = false;
};
