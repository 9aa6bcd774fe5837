// Where the player has put the thumb controls: for each control (by its name in
// the HUD), how far it moved from where the layout puts it, in canvas units, and
// its size as a share of the layout's; and one opacity for all of them. Kept
// under "settings.touch.<name>.x / .y / .size" and "settings.touch.opacity".
#pragma once

#include <span>
#include <string>
#include <string_view>

#include "engine/core/math.h"

struct TouchPlace {
    engine::Vector2 offset{0, 0};  ///< canvas units from the layout's position
    int sizePercent = 100;
};

class TouchLayout {
  public:
    static constexpr int kMinSize = 50, kMaxSize = 200;  // percent of the layout's size
    static constexpr int kMaxOffset = 2600;              // canvas units either way

    /// A stored place that is damaged or out of range is logged and the default used.
    static TouchPlace Get(std::string_view control);
    static void Set(std::string_view control, const TouchPlace& place);
    /// Every control of `names` back where the layout puts it, and the opacity to its default.
    static void Reset(std::span<const std::string_view> names);
    /// 0.2..1.
    static float Opacity();
    static void SetOpacityPercent(int percent);

    static std::string Key(std::string_view control, std::string_view part);
};
