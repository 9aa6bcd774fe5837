// Procedural meshes: closed shapes whose vertices lie on the shape asked for, sealed
// and face outwards (checked through their edges and their enclosed volume),
// bounds, flat shading, height fields and merging placed pieces.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <tuple>

#include "engine/core/log.h"
#include "engine/render/mesh_builder.h"

using namespace engine;

namespace {

constexpr float kPi = 3.14159265358979f;

// `t` is the position of a triangle's first entry in `indices`, so it steps by 3. The result is
// not normalised: its direction follows the winding and its length is twice the triangle's area.
Vector3 FaceNormal(const Mesh& m, size_t t) {
    const Vector3& a = m.positions[m.indices[t]];
    const Vector3& b = m.positions[m.indices[t + 1]];
    const Vector3& c = m.positions[m.indices[t + 2]];
    return glm::cross(b - a, c - a);
}

// Enclosed volume by the divergence theorem: positive when the faces point outwards.
float SignedVolume(const Mesh& m) {
    double v = 0;
    for (size_t t = 0; t + 2 < m.indices.size(); t += 3) {
        const Vector3& a = m.positions[m.indices[t]];
        const Vector3& b = m.positions[m.indices[t + 1]];
        const Vector3& c = m.positions[m.indices[t + 2]];
        // Each term is the signed volume of the tetrahedron from the origin to one triangle. On a
        // sealed surface the parts outside cancel, so the shape need not be centred on the origin,
        // which the merged mesh relies on.
        v += glm::dot(a, glm::cross(b, c)) / 6.0;
    }
    return static_cast<float>(v);
}

// Every edge (vertices welded by position, so uv seams count as joined) is used
// exactly once in each direction: the surface is sealed and consistently wound.
std::string SealFault(const Mesh& m) {
    // Positions are rounded to steps of 0.0001 so that separate vertices at one place get equal
    // keys. Without this, flat-shaded meshes, where no triangles share a vertex, would look open
    // at each edge.
    auto key = [&](uint32_t i) {
        const Vector3& p = m.positions[i];
        return std::make_tuple(std::lround(p.x * 1e4), std::lround(p.y * 1e4), std::lround(p.z * 1e4));
    };
    using Key = decltype(key(0));
    std::map<std::pair<Key, Key>, int> directed;
    for (size_t t = 0; t + 2 < m.indices.size(); t += 3)
        for (int e = 0; e < 3; ++e) {
            // The modulo closes the loop, giving the edges 0-1, 1-2 and 2-0 in winding order.
            Key a = key(m.indices[t + e]), b = key(m.indices[t + (e + 1) % 3]);
            if (a == b) return "a triangle has two corners in one place";
            ++directed[{a, b}];
        }
    for (const auto& [edge, count] : directed) {
        // Two neighbours wound the same way run along their shared edge in opposite directions. A
        // count of 2 in one direction therefore means a flipped neighbour or a doubled face.
        if (count != 1) return "an edge is used twice in the same direction";
        if (!directed.count({edge.second, edge.first})) return "an edge has no opposite: the surface is open";
    }
    // An empty string means no fault. A mesh without triangles also ends here, so callers check
    // its contents separately.
    return "";
}

// How far a point is from the round (or flat) surface a shape stands for.
using SurfaceDistance = std::function<float(const Vector3&)>;

float Radial(const Vector3& p) {
    return std::sqrt(p.x * p.x + p.z * p.z);
}

// A capsule's surface: `radius` round a vertical segment of half length `halfStraight`.
SurfaceDistance CapsuleSurface(float radius, float halfStraight) {
    // The radius and half length are captured by value because the returned function outlives this
    // call.
    return [=](const Vector3& p) {
        // Clamping finds the nearest point of the vertical segment. With a half length of 0 that
        // is always the origin, so the same function serves for spheres.
        const float y = std::clamp(p.y, -halfStraight, halfStraight);
        return std::abs(glm::length(p - Vector3(0, y, 0)) - radius);
    };
}

// One row of the shape table. `make` builds a new mesh on each call, so a test may alter its copy.
// A `volume` of 0 means that no figure is compared and the volume only has to be positive.
struct ClosedShape {
    const char* name;
    std::function<Mesh()> make;
    SurfaceDistance offSurface;  // every vertex lies on the shape asked for
    Vector3 size;
    // The tolerance is a fraction of the volume: the sphere's 0.03 of about 14.14 allows 0.42,
    // since flat facets enclose less than the round shape.
    float volume, volumeTolerance;  // relative
};

// Exact volumes of the polygonal shapes, from their segment counts.
float Polygon(float r, int n) {
    // Area of a regular polygon as n triangles meeting at the centre, `r` being the distance to a
    // corner. For r = 1 and n = 4 it is 2, so the coarse sphere's expected volume is 2/3 * 2 =
    // 4/3.
    return 0.5f * n * r * r * std::sin(2 * kPi / n);
}

std::vector<ClosedShape> ClosedShapes() {
    return {
        {"box",
         [] {
             return MeshBuilder::Box({2, 3, 4});
         },
         [](const Vector3& p) {
             // Each coordinate is divided by its half size, so the largest ratio is exactly 1 on
             // the surface: (1, 0.5, 0) gives 1 and a result of 0.
             return std::abs(std::max({std::abs(p.x) / 1, std::abs(p.y) / 1.5f, std::abs(p.z) / 2}) - 1);
         },
         {2, 3, 4},
         24.0f,
         1e-5f},
        {"sphere",
         [] { return MeshBuilder::Sphere(1.5f, 24, 16); },
         CapsuleSurface(1.5f, 0),
         {3, 3, 3},
         4.0f / 3 * kPi * 1.5f * 1.5f * 1.5f,
         0.03f},
        // An octahedron: two square pyramids of height 1.
        {"coarse sphere",
         [] { return MeshBuilder::Sphere(1, 4, 2); },
         CapsuleSurface(1, 0),
         {2, 2, 2},
         2.0f / 3 * Polygon(1, 4),
         1e-4f},
        {"cylinder",
         [] { return MeshBuilder::Cylinder(0.5f, 2, 12); },
         [](const Vector3& p) {
             const float side = std::abs(Radial(p) - 0.5f), cap = std::abs(std::abs(p.y) - 1);
             // The cap only counts within the radius; otherwise a stray vertex level with the cap
             // but far outside it would score 0. The small margin keeps rim vertices in despite
             // rounding.
             return Radial(p) <= 0.5f + 1e-5f ? std::min(side, cap) : side;
         },
         {1, 2, 1},
         Polygon(0.5f, 12) * 2,
         1e-4f},
        {"capsule",
         [] { return MeshBuilder::Capsule(0.5f, 3, 24, 6); },
         CapsuleSurface(0.5f, 1),
         {1, 3, 1},
         kPi * 0.25f * 2 + 4.0f / 3 * kPi * 0.125f,
         0.03f},
        {"capsule with no straight part",
         [] { return MeshBuilder::Capsule(1, 2, 8, 2); },
         CapsuleSurface(1, 0),
         {2, 2, 2},
         0,
         0},
        {"cone",
         [] { return MeshBuilder::Cone(0.5f, 1.5f, 16); },
         [](const Vector3& p) {
             // The base at −0.75 and the apex at +0.75: the side narrows linearly to the point.
             const float base = std::abs(p.y + 0.75f);
             // The expected radius shrinks with height: 0.5 at y = -0.75, 0.25 at y = 0 and 0 at
             // the apex. The difference is measured horizontally, which is still zero exactly on
             // the side.
             const float side = std::abs(Radial(p) - 0.5f * (0.75f - p.y) / 1.5f);
             return Radial(p) <= 0.5f + 1e-5f ? std::min(base, side) : side;
         },
         {1, 1.5f, 1},
         Polygon(0.5f, 16) * 1.5f / 3,
         1e-4f},
    };
}

TEST(MeshBuilder, ClosedShapesAreSealedAndFaceOutwards) {
    for (const ClosedShape& s : ClosedShapes()) {
        SCOPED_TRACE(s.name);
        const Mesh m = s.make();
        std::string why;
        // This has to be a fatal check: the loops below index positions and normals through
        // `indices` without testing the range.
        ASSERT_TRUE(m.IsValid(&why)) << why;
        for (size_t v = 0; v < m.vertexCount(); ++v)
            ASSERT_LT(s.offSurface(m.positions[v]), 1e-4f) << "vertex " << v << " is off the shape";
        EXPECT_EQ(m.normals.size(), m.vertexCount());
        EXPECT_EQ(m.colors.size(), m.vertexCount());
        EXPECT_EQ(SealFault(m), "");
        // Convex and centred: each face points away from the centre, and so do
        // the vertex normals of its corners.
        for (size_t t = 0; t < m.indices.size(); t += 3) {
            const Vector3 n = FaceNormal(m, t);
            const Vector3 centroid =
                (m.positions[m.indices[t]] + m.positions[m.indices[t + 1]] + m.positions[m.indices[t + 2]]) /
                3.0f;
            ASSERT_GT(glm::dot(n, centroid), 0) << "triangle " << t / 3 << " faces inwards";
            for (int k = 0; k < 3; ++k) {
                const Vector3& vn = m.normals[m.indices[t + k]];
                ASSERT_NEAR(glm::length(vn), 1.0f, 1e-4f);
                // `n` has no unit length, but only the sign matters: a smooth normal may lean away
                // from its face by anything short of 90 degrees.
                ASSERT_GT(glm::dot(vn, n), 0) << "a vertex normal disagrees with its face";
            }
        }
        for (int k = 0; k < 3; ++k) EXPECT_NEAR(m.bounds.size()[k], s.size[k], 1e-4f) << "axis " << k;
        EXPECT_NEAR(glm::length(m.bounds.center), 0.0f, 1e-4f);
        if (s.volume > 0)
            EXPECT_NEAR(SignedVolume(m), s.volume, s.volume * s.volumeTolerance);
        else
            EXPECT_GT(SignedVolume(m), 0);
    }
}

TEST(MeshBuilder, FlattenGivesEveryFaceItsOwnVertices) {
    for (const ClosedShape& s : ClosedShapes()) {
        SCOPED_TRACE(s.name);
        Mesh smooth = s.make();
        smooth.SetColor(Color::Red());
        const Mesh flat = MeshBuilder::Flatten(smooth);
        // One vertex per index entry means no two triangles share a vertex, so each can carry its
        // own normal.
        EXPECT_EQ(flat.vertexCount(), smooth.indices.size());
        EXPECT_EQ(flat.indices.size(), smooth.indices.size());
        EXPECT_EQ(flat.bounds, smooth.bounds);
        EXPECT_NEAR(SignedVolume(flat), SignedVolume(smooth), 1e-4f);
        EXPECT_EQ(SealFault(flat), "");
        for (size_t t = 0; t < flat.indices.size(); t += 3) {
            // Both vectors need unit length here, because a dot product of 1 then means the same
            // direction.
            const Vector3 face = math::Normalized(FaceNormal(flat, t));
            for (int k = 0; k < 3; ++k) {
                ASSERT_NEAR(glm::dot(flat.normals[flat.indices[t + k]], face), 1.0f, 1e-4f);
                ASSERT_EQ(flat.colors[flat.indices[t + k]], Color::Red());
            }
        }
    }
}

TEST(MeshBuilder, PlaneIsAnUpwardGrid) {
    // 5 by 3 cells need 6 by 4 vertices, and each cell is two triangles, or 6 indices.
    const Mesh m = MeshBuilder::Plane(10, 6, 5, 3);
    EXPECT_EQ(m.vertexCount(), 6u * 4u);
    EXPECT_EQ(m.indices.size(), 5u * 3u * 6u);
    EXPECT_NEAR(m.bounds.size().x, 10, 1e-5f);
    EXPECT_NEAR(m.bounds.size().y, 0, 1e-5f);
    EXPECT_NEAR(m.bounds.size().z, 6, 1e-5f);
    float area = 0;
    for (size_t t = 0; t < m.indices.size(); t += 3) {
        Vector3 n = FaceNormal(m, t);
        ASSERT_GT(n.y, 0) << "every triangle faces up";
        // Half the cross product's length is the triangle's area. The sum must match 10 * 6 = 60,
        // which gaps or overlapping triangles would upset.
        area += glm::length(n) / 2;
    }
    EXPECT_NEAR(area, 60.0f, 1e-3f);
}

TEST(MeshBuilder, HeightFieldFromAFunction) {
    // A slope rising half a metre per metre along X: every normal leans back against it.
    const Mesh m = MeshBuilder::HeightField([](float x, float) { return 0.5f * x; }, 8, 4, 8, 4);
    ASSERT_EQ(m.vertexCount(), 9u * 5u);
    for (const Vector3& p : m.positions) ASSERT_NEAR(p.y, 0.5f * p.x, 1e-5f);
    // For a height of 0.5x the upward normal is (-0.5, 1, 0) before scaling.
    const Vector3 expected = math::Normalized({-0.5f, 1, 0});
    for (const Vector3& n : m.normals) ASSERT_NEAR(glm::dot(n, expected), 1.0f, 1e-4f);
    // The grid is centred on the origin, so x runs from -4 to 4 and the heights from -2 to 2.
    EXPECT_NEAR(m.bounds.min().y, -2.0f, 1e-5f);
    EXPECT_NEAR(m.bounds.max().y, 2.0f, 1e-5f);
}

// Keeps expected error lines off the test output; they are read from a LogCapture.
class MeshBuilderLog : public ::testing::Test {
  protected:
    // The setting is shared by the whole process, so `TearDown` must turn it back on for later
    // tests; it runs even when an assertion ends the test early.
    void SetUp() override { Log::SetStderr(false); }
    void TearDown() override { Log::SetStderr(true); }
};

TEST_F(MeshBuilderLog, HeightFieldFromAGrid) {
    // Three columns along X, two rows along Z, one metre apart.
    const float heights[] = {0, 1, 2, 3, 4, 5};
    // Heights are read row by row with x changing fastest: entry 4 is column 1 of row 1 and lands
    // at (0, 4, 0.5).
    const Mesh m = MeshBuilder::HeightField(heights, 3, 2, 1.0f);
    ASSERT_EQ(m.vertexCount(), 6u);
    EXPECT_EQ(m.indices.size(), 2u * 6u);
    const Vector3 expected[] = {{-1, 0, -0.5f}, {0, 1, -0.5f}, {1, 2, -0.5f},
                                {-1, 3, 0.5f},  {0, 4, 0.5f},  {1, 5, 0.5f}};
    for (size_t i = 0; i < 6; ++i)
        for (int k = 0; k < 3; ++k) EXPECT_NEAR(m.positions[i][k], expected[i][k], 1e-5f) << i;

    LogCapture log;
    // Only 5 of the 6 heights are passed. The builder must log an error and return an empty mesh
    // instead of reading past the span.
    const Mesh bad = MeshBuilder::HeightField(std::span<const float>(heights, 5), 3, 2, 1.0f);
    EXPECT_EQ(bad.vertexCount(), 0u);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "RENDER: a height field of 3 x 2 samples needs 6 heights"));
}

