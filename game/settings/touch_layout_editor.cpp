// The editor's controls, their stored places and what the sliders do.
#include "game/settings/touch_layout_editor.h"

#include <fmt/format.h>
#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "game/settings/touch_layout.h"

// Shows the thumb controls at their stored places and writes the player's changes back through
// TouchLayout. Load sizes and places each control from the layout's own values plus the stored
// ones; MoveTo and Resize change one control and pass it through KeptOnScreen. What is stored is
// the offset from the layout's place, never the position itself. The size slider acts on the
// control in picked_, so Pick, Resize and a reset end by redrawing the slider and its text.
void TouchLayoutEditor::OnEnable() {
    Load();
    // With no controls the upper limit would be -1, so it is raised to 0 to keep the clamp's range
    // valid; Pick then ignores the index.
    Pick(std::clamp(picked_, 0, std::max(0, static_cast<int>(controls.size()) - 1)));
    ShowOpacity();
}

void TouchLayoutEditor::Load() {
    for (size_t i = 0; i < controls.size(); ++i) {
        Control& c = controls[i];
        engine::RectTransform* rt = c.rect.get();
        if (!rt) continue;
        const TouchPlace place = TouchLayout::Get(c.name);
        // The size has to be set before the position, because KeptOnScreen reads sizeDelta to work
        // out how far the control reaches.
        rt->sizeDelta = c.size * (static_cast<float>(place.sizePercent) / 100.0f);
        rt->anchoredPosition = KeptOnScreen(static_cast<int>(i), c.position + place.offset);
    }
}

engine::Vector2 TouchLayoutEditor::positionOf(int index) const {
    if (index < 0 || index >= static_cast<int>(controls.size())) return {0, 0};
    const engine::RectTransform* rt = controls[static_cast<size_t>(index)].rect.get();
    return rt ? rt->anchoredPosition : engine::Vector2{0, 0};
}

int TouchLayoutEditor::sizeOf(int index) const {
    if (index < 0 || index >= static_cast<int>(controls.size())) return 100;
    return TouchLayout::Get(controls[static_cast<size_t>(index)].name).sizePercent;
}

engine::Vector2 TouchLayoutEditor::KeptOnScreen(int index, engine::Vector2 position) const {
    const engine::RectTransform* rt = controls[static_cast<size_t>(index)].rect.get();
    const auto* parent = rt ? dynamic_cast<const engine::RectTransform*>(rt->parent()) : nullptr;
    if (!rt || !parent) return position;
    // The whole control inside its parent (the screen): from its anchor, the pivot's reach.
    const engine::Rect screen = parent->rect();
    const engine::Vector2 size = rt->sizeDelta;
    const engine::Vector2 a = rt->anchorMin, p = rt->pivot;
    // Limits are measured from the anchor. For a control 200 wide with its pivot at 0.5, anchored
    // to the right edge (a.x = 1) of a screen 1920 wide, minX is -1920 + 100 = -1820 and maxX is 0
    // - 100 = -100.
    const float minX = -a.x * screen.width + p.x * size.x,
                maxX = (1 - a.x) * screen.width - (1 - p.x) * size.x;
    const float minY = -a.y * screen.height + p.y * size.y,
                maxY = (1 - a.y) * screen.height - (1 - p.y) * size.y;
    // A control larger than the screen gives a maximum below the minimum, which std::clamp does
    // not allow. Raising the maximum to the minimum pins the control to the low edge.
    return {std::clamp(position.x, minX, std::max(minX, maxX)),
            std::clamp(position.y, minY, std::max(minY, maxY))};
}

void TouchLayoutEditor::Pick(int index) {
    if (index < 0 || index >= static_cast<int>(controls.size())) return;
    picked_ = index;
    for (size_t i = 0; i < controls.size(); ++i)
        if (engine::RectTransform* rt = controls[i].rect.get())
            if (auto* face = rt->gameObject().GetComponent<engine::Graphic>())
                face->color = static_cast<int>(i) == picked_ ? pickedColor : controlColor;
    ShowPicked();
}

