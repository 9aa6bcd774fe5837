// How big the widgets are on this screen: a HUD designed at 1920 × 1080 is
// scaled to the real screen, matching its width, its height or a blend of the
// two (0 = width, 1 = height), as a standard engine's canvas scaler does.
#pragma once

#include "engine/core/behaviour.h"
#include "engine/core/math.h"

namespace engine {

class CanvasScaler : public Behaviour {
  public:
    enum class ScaleMode {
        ConstantPixelSize,    ///< one canvas unit is constantScaleFactor pixels on any screen
        ScaleWithScreenSize,  ///< scaled from referenceResolution to the screen
    };
    enum class ScreenMatchMode {
        MatchWidthOrHeight,  ///< blend of width and height by matchWidthOrHeight (logarithmic)
        Expand,              ///< the whole reference stays on screen (the smaller ratio)
        Shrink,              ///< the reference covers the screen (the larger ratio)
    };

    ScaleMode uiScaleMode = ScaleMode::ScaleWithScreenSize;
    /// The screen size the layout was designed for, pixels.
    Vector2 referenceResolution{1920, 1080};
    ScreenMatchMode screenMatchMode = ScreenMatchMode::MatchWidthOrHeight;
    /// 0 matches the width, 1 the height; values outside 0..1 count as the nearest end.
    float matchWidthOrHeight = 0;
    /// Pixels per canvas unit in ConstantPixelSize mode.
    float constantScaleFactor = 1;

    /// Screen pixels per canvas unit for the current Screen size.
    float scaleFactor() const;
    /// The same for a given screen size in pixels. A bad reference resolution or screen size
    /// gives 1 (and a logged error once per scaler).
    float ScaleFactorFor(Vector2 screenSize) const;

    void Awake() override;
    void OnDestroy() override;

  private:
    mutable bool reported_ = false;
};

}  // namespace engine