TEST_F(MeshBuilderLog, BadShapeValuesAreLoggedAndClamped) {
    LogCapture log;
    // Both counts are too small: 2 around is raised to 3 and 1 from pole to pole to 2. That gives
    // 3 rows of 4 vertices, as each row repeats its first position at the uv seam.
    const Mesh m = MeshBuilder::Sphere(1, 2, 1);
    EXPECT_EQ(m.vertexCount(), 3u * 4u) << "3 around, 2 from pole to pole";
    EXPECT_TRUE(log.Contains(LogLevel::Error, "RENDER: a sphere's segments around needs at least 3, got 2"));
    EXPECT_EQ(SealFault(m), "");
}

TEST(MeshBuilder, MergePlacesRecoloursAndKeepsFacesOutward) {
    const Mesh box = MeshBuilder::Box({1, 1, 1}, Color::White());
    const Mesh cone = MeshBuilder::Cone(0.5f, 1, 8);
    // Parts hold pointers, so the box and cone must live until the merge is done. A part without a
    // colour keeps its mesh's own, and the null mesh adds nothing, as the counts below confirm.
    const MeshPart parts[] = {
        {&box, glm::translate(Matrix4x4(1), Vector3(10, 0, 0)), Color::Red()},
        // Mirrored in X and stretched: the winding must flip to stay outward.
        {&box, glm::scale(glm::translate(Matrix4x4(1), Vector3(-10, 0, 0)), Vector3(-2, 1, 1)), std::nullopt},
        {&cone, glm::translate(Matrix4x4(1), Vector3(0, 5, 0)) * glm::mat4_cast(math::Euler(90, 0, 0)),
         std::nullopt},
        {nullptr, Matrix4x4(1), std::nullopt},
    };
    const Mesh merged = MeshBuilder::Merge(parts);
    std::string why;
    ASSERT_TRUE(merged.IsValid(&why)) << why;
    EXPECT_EQ(merged.vertexCount(), 2 * box.vertexCount() + cone.vertexCount());
    EXPECT_EQ(merged.indices.size(), 2 * box.indices.size() + cone.indices.size());
    // The stretched box is 2 wide around -10, so it starts at -11. The cone, laid on its side at y
    // = 5, reaches up by its radius to 5.5.
    EXPECT_NEAR(merged.bounds.min().x, -11.0f, 1e-4f);
    EXPECT_NEAR(merged.bounds.max().x, 10.5f, 1e-4f);
    EXPECT_NEAR(merged.bounds.max().y, 5.5f, 1e-4f);
    // The stretched box has volume 2. If its winding were not flipped after mirroring, it would be
    // subtracted instead of added.
    EXPECT_NEAR(SignedVolume(merged), 1 + 2 + SignedVolume(cone), 1e-3f);
    EXPECT_EQ(merged.colors.front(), Color::Red());
    // Vertices follow the order of the parts, so this index is the first vertex of the second box,
    // which keeps its white.
    EXPECT_EQ(merged.colors[box.vertexCount()], Color::White());
    // Each part's normals still agree with its (possibly flipped) faces.
    for (size_t t = 0; t < merged.indices.size(); t += 3)
        for (int k = 0; k < 3; ++k)
            ASSERT_GT(glm::dot(merged.normals[merged.indices[t + k]], FaceNormal(merged, t)), 0) << t / 3;
}