void TouchLayoutEditor::MoveTo(int index, engine::Vector2 position, bool store) {
    if (index < 0 || index >= static_cast<int>(controls.size())) return;
    engine::RectTransform* rt = controls[static_cast<size_t>(index)].rect.get();
    if (!rt) return;
    rt->anchoredPosition = KeptOnScreen(index, position);
    // A drag passes false for each movement and true once at the end, so the store is not written
    // on every pointer event.
    if (store) Store(index);
}

void TouchLayoutEditor::Resize(int index, int percent) {
    if (index < 0 || index >= static_cast<int>(controls.size())) return;
    Control& c = controls[static_cast<size_t>(index)];
    engine::RectTransform* rt = c.rect.get();
    if (!rt) return;
    percent = std::clamp(percent, TouchLayout::kMinSize, TouchLayout::kMaxSize);
    rt->sizeDelta = c.size * (static_cast<float>(percent) / 100.0f);
    // Growing can push the control inwards, and the offset stored below includes that shift.
    // Right-anchored at x = -100 and 200 wide, it becomes 300 wide at 150 % and moves to -150.
    rt->anchoredPosition = KeptOnScreen(index, rt->anchoredPosition);
    TouchPlace place;
    place.offset = rt->anchoredPosition - c.position;
    place.sizePercent = percent;
    TouchLayout::Set(c.name, place);
    ShowPicked();
}

void TouchLayoutEditor::Store(int index) {
    Control& c = controls[static_cast<size_t>(index)];
    engine::RectTransform* rt = c.rect.get();
    if (!rt) return;
    // Starts from the stored place so that the size survives; only the offset is replaced.
    TouchPlace place = TouchLayout::Get(c.name);
    place.offset = rt->anchoredPosition - c.position;
    TouchLayout::Set(c.name, place);
    engine::Log::Info("SETTINGS: {} placed at {:.0f}, {:.0f} from its own place", c.name, place.offset.x,
                      place.offset.y);
}

void TouchLayoutEditor::SetSizeFromSlider(float percent) {
    Resize(picked_, static_cast<int>(std::lround(percent)));
}

void TouchLayoutEditor::SetOpacityFromSlider(float percent) {
    TouchLayout::SetOpacityPercent(static_cast<int>(std::lround(percent)));
    ShowOpacity();
}

void TouchLayoutEditor::ResetLayout() {
    std::vector<std::string_view> names;
    for (const Control& c : controls) names.push_back(c.name);
    TouchLayout::Reset(names);
    // Has to follow the reset, since it reads the stored places again and would otherwise put the
    // old ones back.
    Load();
    Pick(picked_);
    ShowOpacity();
}

void TouchLayoutEditor::Close() {
    if (engine::GameObject* r = root.get()) r->SetActive(false);
}

void TouchLayoutEditor::ShowPicked() {
    if (picked_ < 0 || picked_ >= static_cast<int>(controls.size())) return;
    const int size = sizeOf(picked_);
    if (engine::Slider* s = sizeSlider.get()) s->SetValueWithoutNotify(static_cast<float>(size));
    if (engine::Text* t = pickedText.get())
        t->text = fmt::format("{}: {} %", controls[static_cast<size_t>(picked_)].label, size);
}

void TouchLayoutEditor::ShowOpacity() {
    const float opacity = TouchLayout::Opacity();
    if (engine::Slider* s = opacitySlider.get()) s->SetValueWithoutNotify(std::round(opacity * 100.0f));
    for (const Control& c : controls)
        if (engine::RectTransform* rt = c.rect.get())
            for (engine::Graphic* g : rt->gameObject().GetComponentsInChildren<engine::Graphic>(true))
                g->SetShownAlpha(opacity);
}
