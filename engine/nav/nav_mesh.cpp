// The navigation facade: forwards to the running engine's NavSystem (added
// the first time it is needed).
#include "engine/nav/nav_mesh.h"

#include "engine/core/engine.h"
#include "engine/nav/nav_system.h"

namespace engine {
namespace {
NavSystem& System() {
    return Engine::Get().GetOrAddSystem<NavSystem>();
}
}  // namespace

void NavMesh::SetActive(std::shared_ptr<NavMeshData> data) {
    System().SetActive(std::move(data));
}

std::shared_ptr<NavMeshData> NavMesh::GetActive() {
    return System().active();
}

bool NavMesh::SamplePosition(const Vector3& point, float maxDistance, NavMeshHit* hit) {
    return System().SamplePosition(point, maxDistance, hit);
}

bool NavMesh::CalculatePath(const Vector3& from, const Vector3& to, NavMeshPath* path) {
    return System().CalculatePath(from, to, path);
}

bool NavMesh::Raycast(const Vector3& from, const Vector3& to, NavMeshHit* hit) {
    return System().Raycast(from, to, hit);
}

}  // namespace engine