TEST(Mesh, ValidityAndModification) {
    Mesh m = MeshBuilder::Box();
    const uint32_t v = m.version;
    for (Vector3& p : m.positions) p *= 4.0f;
    // Writing to `positions` directly cannot update the mesh's other fields; this call refreshes
    // the bounds and raises the version.
    m.MarkModified();
    EXPECT_GT(m.version, v);
    EXPECT_NEAR(m.bounds.size().x, 4.0f, 1e-5f);

    struct Case {
        const char* what;
        std::function<void(Mesh&)> spoil;
        const char* reason;
    };
    // The box has 24 vertices, so 24 is the first index out of range. Each case also names a piece
    // of the message that must be given as the reason.
    const Case cases[] = {
        {"index past the end", [](Mesh& x) { x.indices[5] = 24; }, "index 5 is 24"},
        {"short normals", [](Mesh& x) { x.normals.pop_back(); }, "23 normals for 24 positions"},
        {"partial triangle", [](Mesh& x) { x.indices.push_back(0); }, "not a whole number"},
    };
    for (const Case& c : cases) {
        // Each case spoils a new box, so one fault cannot hide the next.
        Mesh bad = MeshBuilder::Box();
        c.spoil(bad);
        std::string why;
        EXPECT_FALSE(bad.IsValid(&why)) << c.what;
        EXPECT_NE(why.find(c.reason), std::string::npos) << why;
    }
}

}  // namespace
