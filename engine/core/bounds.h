// An axis-aligned box (centre and half-size) in world or local space: the
// extent of a mesh, a renderer or a collider, used by camera culling, the
// marker system's in-view test and the level's static geometry.
#pragma once

#include "engine/core/math.h"

namespace engine {

struct Bounds {
    Vector3 center{0, 0, 0};
    Vector3 extents{0, 0, 0};  // half the size on each axis, never negative

    constexpr Bounds() = default;
    /// `size` is the full edge length on each axis (negative values count as their magnitude).
    Bounds(const Vector3& center_, const Vector3& size);
    static Bounds FromMinMax(const Vector3& min, const Vector3& max);

    Vector3 min() const { return center - extents; }
    Vector3 max() const { return center + extents; }
    Vector3 size() const { return extents * 2.0f; }
    void SetMinMax(const Vector3& min, const Vector3& max);

    /// Grows the box to hold `point`.
    void Encapsulate(const Vector3& point);
    /// Grows the box to hold `other`.
    void Encapsulate(const Bounds& other);
    /// Grows the size by `amount` on every axis (half on each side).
    void Expand(float amount);
    /// True when `point` is inside or on the surface.
    bool Contains(const Vector3& point) const;
    /// True when the boxes overlap or touch.
    bool Intersects(const Bounds& other) const;
    /// The point of the box nearest to `point` (the point itself when inside).
    Vector3 ClosestPoint(const Vector3& point) const;
    /// The axis-aligned box around this box after `m` (rotation, scale, translation).
    Bounds Transformed(const Matrix4x4& m) const;

    bool operator==(const Bounds&) const = default;
};

}  // namespace engine
