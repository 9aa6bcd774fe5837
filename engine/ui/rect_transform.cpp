// Widget layout: anchors, pivot and size through the parent chain to the canvas.
#include "engine/ui/rect_transform.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/screen.h"
#include "engine/ui/canvas.h"

namespace engine {
namespace {

// Works out where widgets lie from anchors, pivot and size. The layout method climbs to the top
// canvas, then comes back down, turning each parent's rectangle into the child's through
// LocalMatrixIn and RectIn. Screen corners, hit tests and point conversions all start from its
// result. It walks the chain again on every call, so a changed anchor shows in the next query.
// Without a canvas the screen is the root, at least 1×1.
Rect ScreenPixels() {
    return {0, 0, static_cast<float>(std::max(1, Screen::width)),
            static_cast<float>(std::max(1, Screen::height))};
}

}  // namespace

// The result has its origin at the pivot. In a parent 200 wide, anchors 0.25 and 0.75 span 100; a
// sizeDelta of 20 makes 120, and pivot 0.5 puts x at -60.
Rect RectTransform::RectIn(const Rect& parent) const {
    const Vector2 amin = parent.min() + parent.size() * anchorMin;
    const Vector2 amax = parent.min() + parent.size() * anchorMax;
    const Vector2 size = (amax - amin) + sizeDelta;
    return {-pivot.x * size.x, -pivot.y * size.y, size.x, size.y};
}

Matrix2D RectTransform::LocalMatrixIn(const Rect& parent) const {
    const Vector2 amin = parent.min() + parent.size() * anchorMin;
    const Vector2 amax = parent.min() + parent.size() * anchorMax;
    // The pivot's place in the parent: the same share of the way between the anchors, then shifted
    // by anchoredPosition.
    const Vector2 at = amin + (amax - amin) * pivot + anchoredPosition;
    Matrix2D m = Matrix2D::Translation(at);
    const Quaternion& q = localRotation();
    if (q.x != 0 || q.y != 0 || q.z != 0) {
        // The turned x axis seen in the screen plane; no trigonometry needed.
        float cx = 1 - 2 * (q.y * q.y + q.z * q.z);
        float sx = 2 * (q.x * q.y + q.w * q.z);
        // A tilt out of the plane shortens the projected axis, so it is brought back to unit
        // length or it would also scale the widget. An axis seen end-on has no direction and
        // counts as unturned.
        const float len = std::sqrt(cx * cx + sx * sx);
        if (len > 1e-6f) {
            cx /= len;
            sx /= len;
        } else {
            cx = 1;
            sx = 0;
        }
        // Scale is multiplied in after this, so a point is scaled first, then turned, then moved,
        // all about the pivot.
        m = m * Matrix2D::Rotation(cx, sx);
    }
    const Vector3& s = localScale();
    if (s.x != 1 || s.y != 1) m = m * Matrix2D::Scale({s.x, s.y});
    return m;
}

WidgetLayout RectTransform::layout() const {
    // The chain from this widget up to the top canvas (or the top of the tree).
    const Transform* chain[64];
    std::vector<const Transform*> deep;
    int n = 0;
    int top = -1;  // index of the highest canvas in the chain
    for (const Transform* t = this; t; t = t->parent()) {
        if (n < 64) {
            chain[n] = t;
        } else {
            // Chains of up to 64 nodes stay in the array. The first node beyond that copies them
            // all into the vector, so the indices still match.
            if (deep.empty()) deep.assign(chain, chain + 64);
            deep.push_back(t);
        }
        const auto* rt = dynamic_cast<const RectTransform*>(t);
        // Later hits overwrite earlier ones, so the highest canvas wins and a nested one is laid
        // out like any other widget.
        if (rt && rt->canvas_) top = n;
        ++n;
    }
    const Transform* const* nodes = deep.empty() ? chain : deep.data();

    WidgetLayout l;
    int start;
    if (top >= 0) {
        l = static_cast<const RectTransform*>(nodes[top])->canvas_->RootLayout();
        // RootLayout already covers the canvas's own node, so the descent starts at its child.
        start = top - 1;
    } else {
        l.rect = ScreenPixels();
        start = n - 1;
    }
    for (int i = start; i >= 0; --i) {
        const auto* rt = dynamic_cast<const RectTransform*>(nodes[i]);
        if (!rt) continue;  // a plain transform passes its parent's rectangle through
        // Must come before l.rect is replaced, since both calls need the parent's rectangle.
        l.toScreen = l.toScreen * rt->LocalMatrixIn(l.rect);
        l.rect = rt->RectIn(l.rect);
    }
    return l;
}

Canvas* RectTransform::rootCanvas() const {
    Canvas* found = nullptr;
    // Doesn't stop at the first hit, so it picks the same canvas as layout.
    for (const Transform* t = this; t; t = t->parent())
        if (const auto* rt = dynamic_cast<const RectTransform*>(t); rt && rt->canvas_) found = rt->canvas_;
    return found;
}

Rect RectTransform::ParentRect() const {
    const RectTransform* p = nullptr;
    // Skips plain transforms, as layout does, to reach the nearest widget above.
    for (const Transform* t = parent(); t && !p; t = t->parent()) p = dynamic_cast<const RectTransform*>(t);
    if (!p) return ScreenPixels();
    return p->rect();
}

Rect RectTransform::rect() const {
    return layout().rect;
}

std::array<Vector2, 4> RectTransform::GetScreenCorners() const {
    const WidgetLayout l = layout();
    const Rect& r = l.rect;
    return {l.toScreen.Apply({r.xMin(), r.yMin()}), l.toScreen.Apply({r.xMin(), r.yMax()}),
            l.toScreen.Apply({r.xMax(), r.yMax()}), l.toScreen.Apply({r.xMax(), r.yMin()})};
}

// The upright box around the four corners: a 100×100 widget turned by 45° gives about 141×141.
Rect RectTransform::GetScreenRect() const {
    const auto c = GetScreenCorners();
    Vector2 lo = c[0], hi = c[0];
    for (const Vector2& p : c) {
        lo = glm::min(lo, p);
        hi = glm::max(hi, p);
    }
    return Rect::MinMax(lo.x, lo.y, hi.x, hi.y);
}

Rect RectTransform::GetCanvasRect() const {
    const Rect s = GetScreenRect();
    const Canvas* c = rootCanvas();
    // Screen pixels divided by the canvas scale: a width of 300 at scale 2 gives 150. Without a
    // canvas they stay as they are.
    const float k = c ? c->scaleFactor() : 1.0f;
    return {s.x / k, s.y / k, s.width / k, s.height / k};
}

Vector2 RectTransform::GetScreenCenter() const {
    const WidgetLayout l = layout();
    return l.toScreen.Apply(l.rect.center());
}

bool RectTransform::ScreenPointToLocal(Vector2 screenPoint, Vector2& local) const {
    const WidgetLayout l = layout();
    // A widget scaled to zero has no inverse; local is then left untouched.
    if (!l.toScreen.Invertible()) return false;
    local = l.toScreen.Inverse().Apply(screenPoint);
    return true;
}

bool RectTransform::ContainsScreenPoint(Vector2 screenPoint) const {
    const WidgetLayout l = layout();
    if (!l.toScreen.Invertible()) return false;
    // Tests in the widget's own space, so a turned widget is hit by its true shape and not its
    // bounding box.
    return l.rect.Contains(l.toScreen.Inverse().Apply(screenPoint));
}

void RectTransform::SetScreenPosition(Vector2 screenPoint) {
    // Moving anchoredPosition by v moves the pivot on the screen by the parent's
    // linear map applied to v; that map is the widget's own minus its turn and scale.
    const Vector2 old = anchoredPosition;
    // Zeroed so that the layout below shows where the pivot lies without any offset; the failure
    // path must put it back.
    anchoredPosition = {0, 0};
    const WidgetLayout l = layout();
    const Vector2 pivotNow = l.toScreen.Apply({0, 0});
    // An empty parent and a zero offset leave only turn and scale in LocalMatrixIn, and its
    // inverse takes them out.
    const Matrix2D parentToScreen = l.toScreen * LocalMatrixIn({}).Inverse();
    if (!parentToScreen.Invertible()) {
        anchoredPosition = old;
        return;
    }
    const Matrix2D toParent = parentToScreen.Inverse();
    // Subtracting two mapped points cancels the shift. With a parent scale of 2, going from (100,
    // 100) to (300, 100) gives (100, 0).
    anchoredPosition = toParent.Apply(screenPoint) - toParent.Apply(pivotNow);
}

void RectTransform::SetAnchorsAndPivot(Vector2 min, Vector2 max, Vector2 pivotAt) {
    anchorMin = min;
    anchorMax = max;
    pivot = pivotAt;
}

void RectTransform::Stretch(Vector2 insetMin, Vector2 insetMax) {
    anchorMin = {0, 0};
    anchorMax = {1, 1};
    SetOffsetMin(insetMin);
    // Negated because offsetMax grows outwards. Insets of 10 on both sides leave a sizeDelta of
    // -20.
    SetOffsetMax(-insetMax);
}

Vector2 RectTransform::offsetMin() const {
    // How far the lower-left corner lies from the anchorMin corner, before the widget's own turn
    // and scale.
    return anchoredPosition - sizeDelta * pivot;
}

Vector2 RectTransform::offsetMax() const {
    return anchoredPosition + sizeDelta * (Vector2{1, 1} - pivot);
}

void RectTransform::SetOffsetMin(Vector2 offset) {
    const Vector2 change = offset - offsetMin();
    sizeDelta -= change;
    // Moves the pivot by just enough to hold the opposite corner still. With pivot 0.5, a change
    // of 10 takes 10 off the size and shifts the position by 5.
    anchoredPosition += change * (Vector2{1, 1} - pivot);
}

void RectTransform::SetOffsetMax(Vector2 offset) {
    const Vector2 change = offset - offsetMax();
    sizeDelta += change;
    // The mirror case: the lower-left corner stays while the upper-right one moves.
    anchoredPosition += change * pivot;
}

void RectTransform::SetSizeWithCurrentAnchors(RectAxis axis, float size) {
    const Rect parent = ParentRect();
    const int i = axis == RectAxis::Horizontal ? 0 : 1;
    const float parentSize = parent.size()[i];
    // RectIn solved for sizeDelta: a size of 150 in a parent of 200 with anchors 0 and 1 needs
    // -50. The pivot stays in place.
    sizeDelta[i] = size - parentSize * (anchorMax[i] - anchorMin[i]);
}

}  // namespace engine
