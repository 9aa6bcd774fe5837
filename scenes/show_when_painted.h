// On a menu image whose picture is painted ahead by the picture warmer: the
// image shows its placeholder (a plain panel) until the picture is ready and
// takes the picture before the first frame it is drawn in after that.
#pragma once

#include <optional>

#include "engine/core/behaviour.h"
#include "engine/core/math.h"
#include "engine/ui/ui_enums.h"
#include "scenes/picture_warmer.h"

namespace engine {
class Image;
}

namespace scenes {

class ShowWhenPainted : public engine::Behaviour {
  public:
    /// Puts the picture on `image` at once if it is ready already; otherwise the
    /// image shows what it shows now, and its picture is queued with the warmer
    /// the first frame the image is shown. `shownColor` empty keeps its colour.
    static ShowWhenPainted* Attach(engine::Image& image, PictureJob job,
                                   std::optional<engine::Color> shownColor = std::nullopt);

    /// The picture, and how to paint it here if no worker has it (the store was emptied).
    PictureJob job;
    /// How the image draws once it has its picture; its colour stays when this is empty.
    engine::ImageType shownType = engine::ImageType::Simple;
    std::optional<engine::Color> shownColor;

    void Update() override;
    /// Gives the image its picture if it is ready (or, when asked and no worker
    /// has it, paints it here); true once done (or with no image).
    bool TryShow(bool paintHereIfNobodyDoes);

  private:
    bool asked_ = false;  // the picture was queued with the warmer
};

}  // namespace scenes
