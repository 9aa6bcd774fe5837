// A triangle-mesh collision surface for scenery that boxes do not fit: terrain
// pieces, ramps, rocks. It is always static (or moved by code); on a moving
// body it follows the body's transform but does not push anything.
#pragma once

#include <concepts>
#include <cstdint>
#include <vector>

#include "engine/physics/collider.h"

namespace engine {

/// A render mesh, or anything else with positions and three 32-bit indices per triangle.
template <typename M>
concept TriangleMeshData = requires(const M& m) {
    { m.positions } -> std::convertible_to<std::vector<Vector3>>;
    { m.indices } -> std::convertible_to<std::vector<uint32_t>>;
};

class MeshCollider final : public Collider {
  public:
    /// Positions in the object's own space (scaled by the object) and three
    /// indices per triangle. Triangles with an index out of range are logged
    /// and dropped; a trailing partial triangle is logged and dropped.
    void SetMesh(std::vector<Vector3> vertices, std::vector<int> indices);
    /// The positions and triangles of a render mesh (copied; later changes to it are not seen).
    /// A template, so that physics needs none of the renderer's headers.
    template <TriangleMeshData M>
    void SetMesh(const M& mesh) {
        SetMesh(mesh.positions, SignedIndices(mesh.indices));
    }
    const std::vector<Vector3>& vertices() const { return vertices_; }
    const std::vector<int>& indices() const { return indices_; }
    int triangleCount() const { return static_cast<int>(indices_.size() / 3); }

  protected:
    detail::ShapeDesc Describe() const override;

  private:
    /// The indices as ints; one too large for an int can only be out of range and becomes -1.
    static std::vector<int> SignedIndices(const std::vector<uint32_t>& indices);

    std::vector<Vector3> vertices_;
    std::vector<int> indices_;
};

}  // namespace engine
