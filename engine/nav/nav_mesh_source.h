// The level geometry a navigation mesh is baked from: a world-space triangle
// soup with a walkable flag per triangle. Scene builders fill it from their
// level tables (ground, buildings, crates), or gather it from the static
// colliders of the loaded scene; the bake itself never touches engine objects.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/core/math.h"

namespace engine {

/// What a triangle is for the bake. Not-walkable triangles still block (walls,
/// water surfaces, lava): agents neither stand on them nor pass through them.
enum class NavArea : std::uint8_t { NotWalkable = 0, Walkable = 1 };

/// Triangles in world metres. Winding: each triangle runs clockwise seen from
/// the side it faces, as front faces do in our left-handed world, so that
/// cross(v1 - v0, v2 - v0) points out of the face (up, for a floor). Walkable
/// triangles that face down (reversed winding) bake as unwalkable.
class NavMeshSource {
  public:
    std::vector<float> vertices;  ///< x, y, z per vertex
    std::vector<int> indices;     ///< three vertex indices per triangle
    std::vector<NavArea> areas;   ///< one per triangle; empty means all walkable

    /// Appends `triangleCount` triangles whose indices count from the first of
    /// the `vertexCount` vertices given here (xyz each).
    void AddTriangles(const float* xyz, size_t vertexCount, const int* tris, size_t triangleCount,
                      NavArea area = NavArea::Walkable);
    void AddTriangles(const std::vector<float>& xyz, const std::vector<int>& tris,
                      NavArea area = NavArea::Walkable);
    /// A closed box of `size` (full extents) centred on `center`, turned by `rotation`.
    void AddBox(const Vector3& center, const Vector3& size, const Quaternion& rotation = math::kIdentity,
                NavArea area = NavArea::Walkable);
    /// A flat rectangle facing up at height `center.y`, `sizeX` by `sizeZ` metres.
    void AddFloor(const Vector3& center, float sizeX, float sizeZ, NavArea area = NavArea::Walkable);

    size_t vertexCount() const { return vertices.size() / 3; }
    size_t triangleCount() const { return indices.size() / 3; }
    bool empty() const { return indices.empty(); }
    void Clear();

    /// Gathers the triangles of every static collider whose object's layer is in
    /// `layerMask`, through the physics system of the running engine. Main thread
    /// only; the result can then be baked on any thread. Empty (and logged) when
    /// there is no physics system.
    static NavMeshSource FromScene(unsigned layerMask = ~0u);

  private:
    void AppendArea(size_t triangles, NavArea area);
};

}  // namespace engine
