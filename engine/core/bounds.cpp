// Axis-aligned box operations.
#include "engine/core/bounds.h"

#include <cmath>

namespace engine {

// Keeps boxes as centre and half-size and does the arithmetic on them. Encapsulating goes through
// the min and max corners and back by SetMinMax, which sorts them, while the overlap tests compare
// centre distances with half-sizes on each axis. A default box is the point at the origin, so
// growing it keeps the origin inside.
Bounds::Bounds(const Vector3& center_, const Vector3& size)
    : center(center_), extents(glm::abs(size) * 0.5f) {}

Bounds Bounds::FromMinMax(const Vector3& min, const Vector3& max) {
    Bounds b;
    b.SetMinMax(min, max);
    return b;
}

void Bounds::SetMinMax(const Vector3& lo, const Vector3& hi) {
    Vector3 a = glm::min(lo, hi), z = glm::max(lo, hi);
    center = (a + z) * 0.5f;
    extents = (z - a) * 0.5f;
}

void Bounds::Encapsulate(const Vector3& point) {
    SetMinMax(glm::min(min(), point), glm::max(max(), point));
}

void Bounds::Encapsulate(const Bounds& other) {
    SetMinMax(glm::min(min(), other.min()), glm::max(max(), other.max()));
}

void Bounds::Expand(float amount) {
    // Stops at zero when shrinking: a size of 2 expanded by -3 becomes a point at the centre, not
    // an inside-out box.
    extents = glm::max(extents + Vector3(amount * 0.5f), Vector3(0.0f));
}

bool Bounds::Contains(const Vector3& p) const {
    Vector3 d = glm::abs(p - center);
    return d.x <= extents.x && d.y <= extents.y && d.z <= extents.z;
}

bool Bounds::Intersects(const Bounds& o) const {
    Vector3 d = glm::abs(o.center - center);
    Vector3 r = extents + o.extents;
    return d.x <= r.x && d.y <= r.y && d.z <= r.z;
}

Vector3 Bounds::ClosestPoint(const Vector3& p) const {
    return glm::clamp(p, min(), max());
}

Bounds Bounds::Transformed(const Matrix4x4& m) const {
    // The new half-size on each axis is the sum of the absolute contributions of
    // the old axes: the box of the eight transformed corners without making them.
    Bounds out;
    out.center = Vector3(m * Vector4(center, 1.0f));
    for (int row = 0; row < 3; ++row) {
        float e = 0;
        // glm indexes by column first, so `m[col][row]` is how far old axis `col` reaches along
        // new axis `row`.
        for (int col = 0; col < 3; ++col) e += std::fabs(m[col][row]) * extents[col];
        out.extents[row] = e;
    }
    return out;
}

}  // namespace engine
