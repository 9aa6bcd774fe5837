// The widgets' text measurements taken from the font the desktop draws with,
// so that best-fit labels, wrapping and alignment match the glyphs on screen.
#pragma once

#include <memory>

#include "engine/desktop/font_atlas.h"
#include "engine/ui/font_metrics.h"

namespace engine {

class AtlasFontMetrics : public FontMetrics {
  public:
    /// Face 0 of `atlas` is the regular font, face 1 (when there is one) the bold one.
    explicit AtlasFontMetrics(std::shared_ptr<const FontAtlas> atlas) : atlas_(std::move(atlas)) {}

    float Advance(char32_t codepoint, float fontSize, FontStyle style) const override;
    float LineHeight(float fontSize) const override;

    /// The atlas face for a style (bold styles use face 1 when it exists).
    static int FaceFor(const FontAtlas& atlas, FontStyle style);

  private:
    std::shared_ptr<const FontAtlas> atlas_;
};

}  // namespace engine
