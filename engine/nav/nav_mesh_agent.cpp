// A walker on the navigation mesh: joins and leaves the navigation system
// with its enabled state; everything else is the system's work.
#include "engine/nav/nav_mesh_agent.h"

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/transform.h"
#include "engine/nav/nav_system.h"

namespace engine {

void NavMeshAgent::OnEnable() {
    system_ = &Engine::Get().GetOrAddSystem<NavSystem>();
    system_->Register(*this);
}

// Unregister comes first, while the agent's state is still intact. Clearing the two flags
// afterwards means an agent that is enabled again starts with no destination.
void NavMeshAgent::OnDisable() {
    if (system_) system_->Unregister(*this);
    wantsPath_ = false;
    targetDirty_ = false;
    velocity_ = Vector3{0, 0, 0};
}

bool NavMeshAgent::SetDestination(const Vector3& target) {
    // OnDisable leaves system_ set, so the pointer alone does not show that the agent is enabled;
    // slot_ is tested with it, here and in the methods below.
    if (slot_ < 0 || !system_) {
        Log::Warning("NAV: agent '{}' is disabled; it cannot be given a destination", name());
        return false;
    }
    return system_->SetDestination(*this, target);
}

Vector3 NavMeshAgent::destination() const {
    // destination_ keeps its old value after ResetPath or OnDisable, so wantsPath_ decides whether
    // it still counts.
    return wantsPath_ ? destination_ : transform().position();
}

float NavMeshAgent::remainingDistance() const {
    return slot_ >= 0 && system_ ? system_->RemainingDistance(*this) : 0.0f;
}

bool NavMeshAgent::hasPath() const {
    return slot_ >= 0 && system_ && system_->HasPath(*this);
}

bool NavMeshAgent::pathPending() const {
    return slot_ >= 0 && system_ && system_->PathPending(*this);
}

bool NavMeshAgent::Warp(const Vector3& position) {
    if (slot_ < 0 || !system_) {
        // Moving the transform is enough here, as enabling the agent later places it where its
        // object then stands.
        transform().SetPosition(position);
        return false;
    }
    return system_->Warp(*this, position);
}

void NavMeshAgent::ResetPath() {
    if (slot_ >= 0 && system_) system_->ResetPath(*this);
    wantsPath_ = false;
    targetDirty_ = false;
}

}  // namespace engine
