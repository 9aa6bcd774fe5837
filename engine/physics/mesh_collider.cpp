// Mesh colliders: a checked copy of the triangles, handed to the physics world.
#include "engine/physics/mesh_collider.h"

#include <limits>

#include "engine/core/log.h"

namespace engine {

// Copies a triangle mesh into the collider, keeping only whole triangles whose indices all lie
// inside the vertex list. The overload for a render mesh converts its unsigned indices and hands
// them to the same check.
void MeshCollider::SetMesh(std::vector<Vector3> vertices, std::vector<int> indices) {
    const int count = static_cast<int>(vertices.size());
    if (indices.size() % 3 != 0)
        Log::Error("PHYSICS: mesh of '{}' has {} indices, not a multiple of 3; the last {} dropped", name(),
                   indices.size(), indices.size() % 3);
    std::vector<int> kept;
    kept.reserve(indices.size());
    size_t dropped = 0;
    // The bound t + 2 leaves out an incomplete last triangle: with 8 indices, t takes 0 and 3 and
    // the last two are skipped.
    for (size_t t = 0; t + 2 < indices.size(); t += 3) {
        const int a = indices[t], b = indices[t + 1], c = indices[t + 2];
        if (a < 0 || b < 0 || c < 0 || a >= count || b >= count || c >= count) {
            ++dropped;
            continue;
        }
        kept.insert(kept.end(), {a, b, c});
    }
    if (dropped > 0)
        Log::Error("PHYSICS: mesh of '{}' has {} triangles with an index outside 0..{}; dropped", name(),
                   dropped, count - 1);
    // Vertices are kept whole, even unused ones, so the surviving indices need no renumbering.
    vertices_ = std::move(vertices);
    indices_ = std::move(kept);
    ShapeChanged();
}

std::vector<int> MeshCollider::SignedIndices(const std::vector<uint32_t>& indices) {
    std::vector<int> out;
    out.reserve(indices.size());
    // An index too large for an int can only be out of range; -1 is dropped as such.
    for (uint32_t i : indices)
        out.push_back(i > static_cast<uint32_t>(std::numeric_limits<int>::max()) ? -1 : static_cast<int>(i));
    return out;
}

detail::ShapeDesc MeshCollider::Describe() const {
    detail::ShapeDesc d;
    d.kind = detail::ShapeDesc::Kind::Mesh;
    // These point at the collider's own vectors, so the description must not outlive it, and a
    // later SetMesh changes what they show.
    d.vertices = &vertices_;
    d.indices = &indices_;
    return d;
}

}  // namespace engine
