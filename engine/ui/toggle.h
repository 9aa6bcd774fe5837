// An on/off switch (the main menu's sound toggle): a click flips it and tells
// the listeners the new state; its check mark graphic shows only while on.
#pragma once

#include "engine/ui/selectable.h"
#include "engine/ui/ui_event.h"

namespace engine {

class Toggle : public Selectable {
  public:
    /// Called with the new state whenever it changes (not by SetIsOnWithoutNotify).
    UIEvent<bool> onValueChanged;
    /// Shown while on, hidden while off (it still takes its place and its hits).
    Ref<Graphic> graphic;

    bool isOn() const { return isOn_; }
    /// Changes the state and tells the listeners when it changed.
    void SetIsOn(bool on);
    /// Changes the state quietly (a screen showing a stored setting).
    void SetIsOnWithoutNotify(bool on);

    void OnEnable() override;
    void Submit() override {
        if (IsInteractable()) SetIsOn(!isOn_);
    }

  protected:
    void OnClick(const PointerEvent&) override;

  private:
    void ShowGraphic();
    bool isOn_ = true;
};

}  // namespace engine
