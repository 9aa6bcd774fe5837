// A push button: menus and dialogs listen to its click; the HUD's fire, zoom,
// run and jump buttons listen to pointer down and up, which come for each
// finger, so fire stays held under one thumb while the other taps jump.
#pragma once

#include "engine/ui/selectable.h"
#include "engine/ui/ui_event.h"

namespace engine {

class Button : public Selectable {
  public:
    /// Pressed and released over the button while it is interactable.
    UIEvent<> onClick;
    /// A pointer went down on the interactable button.
    UIEvent<> onPointerDown;
    /// That pointer came up (wherever it is now), or the button stopped being interactable
    /// or active while held.
    UIEvent<> onPointerUp;

    /// The back key (Escape, Android back, a pad's B) clicks this button while a tap could
    /// reach it: a panel's close button. The key is then taken from the screens below.
    bool backButton = false;

    /// A press and release at once, then the click.
    void Submit() override {
        if (!IsInteractable()) return;
        onPointerDown.Invoke();
        onPointerUp.Invoke();
        onClick.Invoke();
    }

  protected:
    void OnPointerDown(const PointerEvent&) override { onPointerDown.Invoke(); }
    void OnPointerUp(const PointerEvent&) override { onPointerUp.Invoke(); }
    void OnClick(const PointerEvent&) override { onClick.Invoke(); }
};

}  // namespace engine
