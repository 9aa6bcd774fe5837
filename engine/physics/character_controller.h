// A walking body for the player and other characters that are moved by code,
// not by forces: an upright capsule that Move() carries through the level with
// collide-and-slide, climbing edges up to stepOffset and slopes up to
// slopeLimit. It is a collider too: rays hit it, triggers see it, and bodies
// that hit it report a collision.
#pragma once

#include "engine/physics/collider.h"

namespace engine {

/// What the last Move touched (bits).
enum class CollisionFlags : unsigned { None = 0, Sides = 1, Above = 2, Below = 4 };
constexpr CollisionFlags operator|(CollisionFlags a, CollisionFlags b) {
    return static_cast<CollisionFlags>(static_cast<unsigned>(a) | static_cast<unsigned>(b));
}
constexpr bool HasFlag(CollisionFlags set, CollisionFlags flag) {
    return (static_cast<unsigned>(set) & static_cast<unsigned>(flag)) != 0;
}

class CharacterController final : public Collider {
  public:
    /// Metres before scale (the larger of the X and Z scale applies).
    float radius() const { return radius_; }
    void SetRadius(float radius);
    /// Full height including the caps, metres before the Y scale.
    float height() const { return height_; }
    void SetHeight(float height);
    /// The highest edge (m) the controller walks up onto without jumping.
    float stepOffset() const { return stepOffset_; }
    void SetStepOffset(float metres);
    /// The steepest slope, in degrees from level, the controller walks up; steeper is a wall.
    float slopeLimit() const { return slopeLimit_; }
    void SetSlopeLimit(float degrees);
    /// The gap (m) kept between the capsule and what it touches.
    float skinWidth() const { return skinWidth_; }
    void SetSkinWidth(float metres);

    /// Moves by `motion` (metres, world space) as far as the level allows,
    /// sliding along what it meets. Logged and ignored while the controller is
    /// not in the world.
    CollisionFlags Move(const Vector3& motion);
    /// Walks at `speed` (m/s; its y is ignored) for this frame's delta time,
    /// with gravity pulling down. True when grounded afterwards.
    bool SimpleMove(const Vector3& speed);

    /// Standing on walkable ground at the end of the last Move.
    bool isGrounded() const { return isGrounded_; }
    CollisionFlags collisionFlags() const { return flags_; }
    /// The last Move's displacement over the frame's delta time (m/s).
    Vector3 velocity() const { return velocity_; }

  protected:
    detail::ShapeDesc Describe() const override;

  private:
    struct Attempt {
        Vector3 position{0, 0, 0};
        CollisionFlags flags = CollisionFlags::None;
        bool grounded = false;
        bool landedSteep = false;
    };
    Attempt Walk(const Vector3& start, const Vector3& motion, float stepUp);
    /// Sweeps from `pos` by `delta`; moves `pos` to just short of what it hits.
    /// Returns true on a hit, with its normal.
    bool SweepTo(Vector3& pos, const Vector3& delta, Vector3& normal, Vector3* point = nullptr);
    /// Whether the ground just past a contact at `point` (seen from the capsule axis
    /// at `axis`) is walkable: a step's edge is, though the foot meets it at a slant.
    /// Only edges no higher than `maxHeight` (world y) count.
    bool WalkableEdge(const Vector3& point, const Vector3& axis, float cosLimit, float maxHeight);
    /// Half the capsule's full height after scale (m).
    float HalfHeight() const;
    void Slide(Vector3& pos, Vector3 motion, Attempt& a, float cosLimit);

    float radius_ = 0.5f;
    float height_ = 2.0f;
    float stepOffset_ = 0.3f;
    float slopeLimit_ = 45.0f;
    float skinWidth_ = 0.02f;
    bool isGrounded_ = false;
    CollisionFlags flags_ = CollisionFlags::None;
    Vector3 velocity_{0, 0, 0};
    float verticalSpeed_ = 0;  // SimpleMove's fall speed (m/s, negative down)
};

}  // namespace engine
