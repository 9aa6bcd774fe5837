// A triangle-mesh collision surface for scenery that boxes do not fit: terrain
// pieces, ramps, rocks. It is always static (or moved by code); on a moving
// body it follows the body's transform but does not push anything.
#pragma once

#include <vector>

#include "engine/physics/collider.h"

namespace engine {

class Mesh;

class MeshCollider final : public Collider {
  public:
    /// Positions in the object's own space (scaled by the object) and three
    /// indices per triangle. Triangles with an index out of range are logged
    /// and dropped; a trailing partial triangle is logged and dropped.
    void SetMesh(std::vector<Vector3> vertices, std::vector<int> indices);
    /// The positions and triangles of a render mesh (copied; later changes to it are not seen).
    void SetMesh(const Mesh& mesh);
    const std::vector<Vector3>& vertices() const { return vertices_; }
    const std::vector<int>& indices() const { return indices_; }
    int triangleCount() const { return static_cast<int>(indices_.size() / 3); }

  protected:
    detail::ShapeDesc Describe() const override;

  private:
    std::vector<Vector3> vertices_;
    std::vector<int> indices_;
};

}  // namespace engine
