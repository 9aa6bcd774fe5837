// The small vocabularies shared by the widgets, the immediate-mode pass and
// the draw list: where text sits in its box, its style, and how an image fills
// its rectangle.
#pragma once

#include <cstdint>

namespace engine {

/// Where text sits in its rectangle (rows top to bottom, then left to right).
enum class TextAnchor : uint8_t {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight,
};

enum class FontStyle : uint8_t { Normal, Bold, Italic, BoldAndItalic };

/// Simple stretches the picture over the rectangle; Sliced keeps the sprite's border at
/// its size and stretches the middle (nine-slice panels); Filled shows only fillAmount of
/// it (health bars, radial cool-downs).
enum class ImageType : uint8_t { Simple, Sliced, Filled };

/// How a Filled image grows: along x, along y, or round its centre.
enum class FillMethod : uint8_t { Horizontal, Vertical, Radial360 };

/// fillOrigin values: Horizontal 0 left, 1 right; Vertical 0 bottom, 1 top;
/// Radial360 0 bottom, 1 right, 2 top, 3 left.
inline constexpr int kFillOriginLeft = 0, kFillOriginRight = 1;
inline constexpr int kFillOriginBottom = 0, kFillOriginTop = 1;

/// The horizontal part of an anchor: 0 left, 1 centre, 2 right.
inline int HorizontalOf(TextAnchor a) {
    return static_cast<int>(a) % 3;
}
/// The vertical part of an anchor: 0 upper, 1 middle, 2 lower.
inline int VerticalOf(TextAnchor a) {
    return static_cast<int>(a) / 3;
}

}  // namespace engine
