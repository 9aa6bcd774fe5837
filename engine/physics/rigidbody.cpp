// Rigid bodies: settings kept on the component, motion read from and written to
// the physics world while the body is in it.
#include "engine/physics/rigidbody.h"

#include <cmath>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/physics/physics_system.h"

namespace engine {

// Keeps a body's settings and motion in step between this component and the physics world.
// Settings are stored in fields first and then announced through BodySettingsChanged, while motion
// is read from and written to the world itself. The switch is record_: when it is null, velocities
// come from the fields and the pose from the transform. Nothing here assigns record_; that is left
// to PhysicsSystem, a friend, around AddBody and RemoveBody. system_ is set in OnEnable and stays
// set after OnDisable.
Rigidbody::~Rigidbody() {
    if (record_ && system_) system_->RemoveBody(*this);
}

void Rigidbody::OnEnable() {
    system_ = &Engine::Get().GetOrAddSystem<PhysicsSystem>();
    system_->AddBody(*this);
}

void Rigidbody::OnDisable() {
    // system_ is still null if the object was never enabled.
    if (system_) system_->RemoveBody(*this);
}

void Rigidbody::SetMass(float kg) {
    // Written as !(kg > 0) so that NaN is refused too; kg <= 0 would let it through. AddForce
    // divides by mass_, so it must stay finite and above zero.
    if (!(kg > 0) || !std::isfinite(kg)) {
        Log::Error("PHYSICS: mass {} of '{}' is not above zero; kept {}", kg, name(), mass_);
        return;
    }
    mass_ = kg;
    if (record_) system_->BodySettingsChanged(*this);
}

void Rigidbody::SetUseGravity(bool on) {
    useGravity_ = on;
    if (record_) system_->BodySettingsChanged(*this);
}

void Rigidbody::SetIsKinematic(bool on) {
    // Setting the same value again returns here, so the world is not told of a change that did not
    // happen.
    if (isKinematic_ == on) return;
    isKinematic_ = on;
    if (record_) system_->BodySettingsChanged(*this);
}

void Rigidbody::SetDrag(float drag) {
    // NaN fails the comparison as well, so it is stored as 0, just like a negative value.
    drag_ = drag > 0 ? drag : 0;
    if (record_) system_->BodySettingsChanged(*this);
}

void Rigidbody::SetAngularDrag(float drag) {
    angularDrag_ = drag > 0 ? drag : 0;
    if (record_) system_->BodySettingsChanged(*this);
}

void Rigidbody::SetConstraints(RigidbodyConstraints constraints) {
    constraints_ = constraints;
    if (record_) system_->BodySettingsChanged(*this);
}

void Rigidbody::SetCollisionDetectionMode(CollisionDetectionMode mode) {
    detection_ = mode;
    if (record_) system_->BodySettingsChanged(*this);
}

Vector3 Rigidbody::velocity() const {
    return record_ ? system_->BodyVelocity(*this) : velocity_;
}

void Rigidbody::SetVelocity(const Vector3& v) {
    // Writes go to the same place velocity() reads from, so a value set outside the world can be
    // read back at once.
    if (record_)
        system_->SetBodyVelocity(*this, v);
    else
        velocity_ = v;
}

Vector3 Rigidbody::angularVelocity() const {
    return record_ ? system_->BodyAngularVelocity(*this) : angularVelocity_;
}

void Rigidbody::SetAngularVelocity(const Vector3& w) {
    if (record_)
        system_->SetBodyAngularVelocity(*this, w);
    else
        angularVelocity_ = w;
}

Vector3 Rigidbody::position() const {
    if (!record_) return transform().position();
    Vector3 p;
    Quaternion q;
    // BodyPose fills both parts at once; the rotation is dropped here, as the position is in
    // rotation().
    system_->BodyPose(*this, p, q);
    return p;
}

Quaternion Rigidbody::rotation() const {
    if (!record_) return transform().rotation();
    Vector3 p;
    Quaternion q;
    system_->BodyPose(*this, p, q);
    return q;
}

Vector3 Rigidbody::centerOfMass() const {
    // Outside the world the centre is taken as the origin, which makes worldCenterOfMass() equal
    // position().
    return record_ ? system_->BodyCenterOfMass(*this) : Vector3{0, 0, 0};
}

Vector3 Rigidbody::worldCenterOfMass() const {
    return position() + rotation() * centerOfMass();
}

Vector3 Rigidbody::GetPointVelocity(const Vector3& worldPoint) const {
    return velocity() + glm::cross(angularVelocity(), worldPoint - worldCenterOfMass());
}

void Rigidbody::AddForce(const Vector3& force, ForceMode mode) {
    if (record_) {
        system_->ApplyForce(*this, force, mode);
        return;
    }
    // Not in the world: only the instant modes have something to change.
    if (isKinematic_) return;
    // An impulse of 10 on a mass of 2 adds 5 m/s. Force and Acceleration act over a step, and
    // outside the world there is none, so they leave velocity_ alone.
    if (mode == ForceMode::Impulse) velocity_ += force / mass_;
    if (mode == ForceMode::VelocityChange) velocity_ += force;
}

void Rigidbody::AddTorque(const Vector3& torque, ForceMode mode) {
    if (record_) system_->ApplyTorque(*this, torque, mode);
}

void Rigidbody::AddForceAtPosition(const Vector3& force, const Vector3& worldPoint, ForceMode mode) {
    // Outside the world the point is ignored and only the straight push remains, so no spin is
    // stored.
    if (record_)
        system_->ApplyForceAtPosition(*this, force, worldPoint, mode);
    else
        AddForce(force, mode);
}

void Rigidbody::AddExplosionForce(float explosionForce, const Vector3& explosionPosition,
                                  float explosionRadius, float upwardsModifier, ForceMode mode) {
    const Vector3 com = worldCenterOfMass();
    const float distance = glm::length(com - explosionPosition);
    float scale = 1.0f;
    if (explosionRadius > 0) {
        // Leaving here keeps the scale above zero; past the radius it would turn negative and pull
        // the body in.
        if (distance >= explosionRadius) return;
        // With a radius of 10 and a distance of 4 the scale is 0.6, so a force of 500 pushes with
        // 300.
        scale = 1.0f - distance / explosionRadius;
    }
    // Only the direction uses the lowered centre; the falloff above uses the real one. For a body
    // 4 m to the side at blast height, a modifier of 3 gives the direction (0.8, 0.6) sideways and
    // up, with the distance still 4.
    const Vector3 apparent = explosionPosition - Vector3{0, upwardsModifier, 0};
    Vector3 direction = math::Normalized(com - apparent);
    if (direction == math::kZero) direction = math::kUp;
    AddForce(direction * (explosionForce * scale), mode);
}

void Rigidbody::MovePosition(const Vector3& position) {
    // The null pointer stands for the part of the pose this call does not give; MoveRotation
    // passes the opposite pair.
    if (record_)
        system_->MoveBody(*this, &position, nullptr);
    else
        transform().SetPosition(position);
}

void Rigidbody::MoveRotation(const Quaternion& rotation) {
    if (record_)
        system_->MoveBody(*this, nullptr, &rotation);
    else
        transform().SetRotation(rotation);
}

bool Rigidbody::IsSleeping() const {
    return record_ && system_->BodySleeping(*this);
}

void Rigidbody::WakeUp() {
    if (record_) system_->SetBodySleeping(*this, false);
}

void Rigidbody::Sleep() {
    if (record_) system_->SetBodySleeping(*this, true);
}

}  // namespace engine
