// Toggles.
#include "engine/ui/toggle.h"

namespace engine {

// State and graphic are updated before the listeners run, so a handler reading isOn() gets the new
// state.
void Toggle::SetIsOn(bool on) {
    if (on == isOn_) return;
    isOn_ = on;
    ShowGraphic();
    onValueChanged.Invoke(isOn_);
}

void Toggle::SetIsOnWithoutNotify(bool on) {
    isOn_ = on;
    ShowGraphic();
}

void Toggle::OnEnable() {
    Selectable::OnEnable();
    ShowGraphic();
}

void Toggle::OnClick(const PointerEvent&) {
    // HandleClick does not filter, so a disabled toggle ignores clicks here.
    if (IsInteractable()) SetIsOn(!isOn_);
}

void Toggle::ShowGraphic() {
    if (Graphic* g = graphic.get()) g->SetShownAlpha(isOn_ ? 1.0f : 0.0f);
}

}  // namespace engine
