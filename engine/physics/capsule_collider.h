// A pill-shaped collision volume: soldiers' and animals' bodies, limbs of a
// wreck, poles. Its axis is one of the object's own axes.
#pragma once

#include "engine/physics/collider.h"

namespace engine {

class CapsuleCollider final : public Collider {
  public:
    /// Metres, before scale (the larger of the two cross axes' scale applies).
    float radius() const { return radius_; }
    void SetRadius(float radius);
    /// Full height including both caps, metres before scale; below 2 × radius it is a sphere.
    float height() const { return height_; }
    void SetHeight(float height);
    /// The object axis the capsule lies along: 0 X, 1 Y, 2 Z. Other values are logged and ignored.
    int direction() const { return direction_; }
    void SetDirection(int axis);

  protected:
    detail::ShapeDesc Describe() const override;

  private:
    float radius_ = 0.5f;
    float height_ = 2.0f;
    int direction_ = 1;
};

}  // namespace engine
