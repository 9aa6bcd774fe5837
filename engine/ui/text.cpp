// Text labels: best fit, preferred size and the text run they draw.
#include "engine/ui/text.h"

#include <algorithm>

#include "engine/ui/font_metrics.h"

namespace engine {

// Measures only when an input differs from the cached one, so repeated draws of an unchanged label
// reuse fitSize_. Any new input to BestFit must join both the comparison and the stored copies, or
// a stale size is returned.
int Text::FitFor(const WidgetLayout& layout) const {
    if (!bestFit) return fontSize;
    const FontMetrics& metrics = FontMetrics::Current();
    const Vector2 box = layout.rect.size();
    const float scale = layout.scaleFactor;
    if (fitText_ != text || fitBox_ != box || fitScale_ != scale || fitMax_ != fontSize ||
        fitMin_ != resizeTextMinSize || fitStyle_ != fontStyle || fitWrap_ != wrap ||
        fitMetrics_ != &metrics) {
        fitText_ = text;
        fitBox_ = box;
        fitScale_ = scale;
        fitMax_ = fontSize;
        fitMin_ = resizeTextMinSize;
        fitStyle_ = fontStyle;
        fitWrap_ = wrap;
        fitMetrics_ = &metrics;
        // The lower bound never exceeds fontSize: with fontSize 8 and a minimum of 10, the range
        // is 8 to 8.
        fitSize_ = metrics.BestFit(text, box, std::min(resizeTextMinSize, fontSize), fontSize, fontStyle,
                                   wrap, scale);
    }
    return fitSize_;
}

int Text::fittedFontSize() const {
    if (!bestFit || !rectTransform()) return fontSize;
    return FitFor(rectTransform()->layout());
}

// Measured at fontSize even with bestFit on. Width 0 is passed when there is no wrapping or no
// rectangle.
Vector2 Text::preferredSize() const {
    const float width = wrap && rectTransform() ? rectTransform()->rect().width : 0;
    return FontMetrics::Current().Measure(text, static_cast<float>(fontSize), fontStyle, width);
}

void Text::AddDrawCommands(DrawList& list, const WidgetLayout& layout) const {
    const Color c = drawColor();
    if (text.empty() || c.a <= 0) return;
    DrawCommand& cmd = list.AddText(text);
    DrawList::Place(cmd, layout.toScreen, layout.rect, layout.toScreen.Apply({0, 0}));
    cmd.color = c;
    cmd.source = id();
    const Vector2 s = layout.toScreen.AxisScale();
    // The fitted size is in canvas units, so the vertical screen scale turns it into pixels: 20 at
    // scale 1.5 is drawn at 30.
    cmd.fontSize = static_cast<float>(FitFor(layout)) * s.y;
    cmd.alignment = alignment;
    cmd.fontStyle = fontStyle;
    cmd.wrap = wrap;
}

}  // namespace engine
