// The procedural shapes. Winding follows mesh.h: for a triangle (a, b, c) the
// face points along cross(b - a, c - a), outwards for every closed shape.
#include "engine/render/mesh_builder.h"

#include <cmath>

#include "engine/core/log.h"

namespace engine {
namespace {

constexpr float kPi = 3.14159265358979f;

// Raises a count that is too small instead of failing. The shapes divide by these counts, so a
// zero must not get through.
int AtLeast(int value, int minimum, const char* what) {
    if (value >= minimum) return value;
    Log::Error("RENDER: {} needs at least {}, got {}; using {}", what, minimum, value, minimum);
    return minimum;
}

// Flips the sign, so a radius of -2 builds the shape for 2. A negative radius would put each
// vertex opposite its normal and turn the faces inwards.
float NonNegative(float value, const char* what) {
    if (value >= 0) return value;
    Log::Error("RENDER: {} {} is below zero; using {}", what, value, -value);
    return -value;
}

// Grows all four vertex arrays together, which keeps their lengths equal as Mesh::IsValid demands.
void AddVertex(Mesh& m, const Vector3& p, const Vector3& n, const Vector2& uv, const Color& c) {
    m.positions.push_back(p);
    m.normals.push_back(n);
    m.uv.push_back(uv);
    m.colors.push_back(c);
}

void AddTriangle(Mesh& m, uint32_t a, uint32_t b, uint32_t c) {
    m.indices.push_back(a);
    m.indices.push_back(b);
    m.indices.push_back(c);
}

// The index the next vertex will get. Callers read it before adding a block of vertices and offset
// the block's triangles by it.
uint32_t Count(const Mesh& m) {
    return static_cast<uint32_t>(m.positions.size());
}

// Rows of rings from the top pole down, as in a latitude/longitude sphere.
// Each row is (polar angle, y offset); the normals are the sphere's.
void LatLong(Mesh& m, float radius, int longitude, const std::vector<std::pair<float, float>>& rows,
             const Color& color, bool skipFlatBands) {
    const uint32_t base = Count(m);
    const int rowCount = static_cast<int>(rows.size());
    // Texture v runs from 1 at the top pole to 0 at the bottom one. For a sphere of radius 1 the
    // span is 2, so the equator gets (0 + 1) / 2 = 0.5.
    float vTop = rows.front().second + radius, vBottom = rows.back().second - radius;
    // A zero radius can leave no span at all; 1 avoids dividing by zero.
    float vSpan = vTop - vBottom > 0 ? vTop - vBottom : 1.0f;
    for (int i = 0; i < rowCount; ++i) {
        const float phi = rows[static_cast<size_t>(i)].first;
        const float yOffset = rows[static_cast<size_t>(i)].second;
        // The last column repeats the first one's place with u = 1 instead of 0, so the texture
        // does not run backwards across the seam. 8 segments make 9 vertices per row.
        for (int j = 0; j <= longitude; ++j) {
            const float theta = 2.0f * kPi * static_cast<float>(j) / static_cast<float>(longitude);
            Vector3 n{std::sin(phi) * std::cos(theta), std::cos(phi), std::sin(phi) * std::sin(theta)};
            Vector3 p = n * radius + Vector3(0, yOffset, 0);
            Vector2 uv{static_cast<float>(j) / static_cast<float>(longitude), (p.y - vBottom) / vSpan};
            AddVertex(m, p, n, uv, color);
        }
    }
    const uint32_t stride = static_cast<uint32_t>(longitude + 1);
    for (int i = 0; i + 1 < rowCount; ++i) {
        const bool topPole = i == 0;
        const bool bottomPole = i + 2 == rowCount;
        // Both angle and offset must match. The straight side of a capsule joins two rows of equal
        // angle but different offset, so it is still drawn.
        if (skipFlatBands && rows[static_cast<size_t>(i)].first == rows[static_cast<size_t>(i + 1)].first &&
            rows[static_cast<size_t>(i)].second == rows[static_cast<size_t>(i + 1)].second)
            continue;
        for (int j = 0; j < longitude; ++j) {
            // The quad's upper corners are p00 and p01, its lower ones p10 and p11. With 8
            // segments the stride is 9, so i = 1, j = 2 gives base + 11, 12, 20 and 21.
            const uint32_t p00 = base + static_cast<uint32_t>(i) * stride + static_cast<uint32_t>(j);
            const uint32_t p01 = p00 + 1, p10 = p00 + stride, p11 = p10 + 1;
            // At a pole one triangle of the band's quad has no area: leave it out.
            if (!topPole) AddTriangle(m, p00, p01, p10);
            if (!bottomPole) AddTriangle(m, p01, p11, p10);
        }
    }
}

// A disc of `segments` around a centre at height y, facing up or down.
void Cap(Mesh& m, float radius, float y, int segments, bool up, const Color& color) {
    // The cap has its own rim vertices even where a side wall already has some at the same places:
    // they need the vertical normal, which gives the edge a hard crease.
    const uint32_t centre = Count(m);
    const Vector3 n = up ? math::kUp : math::kDown;
    AddVertex(m, {0, y, 0}, n, {0.5f, 0.5f}, color);
    for (int j = 0; j < segments; ++j) {
        float theta = 2.0f * kPi * static_cast<float>(j) / static_cast<float>(segments);
        float c = std::cos(theta), s = std::sin(theta);
        AddVertex(m, {radius * c, y, radius * s}, n, {0.5f + 0.5f * c, 0.5f + 0.5f * s}, color);
    }
    for (int j = 0; j < segments; ++j) {
        uint32_t a = centre + 1 + static_cast<uint32_t>(j);
        // The rim has no repeated seam vertex, so the last segment wraps to the first: with 8
        // segments, j = 7 joins rim vertices 7 and 0.
        uint32_t b = centre + 1 + static_cast<uint32_t>((j + 1) % segments);
        // The angle runs from +X towards +Z, so centre, b, a faces up; the downward cap needs the
        // opposite order.
        if (up)
            AddTriangle(m, centre, b, a);
        else
            AddTriangle(m, centre, a, b);
    }
}

// A grid in X and Z (facing +Y before heights are applied), `width` × `depth`, centred.
Mesh Grid(float width, float depth, int dx, int dz, const Color& color,
          const std::function<float(int i, int k, float x, float z)>& height) {
    Mesh m;
    // One more vertex than cells in each direction. Both division counts must be at least 1, as u
    // and v are divided by them; callers see to that.
    m.positions.reserve(static_cast<size_t>((dx + 1) * (dz + 1)));
    for (int k = 0; k <= dz; ++k)
        for (int i = 0; i <= dx; ++i) {
            float u = static_cast<float>(i) / static_cast<float>(dx);
            float v = static_cast<float>(k) / static_cast<float>(dz);
            float x = -width * 0.5f + width * u, z = -depth * 0.5f + depth * v;
            float y = height ? height(i, k, x, z) : 0.0f;
            AddVertex(m, {x, y, z}, math::kUp, {u, v}, color);
        }
    const uint32_t stride = static_cast<uint32_t>(dx + 1);
    for (int k = 0; k < dz; ++k)
        for (int i = 0; i < dx; ++i) {
            // For dx = 2 the stride is 3, so cell i = 1, k = 0 uses v00 = 1, v10 = 2, v01 = 4 and
            // v11 = 5. Going to +Z before +X makes the triangles face +Y.
            uint32_t v00 = static_cast<uint32_t>(k) * stride + static_cast<uint32_t>(i);
            uint32_t v10 = v00 + 1, v01 = v00 + stride, v11 = v01 + 1;
            AddTriangle(m, v00, v01, v10);
            AddTriangle(m, v10, v01, v11);
        }
    // The straight-up normals set above are right only for a flat grid; with heights they are
    // replaced by smooth ones taken from the triangles.
    if (height) m.RecalculateNormals();
    m.RecalculateBounds();
    return m;
}

}  // namespace

Mesh MeshBuilder::Box(const Vector3& size, const Color& color) {
    Mesh m;
    m.name = "Box";
    // The absolute value keeps a negative size from turning the box inside out.
    const Vector3 h = glm::abs(size) * 0.5f;
    // Each face: its normal and two in-face axes u, v with cross(v, u) = normal,
    // so the corners (−u−v, −u+v, +u−v, +u+v) wind outwards as (0, 1, 2), (2, 1, 3).
    struct Face {
        Vector3 n, u, v;
    };
    const Face faces[6] = {
        {math::kRight, math::kForward, math::kUp}, {math::kLeft, math::kUp, math::kForward},
        {math::kUp, math::kRight, math::kForward}, {math::kDown, math::kForward, math::kRight},
        {math::kForward, math::kUp, math::kRight}, {math::kBack, math::kRight, math::kUp},
    };
    for (const Face& f : faces) {
        // Every face adds four vertices of its own, 24 in all, because a corner shared by three
        // faces could hold only one normal.
        const uint32_t b = Count(m);
        // Multiplying component by component picks the half size along the face's axis: for size
        // (2, 4, 6) the kUp face is centred at y = 2 and the kDown face at y = -2.
        const Vector3 centre = f.n * h;
        const Vector3 du = f.u * h, dv = f.v * h;
        AddVertex(m, centre - du - dv, f.n, {0, 0}, color);
        AddVertex(m, centre - du + dv, f.n, {0, 1}, color);
        AddVertex(m, centre + du - dv, f.n, {1, 0}, color);
        AddVertex(m, centre + du + dv, f.n, {1, 1}, color);
        AddTriangle(m, b, b + 1, b + 2);
        AddTriangle(m, b + 2, b + 1, b + 3);
    }
    m.RecalculateBounds();
    return m;
}

Mesh MeshBuilder::Sphere(float radius, int longitude, int latitude, const Color& color) {
    radius = NonNegative(radius, "sphere radius");
    longitude = AtLeast(longitude, 3, "a sphere's segments around");
    // LatLong leaves out one triangle per quad at each pole. A single band would touch both poles
    // and lose both triangles, so two is the least that draws anything.
    latitude = AtLeast(latitude, 2, "a sphere's segments from pole to pole");
    Mesh m;
    m.name = "Sphere";
    std::vector<std::pair<float, float>> rows;
    // Both poles are included: latitude 4 gives five rows, at 0, 45, 90, 135 and 180 degrees.
    for (int i = 0; i <= latitude; ++i)
        rows.emplace_back(kPi * static_cast<float>(i) / static_cast<float>(latitude), 0.0f);
    LatLong(m, radius, longitude, rows, color, false);
    m.RecalculateBounds();
    return m;
}

Mesh MeshBuilder::Capsule(float radius, float height, int segments, int rings, const Color& color) {
    radius = NonNegative(radius, "capsule radius");
    segments = AtLeast(segments, 3, "a capsule's segments around");
    rings = AtLeast(rings, 1, "a capsule's rings per half");
    // `height` counts the round ends too: height 2 and radius 0.5 leave 0.5 on each side of the
    // middle. A height below twice the radius gives a plain sphere, taller than asked.
    const float straight = std::max(0.0f, height * 0.5f - radius);
    Mesh m;
    m.name = "Capsule";
    std::vector<std::pair<float, float>> rows;
    // The upper half sphere, pole to equator, is raised by `straight`; the loop after it lowers
    // the other half by the same amount. The equator thus appears twice, and the band between its
    // two rows is the straight wall.
    for (int i = 0; i <= rings; ++i)
        rows.emplace_back(0.5f * kPi * static_cast<float>(i) / static_cast<float>(rings), straight);
    for (int i = 0; i <= rings; ++i)
        rows.emplace_back(0.5f * kPi + 0.5f * kPi * static_cast<float>(i) / static_cast<float>(rings),
                          -straight);
    // With no straight part the two equator rows coincide: their band would have no area.
    LatLong(m, radius, segments, rows, color, true);
    m.RecalculateBounds();
    return m;
}

Mesh MeshBuilder::Cylinder(float radius, float height, int segments, const Color& color) {
    radius = NonNegative(radius, "cylinder radius");
    height = NonNegative(height, "cylinder height");
    segments = AtLeast(segments, 3, "a cylinder's segments");
    Mesh m;
    m.name = "Cylinder";
    const float y0 = -height * 0.5f, y1 = height * 0.5f;
    // Each column adds a bottom vertex and then a top one, so bottoms have even indices and tops
    // odd. The extra column closes the texture seam.
    for (int j = 0; j <= segments; ++j) {
        float u = static_cast<float>(j) / static_cast<float>(segments);
        float theta = 2.0f * kPi * u;
        Vector3 n{std::cos(theta), 0, std::sin(theta)};
        AddVertex(m, {radius * n.x, y0, radius * n.z}, n, {u, 0}, color);
        AddVertex(m, {radius * n.x, y1, radius * n.z}, n, {u, 1}, color);
    }
    for (int j = 0; j < segments; ++j) {
        // With 8 segments, j = 7 gives 14, 15, 16 and 17, the last of the 18 side vertices. These
        // indices need no base because the side is added to an empty mesh; the caps must come
        // after it.
        uint32_t b0 = static_cast<uint32_t>(2 * j), t0 = b0 + 1, b1 = b0 + 2, t1 = b0 + 3;
        AddTriangle(m, b0, t0, b1);
        AddTriangle(m, b1, t0, t1);
    }
    Cap(m, radius, y1, segments, true, color);
    Cap(m, radius, y0, segments, false, color);
    m.RecalculateBounds();
    return m;
}

Mesh MeshBuilder::Cone(float radius, float height, int segments, const Color& color) {
    radius = NonNegative(radius, "cone radius");
    height = NonNegative(height, "cone height");
    segments = AtLeast(segments, 3, "a cone's segments");
    Mesh m;
    m.name = "Cone";
    const float y0 = -height * 0.5f, y1 = height * 0.5f;
    // The side's outward normal at an angle. In profile the side runs along (-radius, height), so
    // (height, radius) is perpendicular to it: radius 3 and height 4 give 0.8 outwards and 0.6 up.
    auto slant = [&](float theta) {
        return math::Normalized(Vector3(height * std::cos(theta), radius, height * std::sin(theta)));
    };
    for (int j = 0; j <= segments; ++j) {
        float u = static_cast<float>(j) / static_cast<float>(segments);
        float theta = 2.0f * kPi * u;
        AddVertex(m, {radius * std::cos(theta), y0, radius * std::sin(theta)}, slant(theta), {u, 0}, color);
    }
    // One tip vertex per segment, with the normal of the segment's middle, so the side shades smoothly.
    const uint32_t tips = Count(m);
    // The half step puts the tip's normal between the two rim normals: with 4 segments the first
    // tip vertex points to 45 degrees.
    for (int j = 0; j < segments; ++j) {
        float u = (static_cast<float>(j) + 0.5f) / static_cast<float>(segments);
        AddVertex(m, {0, y1, 0}, slant(2.0f * kPi * u), {u, 1}, color);
    }
    // Rim vertices start at index 0, so j and j + 1 address them directly; the extra rim vertex
    // serves the last segment.
    for (int j = 0; j < segments; ++j)
        AddTriangle(m, static_cast<uint32_t>(j), tips + static_cast<uint32_t>(j),
                    static_cast<uint32_t>(j + 1));
    Cap(m, radius, y0, segments, false, color);
    m.RecalculateBounds();
    return m;
}

Mesh MeshBuilder::Plane(float width, float depth, int divisionsX, int divisionsZ, const Color& color) {
    divisionsX = AtLeast(divisionsX, 1, "a plane's divisions across");
    divisionsZ = AtLeast(divisionsZ, 1, "a plane's divisions along");
    // Mirrored extents would reverse the winding while the normals still point up, hence the
    // absolute values. Without a height function Grid leaves every vertex at y = 0.
    Mesh m = Grid(std::fabs(width), std::fabs(depth), divisionsX, divisionsZ, color, nullptr);
    m.name = "Plane";
    return m;
}

Mesh MeshBuilder::HeightField(const std::function<float(float, float)>& height, float width, float depth,
                              int divisionsX, int divisionsZ, const Color& color) {
    divisionsX = AtLeast(divisionsX, 1, "a height field's divisions across");
    divisionsZ = AtLeast(divisionsZ, 1, "a height field's divisions along");
    // Stays empty when the caller gave no function, which Grid takes as flat. Otherwise it drops
    // the grid indices and passes on x and z, measured from the centre of the field.
    std::function<float(int, int, float, float)> h;
    if (height)
        h = [&](int, int, float x, float z) { return height(x, z); };
    else
        Log::Error("RENDER: a height field was given no height function; it stays flat");
    Mesh m = Grid(std::fabs(width), std::fabs(depth), divisionsX, divisionsZ, color, h);
    m.name = "HeightField";
    return m;
}

Mesh MeshBuilder::HeightField(std::span<const float> heights, int columns, int rows, float cellSize,
                              const Color& color) {
    // The counts are tested before the product, so a negative one is never converted to size_t. On
    // failure the caller gets an empty, unnamed mesh.
    if (columns < 2 || rows < 2 ||
        heights.size() != static_cast<size_t>(columns) * static_cast<size_t>(rows)) {
        Log::Error("RENDER: a height field of {} x {} samples needs {} heights and at least 2 x 2, got {}",
                   columns, rows, static_cast<long long>(columns) * rows, heights.size());
        return Mesh{};
    }
    cellSize = std::fabs(cellSize);
    const int cols = columns;
    // Samples sit on the corners of cells, so there is one cell fewer than samples: 5 columns with
    // cell size 2 span 8 units, from x = -4 to 4.
    Mesh m =
        Grid(cellSize * static_cast<float>(columns - 1), cellSize * static_cast<float>(rows - 1), columns - 1,
             rows - 1, color, [&](int i, int k, float, float) {
                 // Heights are stored row by row, with X running fastest: with 5 columns, i = 3, k
                 // = 2 reads heights[13].
                 return heights[static_cast<size_t>(k) * static_cast<size_t>(cols) + static_cast<size_t>(i)];
             });
    m.name = "HeightField";
    return m;
}

// Gives every triangle three vertices of its own carrying the face's normal, so shared corners no
// longer blend the shading. The result has three vertices per triangle kept; corner order, and so
// the facing, is unchanged.
Mesh MeshBuilder::Flatten(const Mesh& in) {
    Mesh m;
    m.name = in.name;
    const size_t n = in.positions.size();
    // Colours or texture coordinates are used only when there is one per position; otherwise white
    // and (0, 0) stand in.
    const bool hasColor = in.colors.size() == n, hasUv = in.uv.size() == n;
    m.positions.reserve(in.indices.size());
    size_t skipped = 0;
    for (size_t t = 0; t + 2 < in.indices.size(); t += 3) {
        const uint32_t idx[3] = {in.indices[t], in.indices[t + 1], in.indices[t + 2]};
        if (idx[0] >= n || idx[1] >= n || idx[2] >= n) {
            ++skipped;
            continue;
        }
        const Vector3 face = math::Normalized(glm::cross(in.positions[idx[1]] - in.positions[idx[0]],
                                                         in.positions[idx[2]] - in.positions[idx[0]]));
        const uint32_t base = Count(m);
        for (uint32_t k : idx)
            AddVertex(m, in.positions[k], face, hasUv ? in.uv[k] : Vector2(0.0f),
                      hasColor ? in.colors[k] : Color::White());
        AddTriangle(m, base, base + 1, base + 2);
    }
    if (skipped > 0)
        Log::Error("RENDER: mesh '{}' has {} triangles with indices out of range; left out", in.name,
                   skipped);
    m.RecalculateBounds();
    return m;
}

Mesh MeshBuilder::Merge(std::span<const MeshPart> parts) {
    Mesh m;
    m.name = "Merged";
    // The first pass only sums sizes, so the arrays are reserved once instead of growing with each
    // part.
    size_t vertices = 0, indices = 0;
    for (const MeshPart& p : parts)
        if (p.mesh) {
            vertices += p.mesh->positions.size();
            indices += p.mesh->indices.size();
        }
    m.positions.reserve(vertices);
    m.normals.reserve(vertices);
    m.colors.reserve(vertices);
    m.uv.reserve(vertices);
    m.indices.reserve(indices);
    for (const MeshPart& p : parts) {
        if (!p.mesh) continue;
        const Mesh* src = p.mesh;
        Mesh withNormals;
        // Parts are read-only, so missing normals are computed on a local copy. `src` then points
        // at that copy, which must live until the end of this pass of the loop.
        if (src->normals.size() != src->positions.size()) {
            withNormals = *src;
            withNormals.RecalculateNormals();
            src = &withNormals;
        }
        // The inverse transpose keeps normals perpendicular under uneven scale. Scaling X by 2
        // turns the slope (1, -1, 0) into (2, -1, 0) and the normal (1, 1, 0) into (0.5, 1, 0),
        // whose dot product is still 0.
        const glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(p.transform)));
        // A negative determinant, such as scale (-1, 1, 1), means the transform mirrors the part
        // and reverses its winding; swapping two corners below turns the faces outwards again.
        const bool mirrored = glm::determinant(glm::mat3(p.transform)) < 0;
        // Source indices count from the part's own first vertex, so each is shifted by the
        // vertices already merged.
        const uint32_t base = Count(m);
        const size_t n = src->positions.size();
        for (size_t i = 0; i < n; ++i) {
            // A colour set on the part wins over the mesh's vertex colours; white is the last
            // resort.
            Color c = p.color ? *p.color : (src->colors.size() == n ? src->colors[i] : Color::White());
            AddVertex(m, Vector3(p.transform * Vector4(src->positions[i], 1.0f)),
                      math::Normalized(normalMatrix * src->normals[i]),
                      src->uv.size() == n ? src->uv[i] : Vector2(0.0f), c);
        }
        for (size_t t = 0; t + 2 < src->indices.size(); t += 3) {
            uint32_t a = src->indices[t], b = src->indices[t + 1], c = src->indices[t + 2];
            // Checked against the part's own count: once shifted by `base`, a bad index could land
            // on a vertex of a later part.
            if (a >= n || b >= n || c >= n) continue;
            if (mirrored) std::swap(b, c);
            AddTriangle(m, base + a, base + b, base + c);
        }
    }
    m.RecalculateBounds();
    return m;
}

}  // namespace engine
