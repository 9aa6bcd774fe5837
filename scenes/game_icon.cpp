// The icon's shapes, in fractions of its size (the SVG uses the same numbers × 256).
#include "scenes/game_icon.h"

#include "scenes/painter.h"

namespace scenes {

void PaintGameIcon(Painter& p) {
    using engine::Color;
    const float s = static_cast<float>(p.width());
    auto at = [s](float x, float y) { return engine::Vector2{x * s, y * s}; };
    const Color tile{0.106f, 0.137f, 0.188f};       // #1b2330
    const Color edge{0.851f, 0.620f, 0.220f};       // #d99e38
    const Color sun{0.933f, 0.549f, 0.129f};        // #ee8c21
    const Color farRidge{0.243f, 0.200f, 0.184f};   // #3e332f
    const Color nearRidge{0.078f, 0.086f, 0.102f};  // #14161a
    const Color sight{0.96f, 0.95f, 0.92f};         // #f5f2eb

    p.FillRoundedRect(0.04f * s, 0.04f * s, 0.92f * s, 0.92f * s, 0.2f * s, tile);
    p.FillCircle(0.5f * s, 0.5f * s, 0.27f * s, sun);
    p.FillTriangle(at(0.10f, 0.84f), at(0.40f, 0.46f), at(0.70f, 0.84f), farRidge);
    p.FillTriangle(at(0.36f, 0.84f), at(0.68f, 0.52f), at(0.90f, 0.84f), nearRidge);
    p.FillRoundedRect(0.08f * s, 0.80f * s, 0.84f * s, 0.10f * s, 0.04f * s, nearRidge);
    // The sight: a ring and four ticks round the sun's middle.
    const float stroke = 0.035f * s;
    p.StrokeCircle(0.5f * s, 0.5f * s, 0.15f * s, stroke, sight);
    p.Line(at(0.5f, 0.26f), at(0.5f, 0.40f), stroke, sight);
    p.Line(at(0.5f, 0.60f), at(0.5f, 0.74f), stroke, sight);
    p.Line(at(0.26f, 0.5f), at(0.40f, 0.5f), stroke, sight);
    p.Line(at(0.60f, 0.5f), at(0.74f, 0.5f), stroke, sight);
    p.StrokeRoundedRect(0.04f * s, 0.04f * s, 0.92f * s, 0.92f * s, 0.2f * s, 0.025f * s, edge);
}

}  // namespace scenes
