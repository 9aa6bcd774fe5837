// Dragging and pinching a thumb control in the editor.
#include "game/settings/touch_layout_handle.h"

#include <cmath>
#include <iterator>

#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "game/settings/touch_layout_editor.h"

// Turns pointer events on one control into calls to its editor. fingers_ holds the pointers now
// down: one finger moves the control from where it was grabbed, two or more resize it from the
// size and spread noted when the latest finger landed. The position is stored when the last finger
// lifts.
void TouchLayoutHandle::Submit() {
    if (TouchLayoutEditor* ed = editor.get()) ed->Pick(index);
}

float TouchLayoutHandle::Spread() const {
    if (fingers_.size() < 2) return 0;
    const engine::Vector2 a = fingers_.begin()->second, b = std::next(fingers_.begin())->second;
    return std::hypot(a.x - b.x, a.y - b.y);
}

void TouchLayoutHandle::OnPointerDown(const engine::PointerEvent& e) {
    TouchLayoutEditor* ed = editor.get();
    if (!ed) return;
    fingers_[e.pointerId] = e.position;
    ed->Pick(index);
    if (fingers_.size() == 1) {
        grabPointer_ = e.position;
        grabPosition_ = ed->positionOf(index);
    } else {
        pinchSpread_ = Spread();
        pinchSize_ = ed->sizeOf(index);
    }
}

void TouchLayoutHandle::OnDrag(const engine::PointerEvent& e) {
    TouchLayoutEditor* ed = editor.get();
    auto it = fingers_.find(e.pointerId);
    if (!ed || it == fingers_.end()) return;
    it->second = e.position;
    if (fingers_.size() >= 2) {
        // A spread of a pixel or less is no base to divide by. From size 100 and spread 200,
        // fingers 300 apart give 150 %.
        if (pinchSpread_ > 1)
            ed->Resize(index, static_cast<int>(std::lround(pinchSize_ * Spread() / pinchSpread_)));
        return;
    }
    const engine::Canvas* canvas = rectTransform() ? rectTransform()->rootCanvas() : nullptr;
    const float scale = canvas && canvas->scaleFactor() > 0 ? canvas->scaleFactor() : 1.0f;
    // Pointer travel is in screen pixels and is divided into canvas units: 90 pixels at scale 1.5
    // move the control 60. Measuring from the grab point avoids adding up errors between events.
    ed->MoveTo(index, grabPosition_ + (e.position - grabPointer_) / scale, false);
}

void TouchLayoutHandle::OnPointerUp(const engine::PointerEvent& e) {
    fingers_.erase(e.pointerId);
    TouchLayoutEditor* ed = editor.get();
    if (!ed) return;
    if (fingers_.empty()) {
        ed->MoveTo(index, ed->positionOf(index), true);
    } else {
        // One finger left of a pinch drags on from where the control is now.
        grabPointer_ = fingers_.begin()->second;
        grabPosition_ = ed->positionOf(index);
    }
}
