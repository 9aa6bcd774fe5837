// Sliders: clamped values, their fill and handle, and dragging.
#include "engine/ui/slider.h"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/ui/image.h"

namespace engine {

float Slider::Clamped(float v) const {
    const float lo = std::min(min_, max_), hi = std::max(min_, max_);
    v = std::clamp(v, lo, hi);
    if (whole_) v = std::round(v);
    return v;
}

void Slider::Set(float v, bool notify) {
    // NaN would pass through the clamp and compare unequal to value_, so it has to be stopped
    // before it is stored.
    if (std::isnan(v)) {
        Log::Error("UI: slider '{}' was given a value that is not a number; kept {}", name(), value_);
        return;
    }
    const float next = Clamped(v);
    if (next == value_) return;
    value_ = next;
    UpdateVisuals();
    if (notify) onValueChanged.Invoke(value_);
}

void Slider::SetValue(float v) {
    Set(v, true);
}

void Slider::SetValueWithoutNotify(float v) {
    Set(v, false);
}

float Slider::normalizedValue() const {
    if (max_ == min_) return 0;
    return math::Clamp01((value_ - min_) / (max_ - min_));
}

void Slider::SetNormalizedValue(float t) {
    SetValue(math::Lerp(min_, max_, math::Clamp01(t)));
}

void Slider::SetMinValue(float v) {
    min_ = v;
    Set(value_, true);
    // Set returns early when the value stands, yet its share of the range has moved: 0.5 is half
    // of 0..1 but a quarter of 0..2.
    UpdateVisuals();
}

void Slider::SetMaxValue(float v) {
    max_ = v;
    Set(value_, true);
    UpdateVisuals();
}

void Slider::SetWholeNumbers(bool on) {
    whole_ = on;
    Set(value_, true);
    UpdateVisuals();
}

void Slider::OnEnable() {
    Selectable::OnEnable();
    UpdateVisuals();
}

void Slider::UpdateVisuals() {
    const int axis = horizontal() ? 0 : 1;
    const float t = normalizedValue();
    if (RectTransform* fill = fillRect.get()) {
        Image* image = fill->gameObject().GetComponent<Image>();
        if (image && image->type == ImageType::Filled) {
            image->SetFillAmount(t);
        } else {
            // At t = 0.25 the fill spans 0 to 0.25 of its parent, or 0.75 to 1 when reversed.
            fill->anchorMin[axis] = reversed() ? 1 - t : 0;
            fill->anchorMax[axis] = reversed() ? 1 : t;
        }
    }
    if (RectTransform* handle = handleRect.get()) {
        handle->anchorMin[axis] = handle->anchorMax[axis] = reversed() ? 1 - t : t;
    }
}

const RectTransform* Slider::Track() const {
    // Anchors are fractions of the parent's rectangle, so the parent is what a pointer must be
    // measured against; the handle's is preferred.
    for (const Ref<RectTransform>* part : {&handleRect, &fillRect}) {
        if (const RectTransform* p = part->get()) {
            if (auto* parent = dynamic_cast<const RectTransform*>(p->parent())) return parent;
        }
    }
    return rectTransform();
}

void Slider::SetFromPointer(Vector2 screenPoint) {
    const RectTransform* track = Track();
    Vector2 local;
    if (!track || !track->ScreenPointToLocal(screenPoint, local)) return;
    const Rect r = track->rect();
    const int axis = horizontal() ? 0 : 1;
    const float size = r.size()[axis];
    if (size <= 0) return;
    // Local points count from the pivot: on a 200-unit track with a centred pivot, 50 gives (50 +
    // 100) / 200 = 0.75, or 0.25 when reversed.
    float t = math::Clamp01((local[axis] - r.min()[axis]) / size);
    if (reversed()) t = 1 - t;
    SetNormalizedValue(t);
}

Vector2 Slider::ScreenPointForValue(float v) const {
    const RectTransform* track = Track();
    if (!track) return {0, 0};
    const float span = max_ - min_;
    float t = span > 0 ? math::Clamp01((Clamped(v) - min_) / span) : 0.0f;
    if (reversed()) t = 1 - t;
    const Rect r = track->rect();
    const int axis = horizontal() ? 0 : 1;
    Vector2 local = r.center();
    local[axis] = r.min()[axis] + t * r.size()[axis];
    // The far edge itself is outside the track (rectangles hold their low edges only): a
    // press there would reach nothing, so the ends are pressed a hair inside.
    const float inset = std::min(0.25f, r.size()[axis] * 0.5f);
    // The half-size cap keeps the bounds from crossing on a tiny track, which std::clamp does not
    // allow.
    local[axis] = std::clamp(local[axis], r.min()[axis] + inset, r.max()[axis] - inset);
    return track->layout().toScreen.Apply(local);
}

void Slider::OnPointerDown(const PointerEvent& e) {
    if (IsInteractable()) SetFromPointer(e.position);
}

void Slider::OnDrag(const PointerEvent& e) {
    // Checked on each drag, so disabling the slider mid-drag freezes its value.
    if (IsInteractable()) SetFromPointer(e.position);
}

bool Slider::Step(int direction) {
    if (!IsInteractable() || direction == 0) return false;
    float step = (max_ - min_) / 20.0f;
    // A whole-number range of 0..10 gives 0.5, raised to 1; otherwise rounding could undo the
    // step.
    if (whole_) step = std::max(1.0f, std::round(step));
    const float sign = reversed() ? -1.0f : 1.0f;
    SetValue(value_ + sign * static_cast<float>(direction > 0 ? 1 : -1) * step);
    // Also true at the end of the range, where the value stays put, so the focus ring does not
    // move on.
    return true;
}

}  // namespace engine
