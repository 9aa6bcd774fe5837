// Glyph advances and line heights from the baked atlas.
#include "engine/desktop/atlas_font_metrics.h"

namespace engine {

// Answers the widgets' text measurements from the shared atlas, with the bold styles going to face
// 1 when there is one and the rest to face 0.
int AtlasFontMetrics::FaceFor(const FontAtlas& atlas, FontStyle style) {
    const bool bold = style == FontStyle::Bold || style == FontStyle::BoldAndItalic;
    return bold && atlas.faceCount() > 1 ? 1 : 0;
}

float AtlasFontMetrics::Advance(char32_t codepoint, float fontSize, FontStyle style) const {
    return atlas_->Advance(FaceFor(*atlas_, style), codepoint, fontSize);
}

float AtlasFontMetrics::LineHeight(float fontSize) const {
    // Line height takes no style, so bold text gets the regular face's height too.
    return atlas_->LineHeight(0, fontSize);
}

}  // namespace engine
