// The arrow's layout in pixels and its widget's turn.
#include "game/markers/pointer_arrow.h"

#include "engine/core/game_object.h"
#include "engine/core/screen.h"
#include "engine/render/camera.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"

namespace markers {

void PointerArrow::Update() {
    const engine::Camera* camera = thisCamera.get();
    engine::Image* image = ArrowImage.get();
    if (!canvas_ && image) canvas_ = image->canvas();
    const engine::Canvas* canvas = canvas_.get();
    const float scale = canvas ? canvas->scaleFactor() : 1;
    if (camera) {
        const engine::ScreenRect px = camera->pixelRect();
        ScreenPivot = {px.width * position.x + px.x,
                       static_cast<float>(engine::Screen::height) - px.height * position.y - px.y};
        DisplayArea = {ScreenPivot.x - ArrowSize.x * 0.5f * scale,
                       ScreenPivot.y - ArrowSize.y * 0.5f * scale - ArrowOffset * scale, ArrowSize.x * scale,
                       ArrowSize.y * scale};
    }
    if (!image) return;
    image->sprite = ArrowTexture;
    image->color = ArrowColor;
    // The widget turns counter-clockwise for a positive angle; the arrow's turn is clockwise.
    image->transform().SetLocalRotation(engine::math::Euler(0, 0, -RotationValue));
}

}  // namespace markers
