// Colliders joining and leaving the physics world with their enabled state.
#include "engine/physics/collider.h"

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/physics/physics_system.h"

namespace engine {

Collider::~Collider() {
    // Destruction always runs OnDisable first; this only matters for a collider
    // torn down with its engine outside the usual order.
    if (record_ && system_) system_->RemoveCollider(*this);
}

void Collider::OnEnable() {
    system_ = &Engine::Get().GetOrAddSystem<PhysicsSystem>();
    system_->AddCollider(*this);
}

void Collider::OnDisable() {
    if (system_) system_->RemoveCollider(*this);
}

void Collider::SetIsTrigger(bool trigger) {
    if (isTrigger_ == trigger) return;
    isTrigger_ = trigger;
    ShapeChanged();
}

void Collider::SetCenter(const Vector3& center) {
    if (center_ == center) return;
    center_ = center;
    ShapeChanged();
}

void Collider::ShapeChanged() {
    if (record_ && system_) system_->ColliderChanged(*this);
}

Bounds Collider::bounds() const {
    if (!record_ || !system_) return Bounds(transform().position(), Vector3{0, 0, 0});
    return system_->ColliderBounds(*this);
}

Rigidbody* Collider::attachedRigidbody() const {
    return record_ && system_ ? system_->AttachedBody(*this) : nullptr;
}

int Collider::layer() const {
    return gameObject().layer();
}

}  // namespace engine
