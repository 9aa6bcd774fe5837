// Helpers of the immediate-mode pass that change GUI::matrix: turning and
// scaling the following drawings about a point (the marker arrows).
#pragma once

#include "engine/core/math.h"

namespace engine {

class GUIUtility {
  public:
    /// Turns everything drawn afterwards by `degrees` about `pivot` (top-left pixels);
    /// positive turns clockwise on the screen.
    static void RotateAroundPivot(float degrees, Vector2 pivot);
    /// Scales everything drawn afterwards about `pivot` (top-left pixels).
    static void ScaleAroundPivot(Vector2 scale, Vector2 pivot);
};

}  // namespace engine
