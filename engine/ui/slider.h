// A value between a minimum and a maximum: the zoom slider, the health bar,
// the loading progress. Pressing and dragging a pointer on it sets the value from
// where the pointer is (the value jumps to the pointer, even when the press lands
// on the handle); the fill and handle widgets follow the value.
#pragma once

#include "engine/ui/selectable.h"
#include "engine/ui/ui_event.h"

namespace engine {

class Slider : public Selectable {
  public:
    enum class Direction { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

    /// Called with the new value whenever it changes (not by SetValueWithoutNotify).
    UIEvent<float> onValueChanged;
    Direction direction = Direction::LeftToRight;
    /// Stretched from the start to the value (or, for a Filled image, filled to it).
    Ref<RectTransform> fillRect;
    /// Placed at the value.
    Ref<RectTransform> handleRect;

    float value() const { return value_; }
    /// Clamped to minValue..maxValue (and rounded with wholeNumbers); the listeners hear of
    /// it only when the stored value changed. A value that is not a number is logged and ignored.
    void SetValue(float v);
    void SetValueWithoutNotify(float v);
    /// The value as 0..1 between minValue and maxValue.
    float normalizedValue() const;
    void SetNormalizedValue(float t);

    float minValue() const { return min_; }
    float maxValue() const { return max_; }
    bool wholeNumbers() const { return whole_; }
    /// These clamp the value again (telling the listeners when it changed).
    void SetMinValue(float v);
    void SetMaxValue(float v);
    void SetWholeNumbers(bool on);

    void OnEnable() override;
    /// Moves the value a twentieth of the range (at least 1 for whole numbers).
    bool Step(int direction) override;

    /// Where on the screen a finger presses to set `v` (pixels from the bottom-left): the
    /// inverse of what a press does. The script runner and the bot slide through it.
    Vector2 ScreenPointForValue(float v) const;

  protected:
    void OnPointerDown(const PointerEvent& e) override;
    void OnDrag(const PointerEvent& e) override;

  private:
    float Clamped(float v) const;
    void Set(float v, bool notify);
    void UpdateVisuals();
    void SetFromPointer(Vector2 screenPoint);
    /// The rectangle the handle or fill moves in (their parent), else the slider itself.
    const RectTransform* Track() const;
    bool horizontal() const {
        return direction == Direction::LeftToRight || direction == Direction::RightToLeft;
    }
    bool reversed() const {
        return direction == Direction::RightToLeft || direction == Direction::TopToBottom;
    }

    float min_ = 0, max_ = 1, value_ = 0;
    bool whole_ = false;
};

}  // namespace engine
