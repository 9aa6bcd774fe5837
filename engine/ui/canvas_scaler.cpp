// The canvas scale factor for the current screen.
#include "engine/ui/canvas_scaler.h"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/screen.h"
#include "engine/ui/rect_transform.h"

namespace engine {

// Registers the scaler on its RectTransform, where Canvas::scaleFactor looks it up, and computes
// the pixels per canvas unit. The first scaler to wake on an object keeps the place. Unusable
// settings fall back to scale 1.
void CanvasScaler::Awake() {
    auto* rt = dynamic_cast<RectTransform*>(&transform());
    if (!rt) {
        Log::Error("UI: canvas scaler on '{}' needs a RectTransform and a Canvas", name());
        return;
    }
    if (!rt->scaler_) rt->scaler_ = this;
}

// Clears the link only if it is this scaler's own, so destroying a second scaler does not unhook
// the first.
void CanvasScaler::OnDestroy() {
    auto* rt = dynamic_cast<RectTransform*>(&transform());
    if (rt && rt->scaler_ == this) rt->scaler_ = nullptr;
}

float CanvasScaler::scaleFactor() const {
    return ScaleFactorFor({static_cast<float>(Screen::width), static_cast<float>(Screen::height)});
}

float CanvasScaler::ScaleFactorFor(Vector2 screen) const {
    // One flag covers every cause, so after the first error a different one on the same scaler is
    // not logged.
    const auto bad = [&](const char* what) {
        if (!reported_) {
            reported_ = true;
            Log::Error("UI: canvas scaler on '{}' has {}; using scale 1", name(), what);
        }
        return 1.0f;
    };
    if (uiScaleMode == ScaleMode::ConstantPixelSize) {
        // Written as !(x > 0) so that NaN is refused too; the checks below use the same form.
        if (!(constantScaleFactor > 0) || !std::isfinite(constantScaleFactor))
            return bad("a scale factor of 0 or less");
        return constantScaleFactor;
    }
    if (!(referenceResolution.x > 0 && referenceResolution.y > 0))
        return bad("a reference resolution of 0 or less");
    if (!(screen.x > 0 && screen.y > 0)) return bad("a screen of no size");
    const float wide = screen.x / referenceResolution.x;
    const float high = screen.y / referenceResolution.y;
    switch (screenMatchMode) {
        case ScreenMatchMode::Expand:
            // On 2560 × 1080 with a 1920 × 1080 reference the ratios are 1.33 and 1: Expand gives
            // 1, Shrink 1.33.
            return std::min(wide, high);
        case ScreenMatchMode::Shrink:
            return std::max(wide, high);
        case ScreenMatchMode::MatchWidthOrHeight:
            break;
    }
    // Blending in log space keeps the two ends symmetric: a screen twice as wide and half
    // as high as the reference gives 1 at match 0.5.
    const float match = std::clamp(matchWidthOrHeight, 0.0f, 1.0f);
    // The checks above keep both ratios positive, as log2 needs. Ratios 2 and 1 at match 0.5 have
    // logs 1 and 0, which blend to 0.5 and give about 1.41.
    return std::exp2(math::Lerp(std::log2(wide), std::log2(high), match));
}

}  // namespace engine
