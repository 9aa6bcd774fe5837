// The templates of the marker kinds and the minimap: the widgets each marker
// is made of (icon, two lines, the off-screen arrow) and the map's background,
// frame, player icon and place icon. The sizes and pictures come from the
// scenes; the structure is what the marker components expect.
#pragma once

#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/core/template.h"
#include "engine/render/image_store.h"

namespace engine {
class Transform;
}

namespace markers {

/// How the markers and the minimap are drawn (canvas units of the HUD).
struct MarkerTemplateDef {
    engine::Vector2 iconSize{44, 44};
    int fontSize = 26;
    engine::Vector2 arrowSize{22, 38};
    float arrowOffset = 46;                      ///< from the marker's point to the arrow's centre
    engine::Vector2 compassCentre{0.1f, 0.15f};  ///< the MiniCompass style's compass, screen fractions
    // The minimap.
    engine::Sprite minimapBackground, minimapTrim, playerIcon;
    engine::Color minimapBackgroundColour{0.05f, 0.07f, 0.06f, 0.72f};
    engine::Vector2 minimapPosition{10, 475};  ///< lower-left corner
    float minimapScale = 150;
    float minimapDistanceScale = 1;  ///< map units per metre
    float minimapZoom = 1;           ///< canvas units per map unit (the map's rectangles are map units)
};

class MarkerTemplates {
  public:
    /// Root "OnScreenDisplay": an OnScreenDisplay with "Icon", line 1 ("Text1", under the icon)
    /// and line 2 ("Secondary_Text_Display", under line 1).
    static engine::Template OnScreen(const MarkerTemplateDef& def);
    /// Root "OffScreenDisplay": as the on-screen one, and "DirectionArrow" (a PointerArrow).
    static engine::Template OffScreen(const MarkerTemplateDef& def);
    /// Root "Minimap_Display" under `layer`: "Minimap_Background", "Minimap_Trim",
    /// "Player_Display_Icon", and a MinimapDisplay whose place icon is an Image.
    static engine::Template Minimap(const MarkerTemplateDef& def, engine::Transform* layer);
};

}  // namespace markers
