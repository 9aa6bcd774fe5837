// Box colliders: their size, handed to the physics world.
#include "engine/physics/box_collider.h"

namespace engine {

void BoxCollider::SetSize(const Vector3& size) {
    const Vector3 s = glm::abs(size);
    if (s == size_) return;
    size_ = s;
    ShapeChanged();
}

detail::ShapeDesc BoxCollider::Describe() const {
    detail::ShapeDesc d;
    d.kind = detail::ShapeDesc::Kind::Box;
    d.size = size_;
    return d;
}

}  // namespace engine
