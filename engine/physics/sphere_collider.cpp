// Sphere colliders: their radius, handed to the physics world.
#include "engine/physics/sphere_collider.h"

#include <cmath>

namespace engine {

void SphereCollider::SetRadius(float radius) {
    const float r = std::fabs(radius);
    if (r == radius_) return;
    radius_ = r;
    ShapeChanged();
}

detail::ShapeDesc SphereCollider::Describe() const {
    detail::ShapeDesc d;
    d.kind = detail::ShapeDesc::Kind::Sphere;
    d.radius = radius_;
    return d;
}

}  // namespace engine
