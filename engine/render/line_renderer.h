// A strip of points drawn as a flat ribbon facing the camera: bullet tracers,
// laser sights, the helicopter's rope. Data only; the desktop renderer draws it.
#pragma once

#include <vector>

#include "engine/core/math.h"
#include "engine/render/renderer.h"

namespace engine {

class LineRenderer : public Renderer {
  public:
    LineRenderer() : Renderer(RendererKind::Line) { castShadows = false; }

    /// The points in order; world space, or the object's local space when useWorldSpace is off.
    std::vector<Vector3> positions;
    bool useWorldSpace = true;
    float startWidth = 0.05f;  ///< metres at the first point
    float endWidth = 0.05f;    ///< metres at the last point
    Color startColor = Color::White();
    Color endColor = Color::White();

    void SetPositions(std::vector<Vector3> points) { positions = std::move(points); }
    int positionCount() const { return static_cast<int>(positions.size()); }
    /// Point `i` in world space (the origin when `i` is out of range).
    Vector3 WorldPosition(int i) const;
    /// The ribbon's width and colour at `t` (0 first point, 1 last).
    float WidthAt(float t) const;
    Color ColorAt(float t) const;

    Bounds bounds() const override;
    bool hasContent() const override { return positions.size() >= 2; }
};

}  // namespace engine
