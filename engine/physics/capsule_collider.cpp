// Capsule colliders: radius, height and axis, handed to the physics world.
#include "engine/physics/capsule_collider.h"

#include <cmath>

#include "engine/core/log.h"

namespace engine {

// Each setter tidies or checks its value, returns early when nothing changes, and otherwise stores
// it before calling ShapeChanged, which reaches the physics world only while the collider is in
// it.
void CapsuleCollider::SetRadius(float radius) {
    const float r = std::fabs(radius);
    if (r == radius_) return;
    radius_ = r;
    ShapeChanged();
}

void CapsuleCollider::SetHeight(float height) {
    const float h = std::fabs(height);
    if (h == height_) return;
    height_ = h;
    ShapeChanged();
}

void CapsuleCollider::SetDirection(int axis) {
    if (axis < 0 || axis > 2) {
        Log::Error("PHYSICS: capsule axis {} of '{}' is not 0, 1 or 2; kept {}", axis, name(), direction_);
        return;
    }
    if (axis == direction_) return;
    direction_ = axis;
    ShapeChanged();
}

detail::ShapeDesc CapsuleCollider::Describe() const {
    detail::ShapeDesc d;
    d.kind = detail::ShapeDesc::Kind::Capsule;
    d.radius = radius_;
    d.height = height_;
    d.direction = direction_;
    return d;
}

}  // namespace engine
