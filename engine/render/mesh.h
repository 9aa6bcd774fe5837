// Triangle geometry made in code (level blocks, props, enemies, the gun
// models): per-vertex positions, normals, colours and texture coordinates,
// with an index list. Built once, then shared read-only between renderers as
// a MeshHandle.
//
// Winding: a triangle (a, b, c) faces the side of cross(b - a, c - a); seen
// from that side its corners run clockwise on the screen. Floors face +Y.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/bounds.h"
#include "engine/core/math.h"

namespace engine {

class Mesh {
  public:
    std::string name;
    std::vector<Vector3> positions;
    std::vector<Vector3> normals;   ///< empty, or one unit normal per position
    std::vector<Color> colors;      ///< empty, or one colour per position
    std::vector<Vector2> uv;        ///< empty, or one texture coordinate per position
    std::vector<uint32_t> indices;  ///< three per triangle
    /// Local-space box around every position; kept up to date by RecalculateBounds.
    Bounds bounds;
    /// Bumped by MarkModified, so a renderer knows to upload the mesh again.
    uint32_t version = 1;

    size_t vertexCount() const { return positions.size(); }
    size_t triangleCount() const { return indices.size() / 3; }

    void RecalculateBounds();
    /// Smooth normals: each vertex gets the area-weighted sum of its triangles' normals.
    void RecalculateNormals();
    /// Call after changing the arrays in place: recomputes bounds and bumps version.
    void MarkModified();
    /// Sets every vertex colour.
    void SetColor(const Color& color);
    /// True when the arrays agree in length and every index is in range; else
    /// false with the reason in `why` (when given).
    bool IsValid(std::string* why = nullptr) const;
};

/// A finished mesh, shared read-only by every renderer that draws it.
using MeshHandle = std::shared_ptr<const Mesh>;

/// Wraps a finished mesh for sharing.
inline MeshHandle ShareMesh(Mesh mesh) {
    return std::make_shared<const Mesh>(std::move(mesh));
}

}  // namespace engine
