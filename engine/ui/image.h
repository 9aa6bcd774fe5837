// A picture on the interface: crosshairs, panels (nine-slice), the health bar
// and radial fills, gun cards. Without a sprite it is a plain rectangle of its
// colour.
#pragma once

#include "engine/render/image_store.h"
#include "engine/ui/graphic.h"
#include "engine/ui/ui_enums.h"

namespace engine {

class Image : public Graphic {
  public:
    /// The picture; x, y of its rectangle count from the texture's top-left pixel, and a
    /// zero size means the whole texture.
    Sprite sprite;
    ImageType type = ImageType::Simple;
    FillMethod fillMethod = FillMethod::Horizontal;
    /// See ui_enums.h: which edge (or, radially, which side) the fill starts from.
    int fillOrigin = 0;
    bool fillClockwise = true;
    /// Simple and Filled: keep the picture's proportions inside the rectangle (placed by the pivot).
    bool preserveAspect = false;

    /// Share shown by a Filled image, 0..1.
    float fillAmount() const { return fillAmount_; }
    /// Clamped to 0..1; a value that is not a number is logged and ignored.
    void SetFillAmount(float amount);

    /// The sprite's size in pixels (the whole texture when its rectangle is empty); zero
    /// without a picture.
    Vector2 spriteSize() const;
    /// Sizes the widget to the sprite in pixels and brings the anchors together.
    void SetNativeSize() override;
    void AddDrawCommands(DrawList& list, const WidgetLayout& layout) const override;

  private:
    float fillAmount_ = 1;
};

}  // namespace engine
