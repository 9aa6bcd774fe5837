// A 2D affine transform (rotation, scale and translation in the plane of the
// screen): how a widget's own space maps to the canvas and the screen, and the
// immediate-mode pass's GUI::matrix.
#pragma once

#include "engine/core/math.h"
#include "engine/ui/rect.h"

namespace engine {

/// | a c tx |
/// | b d ty |   applied to a column (x, y, 1): x' = a x + c y + tx, y' = b x + d y + ty.
struct Matrix2D {
    float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

    static Matrix2D Identity() { return {}; }
    static Matrix2D Translation(Vector2 t) { return {1, 0, 0, 1, t.x, t.y}; }
    static Matrix2D Scale(Vector2 s) { return {s.x, 0, 0, s.y, 0, 0}; }
    /// The standard rotation by `degrees` in the matrix's own axes (counter-clockwise with
    /// y up, clockwise on the screen with y down).
    static Matrix2D Rotation(float degrees);
    /// Rotation given by its cosine and sine (no trigonometry when they are known).
    static Matrix2D Rotation(float cosine, float sine) { return {cosine, sine, -sine, cosine, 0, 0}; }
    /// Rotation by `degrees` about `pivot`.
    static Matrix2D RotationAbout(float degrees, Vector2 pivot);

    Vector2 Apply(Vector2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    /// Applies the linear part only (directions, sizes).
    Vector2 ApplyVector(Vector2 v) const { return {a * v.x + c * v.y, b * v.x + d * v.y}; }
    /// The transform that undoes this one; the identity (and false from Invertible) for a
    /// degenerate one (a widget scaled to zero).
    Matrix2D Inverse() const;
    bool Invertible() const;
    /// The rotation of the x axis, degrees.
    float RotationDegrees() const;
    /// Lengths of the transformed x and y axes.
    Vector2 AxisScale() const;
    bool IsAxisAligned() const { return b == 0 && c == 0; }
    bool operator==(const Matrix2D&) const = default;
};

/// `outer` after `inner`: (outer * inner).Apply(p) == outer.Apply(inner.Apply(p)).
Matrix2D operator*(const Matrix2D& outer, const Matrix2D& inner);

}  // namespace engine
