// The arrow of an off-screen marker: it turns about the marker's point so that
// it points from the screen centre towards the place, and sits a little way
// out from the marker on that side. Drawn as a widget with the rest of the HUD.
#pragma once

#include "engine/core/behaviour.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/render/image_store.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect.h"

namespace engine {
class Camera;
class Canvas;
class Image;
}  // namespace engine

namespace markers {

class PointerArrow : public engine::Behaviour {
  public:
    engine::Sprite ArrowTexture;                        ///< set from the place's arrow icon
    engine::Color ArrowColor = engine::Color::White();  ///< set from the marker's pointer colour
    float RotationValue = 0;                            ///< degrees, clockwise on the screen; 0 points up
    engine::Ref<engine::Camera> thisCamera;
    engine::Vector2 ScreenPivot{0, 0};  ///< pixels from the top-left
    engine::Rect DisplayArea;           ///< pixels from the top-left: where the arrow is drawn

    // Designer-set in the template.
    engine::Ref<engine::Image> ArrowImage;  ///< the widget that shows the arrow
    engine::Vector2 ArrowSize{20, 35};      ///< canvas units
    float ArrowOffset = 40;                 ///< canvas units from the pivot to the arrow's centre

    /// The screen fraction the arrow turns about (the off-screen marker sets it).
    engine::Vector2 position{0.5f, 0.5f};

    /// Lays the arrow out from its position and turn, and writes the look into its widget.
    void Update() override;

  private:
    engine::Ref<engine::Canvas> canvas_;  // the canvas the arrow is drawn on, found once
};

}  // namespace markers
