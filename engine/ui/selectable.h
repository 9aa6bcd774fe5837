// The base of every widget the player presses (button, toggle, slider): whether
// it takes input now (interactable), its pressed state, and the colour tint it
// gives its target graphic (normal, pressed, greyed out). The widget system
// calls the Handle* functions from its pointer dispatch; subclasses react in the
// protected On* hooks.
#pragma once

#include "engine/core/behaviour.h"
#include "engine/input/pointer_event.h"
#include "engine/ui/graphic.h"

namespace engine {

struct ColorBlock {
    Color normalColor = Color::White();
    Color pressedColor{0.78f, 0.78f, 0.78f, 1};
    Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
};

class Selectable : public Behaviour {
  public:
    enum class Transition { None, ColorTint };

    /// The graphic that shows this widget's state; the graphic on the same object when unset.
    Ref<Graphic> targetGraphic;
    Transition transition = Transition::ColorTint;
    ColorBlock colors;
    /// Reached by the focus ring of a gamepad or the keyboard (off for controls that only a
    /// finger holds, such as the HUD's thumb buttons).
    bool navigable = true;
    /// Where the focus ring comes up on this screen (its main button); else the first widget
    /// in reading order.
    bool firstFocus = false;

    bool interactable() const { return interactable_; }
    void SetInteractable(bool on);
    /// Interactable, enabled and active in hierarchy: it takes presses now.
    bool IsInteractable() const;
    /// Some pointer is holding it down.
    bool isPressed() const { return pressCount_ > 0; }
    /// Null on an object made with a plain Transform.
    RectTransform* rectTransform() const { return rect_; }

    // Called by the widget system's pointer dispatch, in this order for one pointer:
    // down, drags, up (always, to the selectable that got the down), then click when the
    // pointer came up over it.
    void HandlePointerDown(const PointerEvent& e);
    void HandleDrag(const PointerEvent& e);
    void HandlePointerUp(const PointerEvent& e);
    void HandleClick(const PointerEvent& e);

    /// The focus ring's press (a pad's A, the keyboard's Space): what a tap would do.
    virtual void Submit() {}
    /// The focus ring's left (-1) or right (+1) on this widget; true when it used it (a
    /// slider moves its value), false to let the ring move on.
    virtual bool Step(int /*direction*/) { return false; }

    /// Subclasses that override these must call them.
    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

  protected:
    virtual void OnPointerDown(const PointerEvent&) {}
    virtual void OnDrag(const PointerEvent&) {}
    virtual void OnPointerUp(const PointerEvent&) {}
    virtual void OnClick(const PointerEvent&) {}
    /// Puts the state colour on the target graphic.
    void UpdateTint();

  private:
    RectTransform* rect_ = nullptr;
    int pressCount_ = 0;
    bool interactable_ = true;
};

}  // namespace engine
