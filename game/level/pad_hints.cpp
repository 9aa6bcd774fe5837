// The pad's controls by the labels on its buttons.
#include "game/level/pad_hints.h"

#include "engine/core/game_object.h"
#include "engine/input/input.h"
#include "engine/ui/text.h"

std::string PadHints::Line(engine::GamepadLayout layout) {
    // The places are the same on every pad (fire on the right trigger, jump on the
    // bottom face button); only their names differ.
    switch (layout) {
        case engine::GamepadLayout::PlayStation:
            return "R2 fire   L2 zoom   Cross jump   Square reload   Triangle gun   Circle crouch   L3 run   "
                   "Options pause";
        case engine::GamepadLayout::Nintendo:
            return "ZR fire   ZL zoom   B jump   Y reload   X gun   A crouch   L-stick run   + pause";
        case engine::GamepadLayout::Xbox:
            break;
    }
    return "RT fire   LT zoom   A jump   X reload   Y gun   B crouch   LS run   Start pause";
}

void PadHints::Start() {
    layout_ = engine::Input::gamepadLayout();
    if (engine::Text* t = text.get()) t->text = Line(layout_);
    Show(engine::Input::lastDevice() == engine::InputDevice::Gamepad);
}

void PadHints::Update() {
    if (engine::Input::gamepadLayout() != layout_) {
        layout_ = engine::Input::gamepadLayout();
        if (engine::Text* t = text.get()) t->text = Line(layout_);
    }
    const bool wanted = engine::Input::lastDevice() == engine::InputDevice::Gamepad;
    if (wanted != shown_) Show(wanted);
}

void PadHints::Show(bool on) {
    shown_ = on;
    if (engine::GameObject* p = panel.get()) p->SetActive(on);
}
