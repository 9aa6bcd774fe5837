// Procedural meshes for the game's low-poly look: boxes, spheres, cylinders,
// capsules, cones, subdivided planes and height fields, a flat-shading pass
// (one normal per face) and the merge that turns a level's many static
// blocks into one mesh. Every shape is centred on the origin, its axis along +Y.
#pragma once

#include <functional>
#include <optional>
#include <span>

#include "engine/core/math.h"
#include "engine/render/mesh.h"

namespace engine {

/// One piece of a merge: a mesh placed by a matrix, optionally recoloured.
struct MeshPart {
    const Mesh* mesh = nullptr;  ///< read during Merge only
    Matrix4x4 transform{1.0f};
    std::optional<Color> color;  ///< replaces the piece's vertex colours when set
};

class MeshBuilder {
  public:
    /// 24 vertices (4 per face, so the faces are flat), 36 indices.
    static Mesh Box(const Vector3& size = {1, 1, 1}, const Color& color = Color::White());
    /// Latitude/longitude sphere: (latitude + 1) × (longitude + 1) vertices,
    /// 6 × longitude × (latitude − 1) indices. At least 3 around and 2 from pole to pole.
    static Mesh Sphere(float radius = 0.5f, int longitude = 24, int latitude = 16,
                       const Color& color = Color::White());
    /// Open tube plus two caps: 4 × segments + 4 vertices, 12 × segments indices.
    static Mesh Cylinder(float radius = 0.5f, float height = 2.0f, int segments = 24,
                         const Color& color = Color::White());
    /// `height` is the full length, caps included (at least 2 × radius); `rings`
    /// rows per half-sphere. 2 × (rings + 1) × (segments + 1) vertices and
    /// 12 × segments × rings indices (6 × segments fewer with no straight part).
    static Mesh Capsule(float radius = 0.5f, float height = 2.0f, int segments = 24, int rings = 6,
                        const Color& color = Color::White());
    /// Base at y = −height/2, tip at +height/2: 3 × segments + 2 vertices, 6 × segments indices.
    static Mesh Cone(float radius = 0.5f, float height = 1.0f, int segments = 24,
                     const Color& color = Color::White());
    /// A flat grid in X and Z facing +Y: (divisionsX + 1) × (divisionsZ + 1) vertices.
    static Mesh Plane(float width = 10.0f, float depth = 10.0f, int divisionsX = 1, int divisionsZ = 1,
                      const Color& color = Color::White());
    /// A grid like Plane whose vertex heights are `height(x, z)` (local metres).
    static Mesh HeightField(const std::function<float(float x, float z)>& height, float width, float depth,
                            int divisionsX, int divisionsZ, const Color& color = Color::White());
    /// A grid of `columns` × `rows` samples `cellSize` apart, heights row by row
    /// (rows along Z). A size mismatch is logged and gives an empty mesh.
    static Mesh HeightField(std::span<const float> heights, int columns, int rows, float cellSize,
                            const Color& color = Color::White());

    /// Flat shading: every triangle gets its own three vertices with the face's
    /// normal (vertex count = index count). Colours and uvs are carried over.
    static Mesh Flatten(const Mesh& mesh);
    /// One mesh from many placed pieces (normals turned with the pieces; a
    /// mirroring matrix flips the winding so faces still point outwards).
    static Mesh Merge(std::span<const MeshPart> parts);
};

}  // namespace engine
