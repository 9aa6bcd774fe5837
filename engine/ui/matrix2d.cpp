// 2D affine transforms.
#include "engine/ui/matrix2d.h"

#include <cmath>

namespace engine {

// Builds, combines and inverts affine transforms. Products apply their right-hand side first, so
// RotationAbout moves the pivot to the origin, turns, and moves it back.
Matrix2D Matrix2D::Rotation(float degrees) {
    const float r = degrees * math::kDeg2Rad;
    return Rotation(std::cos(r), std::sin(r));
}

Matrix2D Matrix2D::RotationAbout(float degrees, Vector2 pivot) {
    return Translation(pivot) * Rotation(degrees) * Translation(-pivot);
}

bool Matrix2D::Invertible() const {
    const float det = a * d - b * c;
    // The finite test also rejects matrices whose determinant overflowed or is NaN.
    return std::isfinite(det) && std::fabs(det) > 1e-12f;
}

Matrix2D Matrix2D::Inverse() const {
    if (!Invertible()) return {};
    const float inv = 1.0f / (a * d - b * c);
    Matrix2D m;
    m.a = d * inv;
    m.b = -b * inv;
    m.c = -c * inv;
    m.d = a * inv;
    // Uses the inverted linear part just stored in m, so it must follow those four lines.
    m.tx = -(m.a * tx + m.c * ty);
    m.ty = -(m.b * tx + m.d * ty);
    return m;
}

float Matrix2D::RotationDegrees() const {
    // Gives an exact 0 for an unturned matrix; a negative a with b = 0 goes on to atan2 and reads
    // as a half turn.
    if (b == 0 && a >= 0) return 0;
    return std::atan2(b, a) * math::kRad2Deg;
}

Vector2 Matrix2D::AxisScale() const {
    if (IsAxisAligned()) return {std::fabs(a), std::fabs(d)};
    return {std::sqrt(a * a + b * b), std::sqrt(c * c + d * d)};
}

Matrix2D operator*(const Matrix2D& o, const Matrix2D& i) {
    Matrix2D m;
    m.a = o.a * i.a + o.c * i.b;
    m.b = o.b * i.a + o.d * i.b;
    m.c = o.a * i.c + o.c * i.d;
    m.d = o.b * i.c + o.d * i.d;
    // The inner shift passes through the outer linear part before the outer shift is added.
    m.tx = o.a * i.tx + o.c * i.ty + o.tx;
    m.ty = o.b * i.tx + o.d * i.ty + o.ty;
    return m;
}

}  // namespace engine
