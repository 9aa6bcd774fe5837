// Steering from the movement stick.
#include "game/level/touch_move_stick.h"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/ui/rect_transform.h"
#include "fps/input_control.h"
#include "game/level/player_ui_manager.h"

// Turns one pointer's position into a deflection of length at most 1 and hands it to the player's
// input. The first press claims pointer_, and drags and lifts count only from that pointer until
// Release frees it. Steer and Release both end in Write, so deflection_, input and knob change
// together.
void TouchMoveStick::OnPointerDown(const engine::PointerEvent& e) {
    if (held()) return;
    pointer_ = e.pointerId;
    Steer(e.position);
}

void TouchMoveStick::OnDrag(const engine::PointerEvent& e) {
    if (e.pointerId == pointer_) Steer(e.position);
}

void TouchMoveStick::OnPointerUp(const engine::PointerEvent& e) {
    if (e.pointerId == pointer_) Release();
}

void TouchMoveStick::OnDisable() {
    Selectable::OnDisable();
    if (held()) Release();
}

void TouchMoveStick::Steer(engine::Vector2 screenPoint) {
    engine::RectTransform* ring = rectTransform();
    engine::Vector2 local;
    // On failure the last deflection stays in force; the radius test also keeps the divisions
    // below from dividing by zero.
    if (!ring || !ring->ScreenPointToLocal(screenPoint, local) || !(radius > 0)) return;
    engine::Vector2 offset = local - ring->rect().center();
    const float length = std::sqrt(offset.x * offset.x + offset.y * offset.y);
    if (length > radius) offset *= radius / length;
    const float share = std::min(length / radius, 1.0f);
    // With radius 110, 10 units out is share 0.09 and writes zero though the knob still moves; 220
    // units out is cut to 110, length 1.
    Write(share < deadZone ? engine::Vector2{0, 0} : offset / radius, offset);
}

void TouchMoveStick::Release() {
    pointer_ = kNoPointer;
    Write({0, 0}, {0, 0});
}

void TouchMoveStick::Write(engine::Vector2 d, engine::Vector2 knobOffset) {
    deflection_ = d;
    if (fps::InputControl* in = Target()) in->moveStick = d;
    if (engine::RectTransform* k = knob.get()) k->anchoredPosition = knobOffset;
}

fps::InputControl* TouchMoveStick::Target() const {
    if (fps::InputControl* in = input.get()) return in;
    const _PlayerUIManager* hud = _PlayerUIManager::instance.get();
    return hud ? hud->PlayerInput() : nullptr;
}
