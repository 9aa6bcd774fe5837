// The HUD's line of pad controls, shown while the player plays with a gamepad
// and named the way the first pad's buttons are labelled (A/B/X/Y, the
// PlayStation shapes, or the Nintendo letters in their other places).
#pragma once

#include <string>

#include "engine/core/behaviour.h"
#include "engine/core/object.h"
#include "engine/input/gamepad.h"

namespace engine {
class GameObject;
class Text;
}  // namespace engine

class PadHints : public engine::Behaviour {
  public:
    // Designer-set.
    engine::Ref<engine::GameObject> panel;  ///< shown while a pad is in use
    engine::Ref<engine::Text> text;

    /// The line for a pad of this layout.
    static std::string Line(engine::GamepadLayout layout);

    void Start() override;
    void Update() override;

  private:
    void Show(bool on);
    bool shown_ = true;
    engine::GamepadLayout layout_ = engine::GamepadLayout::Xbox;
};
