// The small square map in a corner of the HUD: a background, a frame, the
// player's icon at the centre, and one icon per tracked place, placed by the
// place's distance and bearing from the camera with the view direction up.
// Far places stick to the rim or vanish. Rectangles are canvas units from the
// lower-left corner of the marker layer, y up.
#pragma once

#include <string>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/core/template.h"
#include "engine/render/image_store.h"
#include "engine/ui/rect.h"

namespace engine {
class Camera;
class Image;
class RectTransform;
}  // namespace engine

namespace markers {

class Location;

enum class DisplayModeEnum { XY_Axis_For_2D = 0, XZ_Axis_For_3D = 1 };

class MinimapDisplay : public engine::Behaviour {
  public:
    // Designer-set.
    DisplayModeEnum DisplayMode = DisplayModeEnum::XZ_Axis_For_3D;
    engine::Vector2 Minimap_Position{10, 475};  ///< lower-left corner
    float Minimap_Scale = 150;                  ///< side of the map
    float InitialYScale = 0;
    float Distance_Scale = 1;  ///< canvas units per metre
    engine::Ref<engine::Image> Minimap_Background;
    engine::Ref<engine::Image> Minimap_Trim;
    engine::Template Minimap_Location;  ///< one place's icon (an Image at its root)
    engine::Ref<engine::Image> Player_Display_Icon;
    bool Show_OffScreen_On_Edge = true;
    // Set by the marker build.
    std::string Minimap_Layer;
    std::vector<engine::Ref<Location>> Tracked_Locations;
    std::vector<engine::Ref<engine::Image>> Minimap_Markers;
    engine::Ref<engine::Camera> Tracking_Camera;
    float ScaledYPosition = 0;

    /// Appends a place unless it is tracked already.
    void AddTrackedLocation(Location* place);

    void Start() override;
    void Update() override;
    /// Places the player icon at the centre.
    void Update_Rotation_Position();
    /// Place one icon (the 3D map, and the 2D one that reads y for z).
    void Position_Minimap_Markers_XZ(const Location& thisLocation, engine::Image& thisMiniMapMarker);
    void Position_Minimap_Markers_XY(const Location& thisLocation, engine::Image& thisMiniMapMarker);

    /// An icon's rectangle for a place at `offset` (camera minus place, on the map's two axes)
    /// seen with the view direction `forward` (on the same axes): the maths of both maps.
    engine::Rect IconRect(engine::Vector2 offset, engine::Vector2 forward) const;
    /// The centre of the map less half the player icon: where icons are placed from.
    engine::Vector2 Centre() const;

  private:
    void DropLostPlaces();
    engine::Image* IconFor(size_t i);
};

}  // namespace markers
