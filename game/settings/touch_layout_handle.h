// One thumb control in the touch layout editor: a finger drags it, two fingers
// on it pinch it larger or smaller, a tap picks it for the size slider. It tells
// its editor as it goes; the editor keeps it on the screen and stores it.
#pragma once

#include <map>

#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/ui/selectable.h"

class TouchLayoutEditor;

class TouchLayoutHandle : public engine::Selectable {
  public:
    // Designer-set.
    engine::Ref<TouchLayoutEditor> editor;
    int index = 0;  ///< its row in the editor's controls

    /// The focus ring's press picks it for the size slider.
    void Submit() override;

  protected:
    void OnPointerDown(const engine::PointerEvent& e) override;
    void OnDrag(const engine::PointerEvent& e) override;
    void OnPointerUp(const engine::PointerEvent& e) override;

  private:
    float Spread() const;
    std::map<int, engine::Vector2> fingers_;  // pointer → where it is now (screen pixels)
    engine::Vector2 grabPointer_{0, 0}, grabPosition_{0, 0};
    float pinchSpread_ = 0;
    int pinchSize_ = 100;
};
