// Line strip points and bounds.
#include "engine/render/line_renderer.h"

#include <algorithm>

#include "engine/core/transform.h"

namespace engine {

Vector3 LineRenderer::WorldPosition(int i) const {
    if (i < 0 || i >= positionCount()) return math::kZero;
    const Vector3& p = positions[static_cast<size_t>(i)];
    return useWorldSpace ? p : transform().TransformPoint(p);
}

float LineRenderer::WidthAt(float t) const {
    return math::Lerp(startWidth, endWidth, t);
}

Color LineRenderer::ColorAt(float t) const {
    // Beyond either end the end colour holds: t = 1.5 gives endColor.
    t = math::Clamp01(t);
    return {math::Lerp(startColor.r, endColor.r, t), math::Lerp(startColor.g, endColor.g, t),
            math::Lerp(startColor.b, endColor.b, t), math::Lerp(startColor.a, endColor.a, t)};
}

Bounds LineRenderer::bounds() const {
    if (positions.empty()) return Bounds(transform().position(), Vector3(0.0f));
    // Starting from the first point keeps the world origin out of the box of a distant line.
    Bounds b(WorldPosition(0), Vector3(0.0f));
    for (int i = 1; i < positionCount(); ++i) b.Encapsulate(WorldPosition(i));
    // The points alone ignore the ribbon's thickness; the wider end is enough, because every width
    // between them is smaller or equal.
    b.Expand(std::max(startWidth, endWidth));
    return b;
}

}  // namespace engine
