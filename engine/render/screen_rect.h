// A rectangle on the screen: a camera's viewport as fractions of the screen
// (0..1) or its pixel rectangle, measured from the bottom-left corner.
#pragma once

#include "engine/core/math.h"

namespace engine {

struct ScreenRect {
    float x = 0, y = 0, width = 0, height = 0;

    float xMin() const { return x; }
    float yMin() const { return y; }
    float xMax() const { return x + width; }
    float yMax() const { return y + height; }
    Vector2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }
    /// Inside or on the lower/left edges (the upper/right edges are outside).
    bool Contains(const Vector2& p) const {
        return p.x >= x && p.x < x + width && p.y >= y && p.y < y + height;
    }
    bool operator==(const ScreenRect&) const = default;
};

}  // namespace engine
