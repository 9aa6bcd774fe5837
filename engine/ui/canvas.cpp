// Canvases: the live list, the root layout and the scale factor.
#include "engine/ui/canvas.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/screen.h"
#include "engine/ui/canvas_scaler.h"

namespace engine {
namespace {

// Ties each canvas to its RectTransform, lists the enabled ones and derives the root layout from
// the screen and the scale factor. Awake has to run before OnEnable, which lists a canvas only if
// Awake made it the one its RectTransform points to.
std::vector<Canvas*>& Live() {
    static std::vector<Canvas*> live;
    return live;
}

}  // namespace

const std::vector<Canvas*>& Canvas::liveCanvases() {
    return Live();
}

void Canvas::Awake() {
    rect_ = dynamic_cast<RectTransform*>(&transform());
    if (!rect_) {
        Log::Error("UI: canvas '{}' has a plain Transform; create it with CreateWith<RectTransform>", name());
        return;
    }
    // The second canvas keeps rect_ but is not linked, so OnEnable does not list it and OnDestroy
    // leaves the first one's link alone.
    if (rect_->canvas_)
        Log::Error("UI: '{}' has two canvases; the second is ignored", name());
    else
        rect_->canvas_ = this;
}

void Canvas::OnDestroy() {
    if (rect_ && rect_->canvas_ == this) rect_->canvas_ = nullptr;
}

void Canvas::OnEnable() {
    if (rect_ && rect_->canvas_ == this) Live().push_back(this);
}

void Canvas::OnDisable() {
    auto& live = Live();
    live.erase(std::remove(live.begin(), live.end(), this), live.end());
}

float Canvas::scaleFactor() const {
    if (rect_ && rect_->scaler_ && rect_->scaler_->enabled()) return rect_->scaler_->scaleFactor();
    return 1.0f;
}

Vector2 Canvas::size() const {
    // At least one pixel each way, so a screen of size 0 does not give an empty canvas.
    const Vector2 screen{static_cast<float>(std::max(1, Screen::width)),
                         static_cast<float>(std::max(1, Screen::height))};
    return screen / scaleFactor();
}

WidgetLayout Canvas::RootLayout() const {
    const float s = scaleFactor();
    const Vector2 sz = size();
    const Vector2 pivot = rect_ ? rect_->pivot : Vector2{0.5f, 0.5f};
    WidgetLayout l;
    l.scaleFactor = s;
    l.rect = Rect{-pivot.x * sz.x, -pivot.y * sz.y, sz.x, sz.y};
    // Moves the pivot origin to the corner, then scales to pixels. At 1920 × 1080 with scale 2 and
    // a centred pivot, the rectangle starts at (-480, -270), moves to (0, 0) and its 960 × 540
    // units fill the screen.
    l.toScreen = Matrix2D::Scale({s, s}) * Matrix2D::Translation(pivot * sz);
    return l;
}

bool Canvas::isRootCanvas() const {
    // Starts at the parent, so the canvas does not find itself.
    for (const Transform* t = transform().parent(); t; t = t->parent())
        if (const auto* rt = dynamic_cast<const RectTransform*>(t); rt && rt->canvas()) return false;
    return true;
}

}  // namespace engine
