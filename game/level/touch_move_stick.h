// The on-screen movement stick of the HUD for touch screens: a thumb pressed
// inside its ring and dragged steers the player (x strafe, y forward) through
// the player's input, and lifting it stops. Other fingers stay free for fire,
// jump and looking around at the same time.
#pragma once

#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/ui/selectable.h"

namespace engine {
class RectTransform;
}
namespace fps {
class InputControl;
}

/// A widget (put it on the ring's object, next to an Image that catches the touch).
/// The first pointer pressed on it steers until it comes up; others are ignored.
class TouchMoveStick : public engine::Selectable {
  public:
    // Designer-set.
    engine::Ref<fps::InputControl> input;     ///< unset: the input on the HUD's playerInputObject
    engine::Ref<engine::RectTransform> knob;  ///< anchored at the ring's centre; follows the thumb (optional)
    float radius = 110;                       ///< canvas units from the centre for full deflection
    float deadZone = 0.1f;                    ///< share of the radius that still reads as centred

    /// The deflection written now: x strafe right, y forward, length at most 1.
    engine::Vector2 deflection() const { return deflection_; }
    /// A pointer is steering.
    bool held() const { return pointer_ != kNoPointer; }

    /// Stops steering (the HUD was hidden or the stick switched off while held).
    void OnDisable() override;

  protected:
    void OnPointerDown(const engine::PointerEvent& e) override;
    void OnDrag(const engine::PointerEvent& e) override;
    void OnPointerUp(const engine::PointerEvent& e) override;

  private:
    static constexpr int kNoPointer = -1000;  // the mouse is -1, fingers 0 and up

    void Steer(engine::Vector2 screenPoint);
    void Release();
    void Write(engine::Vector2 d, engine::Vector2 knobOffset);
    fps::InputControl* Target() const;

    int pointer_ = kNoPointer;
    engine::Vector2 deflection_{0, 0};
};
