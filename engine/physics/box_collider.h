// A box-shaped collision volume: walls, crates, floors, step blocks, the
// vehicle's body and most trigger volumes.
#pragma once

#include "engine/physics/collider.h"

namespace engine {

class BoxCollider final : public Collider {
  public:
    /// Full lengths along the object's own axes in metres, before the object's scale.
    const Vector3& size() const { return size_; }
    /// Negative lengths count as their absolute value.
    void SetSize(const Vector3& size);

  protected:
    detail::ShapeDesc Describe() const override;

  private:
    Vector3 size_{1, 1, 1};
};

}  // namespace engine
