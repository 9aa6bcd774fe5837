// The marker of a tracked place out of view: its icon and lines held on the
// frame of the screen (EdgeOfScreen), on a circle round the centre (Circular)
// or in a small compass in the lower-left corner (MiniCompass), with an arrow
// turned towards the place.
#pragma once

#include "engine/core/object.h"
#include "engine/ui/text.h"
#include "game/markers/location_tracking_display.h"

namespace markers {

class PointerArrow;

class OffScreenDisplay : public LocationTrackingDisplay {
  public:
    // Designer-set in the template.
    engine::Ref<PointerArrow> DirectionArrow;
    engine::Ref<engine::Text> Secondary_Text_Display;  ///< line 2
    /// Where the MiniCompass style's compass sits, screen fractions (the corner by default;
    /// the levels move it clear of the movement stick).
    engine::Vector2 CompassCentre{0.1f, 0.15f};

    /// The shared refresh, the widgets, then the arrow's colour and texture.
    void UpdateDisplayInfo();
    /// Shows or hides the arrow, the icon and the two lines.
    void Hide(bool enable);

    /// The three placements, as pure functions of the place's screen position (tests use them).
    static engine::Vector2 EdgeOfScreenPosition(engine::Vector2 screen, bool behind);
    static engine::Vector2 CircularPosition(engine::Vector2 cameraSpaceXY, float radius);
    /// The arrow's turn for a marker at `marker` (degrees, clockwise from up).
    static float ArrowRotation(engine::Vector2 marker);

    engine::Text* SecondaryText() const override { return Secondary_Text_Display.get(); }

    void Start() override;
    void Update() override;

  private:
    void PlaceArrow(const engine::Vector3& marker);
    bool arrowMissing_ = false;
};

}  // namespace markers
