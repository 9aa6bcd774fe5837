// A ball-shaped collision volume: bullets, pickups' reach, rolling props, and
// round detection volumes around creatures.
#pragma once

#include "engine/physics/collider.h"

namespace engine {

class SphereCollider final : public Collider {
  public:
    /// Metres, before the object's scale (the largest axis of the scale applies).
    float radius() const { return radius_; }
    /// Negative values count as their absolute value.
    void SetRadius(float radius);

  protected:
    detail::ShapeDesc Describe() const override;

  private:
    float radius_ = 0.5f;
};

}  // namespace engine
