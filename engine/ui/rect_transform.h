// The place and size of a widget on its canvas: anchors in the parent's
// rectangle, a pivot, a position and a size, worked out through the parents up
// to the canvas, so a HUD laid out for 1920 × 1080 keeps its corners on a 4:3
// tablet or a 21:9 phone. Create widgets with GameObject::CreateWith<RectTransform>.
//
// Units: canvas units (the reference resolution's pixels) inside the canvas;
// screen pixels from the bottom-left for everything that says "screen". The
// widget's own localRotation (about z, counter-clockwise) and localScale (x, y)
// turn and scale it about its pivot; Transform's localPosition is not used for
// layout (anchoredPosition is the widget's position).
#pragma once

#include <array>

#include "engine/core/transform.h"
#include "engine/ui/matrix2d.h"
#include "engine/ui/rect.h"

namespace engine {

class Canvas;
class CanvasScaler;
class DrawBatch;
class Graphic;
class Selectable;

enum class RectAxis { Horizontal, Vertical };

/// Where a widget is on the screen: its own rectangle (origin at its pivot, canvas units)
/// and the transform from that space to screen pixels.
struct WidgetLayout {
    Matrix2D toScreen;
    Rect rect;
    float scaleFactor = 1;  ///< screen pixels per canvas unit of the canvas it is on
};

class RectTransform final : public Transform {
  public:
    /// Lower-left and upper-right anchors as fractions of the parent's rectangle.
    Vector2 anchorMin{0.5f, 0.5f};
    Vector2 anchorMax{0.5f, 0.5f};
    /// The point the widget is placed, turned and scaled about, as a fraction of its own size.
    Vector2 pivot{0.5f, 0.5f};
    /// Pivot position relative to the anchors' reference point, canvas units.
    Vector2 anchoredPosition{0, 0};
    /// Size minus the distance between the anchors, canvas units (the size when the anchors meet).
    Vector2 sizeDelta{100, 100};

    /// Sets both anchors and the pivot at once (a corner or edge placement).
    void SetAnchorsAndPivot(Vector2 min, Vector2 max, Vector2 pivotAt);
    /// Fills the parent: anchors at its corners, insets from its lower-left and upper-right edges.
    void Stretch(Vector2 insetMin = {0, 0}, Vector2 insetMax = {0, 0});
    /// Lower-left corner relative to the lower-left anchor, canvas units.
    Vector2 offsetMin() const;
    /// Upper-right corner relative to the upper-right anchor, canvas units.
    Vector2 offsetMax() const;
    void SetOffsetMin(Vector2 offset);
    void SetOffsetMax(Vector2 offset);
    /// Makes the widget `size` canvas units wide (or high) with its anchors as they are.
    void SetSizeWithCurrentAnchors(RectAxis axis, float size);

    /// Own rectangle, origin at the pivot, canvas units (before its own scale).
    Rect rect() const;
    /// Bounds of the widget on the canvas, canvas units from the canvas's lower-left corner.
    Rect GetCanvasRect() const;
    /// Bounds on the screen, pixels from the bottom-left (a turned widget's bounding box).
    Rect GetScreenRect() const;
    /// Corners on the screen, pixels from the bottom-left: lower-left, upper-left, upper-right,
    /// lower-right of the widget's own rectangle (turned with it).
    std::array<Vector2, 4> GetScreenCorners() const;
    /// Centre of the widget on the screen, pixels from the bottom-left.
    Vector2 GetScreenCenter() const;
    /// True when the screen point (pixels from the bottom-left) lies on the widget.
    bool ContainsScreenPoint(Vector2 screenPoint) const;
    /// The screen point in the widget's own space (origin at the pivot, canvas units); false
    /// when the widget is scaled to nothing.
    bool ScreenPointToLocal(Vector2 screenPoint, Vector2& local) const;
    /// Moves anchoredPosition so that the pivot lands on the screen point.
    void SetScreenPosition(Vector2 screenPoint);

    /// Where the widget is now (walks the parents up to the canvas). A widget under no canvas
    /// is laid out against the screen at one canvas unit per pixel.
    WidgetLayout layout() const;
    /// The canvas at the top of this widget's tree, or null.
    Canvas* rootCanvas() const;

    /// This widget's rectangle and its transform to the parent's space, given the parent's
    /// rectangle (the layout step the widget system repeats down the tree).
    Rect RectIn(const Rect& parentRect) const;
    Matrix2D LocalMatrixIn(const Rect& parentRect) const;

    /// The graphic, selectable, canvas and scaler on this same object (set as they wake).
    Graphic* graphic() const { return graphic_; }
    Selectable* selectable() const { return selectable_; }
    Canvas* canvas() const { return canvas_; }
    CanvasScaler* scaler() const { return scaler_; }
    /// The draw batch on this same object, or null.
    DrawBatch* drawBatch() const { return drawBatch_; }

  private:
    friend class Graphic;
    friend class Selectable;
    friend class Canvas;
    friend class CanvasScaler;
    friend class DrawBatch;

    Rect ParentRect() const;

    Graphic* graphic_ = nullptr;
    Selectable* selectable_ = nullptr;
    Canvas* canvas_ = nullptr;
    CanvasScaler* scaler_ = nullptr;
    DrawBatch* drawBatch_ = nullptr;
};

}  // namespace engine
