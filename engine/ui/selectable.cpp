// Selectables: registration, state tint and the pointer hooks.
#include "engine/ui/selectable.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"

namespace engine {

// Registers this object in its RectTransform's single selectable slot. The first one to wake keeps
// the slot; with a plain Transform, rect_ stays null and nothing is registered.
void Selectable::Awake() {
    rect_ = dynamic_cast<RectTransform*>(&transform());
    if (!rect_) {
        Log::Error("UI: '{}' needs a RectTransform to be pressed; create it with CreateWith<RectTransform>",
                   name());
        return;
    }
    if (rect_->selectable_)
        Log::Error("UI: '{}' already has a selectable; the second one never gets the pointer", name());
    else
        rect_->selectable_ = this;
}

// The identity check stops a rejected duplicate from clearing the slot another selectable holds.
void Selectable::OnDestroy() {
    if (rect_ && rect_->selectable_ == this) rect_->selectable_ = nullptr;
}

// The target graphic may have been added after this woke: look again once started.
void Selectable::Start() {
    UpdateTint();
}
void Selectable::OnEnable() {
    UpdateTint();
}
void Selectable::OnDisable() {
    UpdateTint();
}

void Selectable::SetInteractable(bool on) {
    interactable_ = on;
    UpdateTint();
}

bool Selectable::IsInteractable() const {
    return interactable_ && isActiveAndEnabled();
}

void Selectable::UpdateTint() {
    // A graphic set explicitly wins; otherwise the one found here is stored and reused.
    if (!targetGraphic && rect_ && rect_->graphic()) targetGraphic = rect_->graphic();
    Graphic* g = targetGraphic.get();
    if (!g) return;
    if (transition == Transition::None) {
        g->SetStateTint(Color::White());
    } else if (!IsInteractable()) {
        // Disabled outranks pressed, so a widget switched off while held shows disabledColor.
        g->SetStateTint(colors.disabledColor);
    } else {
        g->SetStateTint(pressCount_ > 0 ? colors.pressedColor : colors.normalColor);
    }
}

void Selectable::HandlePointerDown(const PointerEvent& e) {
    // A count, not a flag: with two pointers down, lifting one leaves 1 and the pressed colour
    // stays. It changes before the hook, so OnPointerDown already sees isPressed() true.
    ++pressCount_;
    UpdateTint();
    OnPointerDown(e);
}

void Selectable::HandleDrag(const PointerEvent& e) {
    OnDrag(e);
}

void Selectable::HandlePointerUp(const PointerEvent& e) {
    if (pressCount_ > 0) --pressCount_;
    UpdateTint();
    OnPointerUp(e);
}

// Passed on without an IsInteractable check; overrides such as Toggle::OnClick test it themselves.
void Selectable::HandleClick(const PointerEvent& e) {
    OnClick(e);
}

}  // namespace engine
