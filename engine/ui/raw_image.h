// A texture shown as it is, with a chosen part of it (uvRect): gun
// showcases rendered to a picture, screenshots, procedurally made pictures.
#pragma once

#include "engine/render/image_store.h"
#include "engine/ui/graphic.h"

namespace engine {

class RawImage : public Graphic {
  public:
    TextureHandle texture;  ///< none: a plain rectangle of the colour
    /// The part of the texture shown, as fractions with (0, 0) at its bottom-left.
    Rect uvRect{0, 0, 1, 1};

    /// Sizes the widget to the shown part of the texture in pixels.
    void SetNativeSize() override;
    void AddDrawCommands(DrawList& list, const WidgetLayout& layout) const override;
};

}  // namespace engine
