// The character controller's walk: out of overlaps, up by the step height,
// collide-and-slide sideways, then down again onto the ground, all with convex
// sweeps of the capsule through the physics world.
#include "engine/physics/character_controller.h"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/physics/physics_system.h"

namespace engine {

namespace {
constexpr int kSlideIterations = 4;
constexpr float kTiny = 1e-5f;
const Vector3 kUp{0, 1, 0};
}  // namespace

void CharacterController::SetRadius(float radius) {
    radius_ = std::fabs(radius);
    ShapeChanged();
}

void CharacterController::SetHeight(float height) {
    height_ = std::fabs(height);
    ShapeChanged();
}

void CharacterController::SetStepOffset(float metres) {
    stepOffset_ = std::max(metres, 0.0f);
}

void CharacterController::SetSlopeLimit(float degrees) {
    slopeLimit_ = math::Clamp(degrees, 0.0f, 90.0f);
}

void CharacterController::SetSkinWidth(float metres) {
    skinWidth_ = std::max(metres, 0.001f);
}

detail::ShapeDesc CharacterController::Describe() const {
    detail::ShapeDesc d;
    d.kind = detail::ShapeDesc::Kind::Controller;
    d.radius = radius_;
    d.height = height_;
    return d;
}

bool CharacterController::SweepTo(Vector3& pos, const Vector3& delta, Vector3& normal, Vector3* point) {
    const float length = glm::length(delta);
    if (length < kTiny) return false;
    PhysicsSystem::SweepHit hit;
    if (!system_->SweepController(*this, pos, pos + delta, hit)) {
        pos += delta;
        return false;
    }
    const Vector3 dir = delta / length;
    // Stop short so that the gap along the surface's normal is about the skin width.
    const float along = std::max(-glm::dot(dir, hit.normal), 0.2f);
    const float advance = std::max(length * hit.fraction - skinWidth_ / along, 0.0f);
    pos += dir * advance;
    normal = hit.normal;
    if (point) *point = hit.point;
    return true;
}

float CharacterController::HalfHeight() const {
    const Vector3 s = glm::abs(transform().lossyScale());
    const float r = radius_ * std::max(s.x, s.z);
    return std::max(height_ * s.y, 2 * r) * 0.5f;
}

bool CharacterController::WalkableEdge(const Vector3& point, const Vector3& axis, float cosLimit,
                                       float maxHeight) {
    if (point.y > maxHeight) return false;
    Vector3 out{point.x - axis.x, 0, point.z - axis.z};
    out = math::Normalized(out);
    if (out == math::kZero) return false;
    // Just past the contact, away from the axis: a step's top, or more of a steep slope.
    const float reach = 0.05f;
    const Vector3 origin = point + out * 0.02f + kUp * reach;
    PhysicsSystem::SweepHit hit;
    if (!system_->ControllerRay(*this, origin, -kUp, 2 * reach, hit)) return false;
    return hit.normal.y >= cosLimit && std::fabs(hit.point.y - point.y) < reach;
}

void CharacterController::Slide(Vector3& pos, Vector3 motion, Attempt& a, float cosLimit) {
    const Vector3 intent = math::Normalized(motion);
    for (int i = 0; i < kSlideIterations; ++i) {
        if (glm::length(motion) < kTiny) return;
        const Vector3 before = pos;
        Vector3 n;
        if (!SweepTo(pos, motion, n)) return;
        const Vector3 rest = motion - (pos - before);
        if (n.y >= cosLimit) {
            a.flags = a.flags | CollisionFlags::Below;
        } else {
            a.flags = a.flags | (n.y < -0.1f ? CollisionFlags::Above : CollisionFlags::Sides);
            // A wall or a slope too steep to walk: slide along it without climbing.
            if (n.y > -0.1f) {
                n.y = 0;
                n = math::Normalized(n);
                if (n == math::kZero) return;
            }
        }
        motion = rest - glm::dot(rest, n) * n;
        // Never slide back against the way the character wants to go.
        if (glm::dot(motion, intent) <= 0) return;
    }
}

CharacterController::Attempt CharacterController::Walk(const Vector3& start, const Vector3& motion,
                                                       float stepUp) {
    Attempt a;
    Vector3 pos = start;
    const float cosLimit = std::cos(slopeLimit_ * math::kDeg2Rad) - 1e-4f;
    const Vector3 horizontal{motion.x, 0, motion.z};

    // Up: the step height (plus the skin, so an edge exactly stepOffset high clears) and any rise.
    const float rise = std::max(motion.y, 0.0f);
    const float lift = stepUp > 0 ? stepUp + skinWidth_ : 0.0f;
    Vector3 n;
    const Vector3 low = pos;
    if (SweepTo(pos, kUp * (lift + rise), n)) a.flags = a.flags | CollisionFlags::Above;
    const float raised = pos.y - low.y;
    const float stepPart = std::min(raised, lift);

    // Sideways.
    Slide(pos, horizontal, a, cosLimit);

    // Down: take back the step and any fall, and look a little further for ground to stand on.
    const float drop = stepPart + std::max(-motion.y, 0.0f);
    const float probe = std::max(isGrounded_ && motion.y <= 0 ? stepOffset_ : 0.0f, 2 * skinWidth_);
    const Vector3 top = pos;
    Vector3 probed = pos, contact;
    if (SweepTo(probed, -kUp * (drop + probe), n, &contact)) {
        const float fallen = top.y - probed.y;
        // An edge counts as ground only within a step of where the feet started, or the
        // round foot would creep up any edge a little each frame.
        const float maxEdge = start.y - HalfHeight() + stepOffset_ + skinWidth_ + 0.01f;
        if (n.y >= cosLimit || WalkableEdge(contact, probed, cosLimit, maxEdge)) {
            pos = probed;
            a.grounded = true;
            a.flags = a.flags | CollisionFlags::Below;
        } else {
            a.landedSteep = stepPart > 0 && fallen < drop + 1e-4f;
            // Down a slope too steep to stand on: slide along it for the rest of the fall.
            pos = fallen < drop ? probed : top - kUp * drop;
            a.flags = a.flags | CollisionFlags::Sides;
            if (fallen < drop) {
                Vector3 rest = -kUp * (drop - fallen);
                rest -= glm::dot(rest, n) * n;
                Slide(pos, rest, a, cosLimit);
            }
        }
    } else {
        pos = top - kUp * drop;
    }
    a.position = pos;
    return a;
}

CollisionFlags CharacterController::Move(const Vector3& motion) {
    if (!isInWorld() || !system_) {
        Log::Error("PHYSICS: Move on the controller of '{}', which is not enabled in an active object",
                   name());
        return CollisionFlags::None;
    }
    system_->SyncForQuery();
    Transform& t = transform();
    const Vector3 start = t.TransformPoint(center());
    Vector3 from = start + system_->ControllerDepenetration(*this, start);

    const bool walking = motion.x * motion.x + motion.z * motion.z > kTiny * kTiny;
    const float stepUp = isGrounded_ && walking ? stepOffset_ : 0.0f;
    Attempt a = Walk(from, motion, stepUp);
    if (stepUp > 0) {
        // A step must not land on a slope too steep to stand on, nor rise more than
        // the step and a walkable slope allow: the capsule's round foot would
        // otherwise ride up edges well above stepOffset. Then walk without it.
        const float run = std::sqrt(motion.x * motion.x + motion.z * motion.z);
        const float slope = std::tan(std::min(slopeLimit_, 89.0f) * math::kDeg2Rad);
        const float maxRise = stepUp + skinWidth_ + run * slope + std::max(motion.y, 0.0f) + 1e-3f;
        if (a.landedSteep || a.position.y - from.y > maxRise) a = Walk(from, motion, 0.0f);
    }

    const Vector3 delta = a.position - start;
    t.SetPosition(t.position() + delta);
    system_->PlaceController(*this);
    isGrounded_ = a.grounded;
    flags_ = a.flags;
    velocity_ = Time::deltaTime > 0 ? delta / Time::deltaTime : Vector3{0, 0, 0};
    return flags_;
}

bool CharacterController::SimpleMove(const Vector3& speed) {
    const float dt = Time::deltaTime;
    const float g = system_ ? system_->gravity().y : -9.81f;
    if (isGrounded_ && verticalSpeed_ < 0) verticalSpeed_ = 0;
    verticalSpeed_ += g * dt;
    Move(Vector3{speed.x * dt, verticalSpeed_ * dt, speed.z * dt});
    if (isGrounded_ || (HasFlag(flags_, CollisionFlags::Above) && verticalSpeed_ > 0)) verticalSpeed_ = 0;
    return isGrounded_;
}

}  // namespace engine
