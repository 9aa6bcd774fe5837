// Making a level's static world: the pieces of the map merged per surface with
// world-scaled texture coordinates, the surfaces painted in code, the walking
// area baked from the same pieces, then (on the main thread) the renderers,
// colliders, deadly lava volumes, lights and sky.
#include "scenes/level_world.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <mutex>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/nav/nav_mesh.h"
#include "engine/nav/nav_mesh_builder.h"
#include "engine/nav/nav_mesh_source.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/mesh_collider.h"
#include "engine/physics/sphere_collider.h"
#include "engine/render/image_store.h"
#include "engine/render/light.h"
#include "engine/render/material.h"
#include "engine/render/mesh_builder.h"
#include "engine/render/mesh_filter.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/render_settings.h"
#include "game/level/game_over.h"

namespace scenes {
namespace {

using engine::Color;
using engine::Matrix4x4;
using engine::Mesh;
using engine::MeshBuilder;
using engine::Vector2;
using engine::Vector3;

// The side of each square texture in pixels. PaintSurface mixes sizes taken from this value with
// fixed ones, such as the 12-pixel crate frame and crack steps of up to 15 pixels, so raising it
// alone makes those details look finer.
constexpr int kTextureSize = 128;

// The name serves twice: behind "map/" it keys the texture in the picture store, and by itself it
// names the collider objects of that surface.
struct SurfaceLook {
    const char* name;
    float tile;  // metres one repeat of the texture covers; 0: the piece's own coordinates
};

// By Surface.
constexpr SurfaceLook kLooks[kSurfaceCount] = {
    {"grass", 6},    {"road", 5}, {"plaster", 3},    {"concrete", 4},    {"wood", 0},
    {"metal", 2.5f}, {"rock", 5}, {"sandbag", 1.6f}, {"mars-ground", 7}, {"mars-rock", 5},
    {"hull", 3},     {"dome", 3}, {"lava", 6},
};

// The enum value indexes the table directly with no range check, so the rows must stay in the
// order of Surface.
const SurfaceLook& LookOf(Surface s) {
    return kLooks[static_cast<int>(s)];
}

// A repeatable hash for speckles and cracks.
uint32_t Hash(uint32_t x) {
    // Each step can be undone (a shift folded in, or a product with an odd number), so different
    // inputs give different results. Zero hashes to zero, which is why Rand01 adds a constant
    // before hashing.
    x ^= x >> 16;
    x *= 0x7feb352dU;
    x ^= x >> 15;
    x *= 0x846ca68bU;
    x ^= x >> 16;
    return x;
}
// Moves the caller's state on and turns its low 24 bits into a number from 0 to 1, both ends
// included. A float holds 24 bits exactly, so the conversion loses nothing.
float Rand01(uint32_t& state) {
    state = Hash(state + 0x9e3779b9U);
    return static_cast<float>(state & 0xffffff) / static_cast<float>(0xffffff);
}

void Speckle(Painter& p, int count, float radius, Color c, uint32_t seed) {
    uint32_t s = seed;
    for (int i = 0; i < count; ++i) {
        const float x = Rand01(s) * static_cast<float>(p.width()),
                    y = Rand01(s) * static_cast<float>(p.height());
        p.FillCircle(x, y, radius * (0.5f + Rand01(s)), c);
    }
}

// Each crack is a walk of four joined strokes from a random point, moving at most 15 pixels along
// each axis per stroke, so it can run off the picture. The braces around the coordinates matter:
// they fix x as drawn before y, which keeps the pattern the same whatever the compiler.
void Cracks(Painter& p, int count, Color c, uint32_t seed) {
    uint32_t s = seed;
    for (int i = 0; i < count; ++i) {
        Vector2 a{Rand01(s) * static_cast<float>(p.width()), Rand01(s) * static_cast<float>(p.height())};
        for (int k = 0; k < 4; ++k) {
            const Vector2 b = a + Vector2{(Rand01(s) - 0.5f) * 30, (Rand01(s) - 0.5f) * 30};
            p.Line(a, b, 1.2f, c);
            a = b;
        }
    }
}

// Paints in layers, the ground colour first and details over it, so the order of calls within a
// case is part of the look. The seeds are constants, so a surface painted again after the store
// let it go comes out the same.
Painter PaintSurface(Surface surface) {
    const int n = kTextureSize;
    const float f = static_cast<float>(n);
    Painter p(n, n);
    switch (surface) {
        case Surface::Grass:
            p.Noise(12, {0.27f, 0.40f, 0.18f}, {0.46f, 0.56f, 0.27f}, 11);
            Speckle(p, 60, 1.2f, {0.52f, 0.47f, 0.30f, 0.55f}, 3);
            Speckle(p, 40, 1.0f, {0.20f, 0.30f, 0.12f, 0.6f}, 5);
            break;
        case Surface::Road:
            p.Noise(6, {0.20f, 0.20f, 0.21f}, {0.31f, 0.30f, 0.29f}, 21);
            Speckle(p, 80, 0.8f, {0.42f, 0.41f, 0.38f, 0.6f}, 7);
            Cracks(p, 3, {0.12f, 0.12f, 0.12f, 0.8f}, 9);
            break;
        case Surface::Plaster:
            p.Noise(16, {0.84f, 0.82f, 0.78f}, {0.97f, 0.96f, 0.93f}, 31);
            Speckle(p, 12, 5, {0.70f, 0.66f, 0.60f, 0.18f}, 13);
            Cracks(p, 2, {0.55f, 0.52f, 0.48f, 0.5f}, 15);
            break;
        case Surface::Concrete:
            p.Noise(10, {0.52f, 0.52f, 0.50f}, {0.66f, 0.66f, 0.63f}, 41);
            // The joint is painted along two edges only; the next repeat of the texture supplies
            // the other two. With a repeat of 4 m this draws a grid of 4 m slabs.
            p.FillRect(0, 0, f, 2, {0.38f, 0.38f, 0.37f});
            p.FillRect(0, 0, 2, f, {0.38f, 0.38f, 0.37f});
            Speckle(p, 50, 0.8f, {0.40f, 0.40f, 0.39f, 0.7f}, 17);
            break;
        case Surface::Wood: {
            // A crate face: planks, a frame and a brace.
            p.Clear({0.55f, 0.38f, 0.20f});
            // Five planks of 25.6 pixels, each shaded across its width with a thin dark seam at
            // its edge.
            for (int i = 0; i < 5; ++i) {
                const float y = f * static_cast<float>(i) / 5.0f;
                p.VerticalGradient(0, y, f, f / 5, {0.62f, 0.44f, 0.24f}, {0.50f, 0.34f, 0.18f});
                p.FillRect(0, y, f, 1.5f, {0.30f, 0.20f, 0.10f});
            }
            const Color frame{0.40f, 0.27f, 0.13f};
            // The frame goes on after the planks to cover their ends. The brace starts at 10
            // pixels, inside the 12-pixel frame, so its ends disappear into the corners.
            p.FillRect(0, 0, f, 12, frame);
            p.FillRect(0, f - 12, f, 12, frame);
            p.FillRect(0, 0, 12, f, frame);
            p.FillRect(f - 12, 0, 12, f, frame);
            p.Line({10, 10}, {f - 10, f - 10}, 10, frame);
            break;
        }
        case Surface::Metal:
            for (int x = 0; x < n; ++x) {
                // Eight whole waves across the width, 16 pixels each, so the last column runs on
                // into the first when the texture repeats. The grey swings between 0.52 and 0.72.
                const float wave = 0.5f + 0.5f * std::sin(static_cast<float>(x) / f * 2 * 3.14159265f * 8);
                const float g = 0.52f + 0.2f * wave;
                p.FillRect(static_cast<float>(x), 0, 1, f, {g, g, g * 1.02f});
            }
            Speckle(p, 30, 1.5f, {0.45f, 0.30f, 0.20f, 0.35f}, 19);
            break;
        case Surface::Rock:
            p.Noise(9, {0.40f, 0.38f, 0.34f}, {0.62f, 0.58f, 0.50f}, 51);
            Cracks(p, 6, {0.26f, 0.24f, 0.22f, 0.8f}, 23);
            break;
        case Surface::Sandbag:
            p.Clear({0.50f, 0.44f, 0.30f});
            for (int row = 0; row < 4; ++row)
                for (int col = -1; col < 3; ++col) {
                    // Odd rows shift by half a bag, and starting at column -1 closes the gap this
                    // leaves at the left. In row 1 that bag covers -30 to 30 and the bag of column
                    // 1 covers 98 to 158, so the halves cut off at the two edges join up when the
                    // texture repeats.
                    const float off = (row % 2) ? f / 4 : 0;
                    p.FillRoundedRect(static_cast<float>(col) * f / 2 + off + 2,
                                      static_cast<float>(row) * f / 4 + 2, f / 2 - 4, f / 4 - 4, 10,
                                      {0.74f, 0.66f, 0.47f});
                }
            break;
        case Surface::MarsGround:
            p.Noise(14, {0.60f, 0.28f, 0.15f}, {0.80f, 0.44f, 0.25f}, 61);
            Speckle(p, 70, 1.0f, {0.42f, 0.20f, 0.12f, 0.7f}, 29);
            Speckle(p, 30, 0.8f, {0.90f, 0.62f, 0.42f, 0.5f}, 31);
            break;
        case Surface::MarsRock:
            p.Noise(8, {0.38f, 0.19f, 0.12f}, {0.58f, 0.31f, 0.20f}, 71);
            for (int i = 0; i < 6; ++i)
                p.FillRect(0, f * static_cast<float>(i) / 6.0f, f, 3, {0.30f, 0.14f, 0.09f, 0.5f});
            Cracks(p, 4, {0.22f, 0.10f, 0.06f, 0.8f}, 37);
            break;
        case Surface::Hull:
            p.Noise(20, {0.84f, 0.85f, 0.87f}, {0.94f, 0.95f, 0.96f}, 81);
            p.FillRect(0, 0, f, 3, {0.55f, 0.57f, 0.60f});
            p.FillRect(0, 0, 3, f, {0.55f, 0.57f, 0.60f});
            p.FillRect(0, f / 2, f, 1.5f, {0.65f, 0.67f, 0.70f});
            for (float x : {10.0f, f - 10}) {
                p.FillCircle(x, 10, 2.5f, {0.50f, 0.52f, 0.55f});
                p.FillCircle(x, f - 10, 2.5f, {0.50f, 0.52f, 0.55f});
            }
            break;
        case Surface::Dome:
            p.Clear({0.66f, 0.80f, 0.86f});
            p.VerticalGradient(0, 0, f, f, {0.74f, 0.86f, 0.92f}, {0.60f, 0.74f, 0.82f});
            p.Line({0, 0}, {f, f}, 3, {0.88f, 0.90f, 0.92f});
            p.Line({f, 0}, {0, f}, 3, {0.88f, 0.90f, 0.92f});
            p.FillRect(0, 0, f, 4, {0.90f, 0.91f, 0.93f});
            p.FillRect(0, 0, 4, f, {0.90f, 0.91f, 0.93f});
            break;
        case Surface::Lava:
            p.Noise(10, {0.85f, 0.18f, 0.04f}, {1.0f, 0.70f, 0.18f}, 91);
            Cracks(p, 10, {0.25f, 0.06f, 0.03f, 0.9f}, 41);
            break;
        // Not a surface; it is listed so that the switch names every value, and the painter comes
        // back with nothing drawn on it.
        case Surface::Count:
            break;
    }
    return p;
}

// The box a barrel, tank or well collides as: a little inside its round side.
Vector3 CylinderBlock(const Piece& p) {
    // Both the navigation source and the collider take their box from here, so soldiers route
    // around the same block that stops a body. For a barrel 2 m across the box is 1.8 m wide: its
    // faces lie 0.1 m inside the round side and its corners about 0.27 m outside.
    return {p.size.x * 0.9f, p.size.y, p.size.z * 0.9f};
}

Matrix4x4 PieceMatrix(const Piece& p) {
    Vector3 at = p.center;
    // A spire's centre in the sheet is its foot, unlike the other shapes. A 10 m spire standing at
    // height 0 is therefore placed at height 5. Code that places a spire has to go through this
    // matrix rather than use the centre directly.
    if (p.shape == Shape::Spire) at.y += p.size.y * 0.5f;  // the cone is built round its middle
    return glm::translate(Matrix4x4(1.0f), at) * glm::mat4_cast(p.rotation);
}

// Builds the piece at full size around its own origin, which is why PieceMatrix carries no scale.
// The round shapes take size.x as their diameter and ignore size.z, and a dome is a whole sphere
// that ignores size.y too.
Mesh PieceMesh(const Piece& p) {
    switch (p.shape) {
        case Shape::Box:
            return MeshBuilder::Box(p.size);
        case Shape::Cylinder:
            return MeshBuilder::Cylinder(p.size.x * 0.5f, p.size.y, 14);
        case Shape::Dome:
            return MeshBuilder::Sphere(p.size.x * 0.5f, 24, 14);
        case Shape::Spire:
            return MeshBuilder::Cone(p.size.x * 0.5f, p.size.y, 9);
    }
    return Mesh{};
}

// Texture coordinates from the world position, projected along the face's main axis,
// so a 20 m wall and a 2 m wall show their texture at the same scale.
void WorldUv(Mesh& mesh, float tile) {
    // Wood has a tile of 0 and keeps the coordinates of its own mesh, so each crate face shows the
    // whole painted face with its frame.
    if (tile <= 0) return;
    mesh.uv.resize(mesh.positions.size());
    for (size_t i = 0; i < mesh.positions.size(); ++i) {
        const Vector3& v = mesh.positions[i];
        const Vector3 n = i < mesh.normals.size() ? mesh.normals[i] : Vector3{0, 1, 0};
        const float ax = std::fabs(n.x), ay = std::fabs(n.y), az = std::fabs(n.z);
        Vector2 uv;
        // The axis the normal leans to most is dropped. Ties go to the vertical first, so a 45
        // degree slope is textured like a floor, from x and z.
        if (ay >= ax && ay >= az)
            uv = {v.x, v.z};
        else if (ax >= az)
            uv = {v.z, v.y};
        else
            uv = {v.x, v.y};
        // Metres become repeats: on a road, with a tile of 5, a point at x = 12 gets 2.4. The
        // coordinates run past 1 and rely on the texture repeating.
        mesh.uv[i] = uv / tile;
    }
}

// The vertices are packed as three floats each, so the count already present is the size divided
// by three: 36 floats mean 12 vertices, and the new indices start at 12. The base has to be read
// before anything is appended.
void AppendWorldTriangles(const Mesh& local, const Matrix4x4& m, std::vector<float>& verts,
                          std::vector<int>& tris) {
    const int base = static_cast<int>(verts.size() / 3);
    for (const Vector3& v : local.positions) {
        const Vector3 w = Vector3(m * engine::Vector4(v, 1.0f));
        verts.insert(verts.end(), {w.x, w.y, w.z});
    }
    for (uint32_t i : local.indices) tris.push_back(base + static_cast<int>(i));
}

double MillisecondsSince(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

}  // namespace

// This one string ties the halves together: PrepareWorld looks up and paints under it, the merged
// mesh carries it as its name, and BuildWorld finds the texture by it. Grass becomes "map/grass".
std::string SurfaceTextureName(Surface surface) {
    return std::string("map/") + LookOf(surface).name;
}

namespace {

// Sends each piece to up to three places: the mesh of its surface, the navigation source, and
// either the collider list or the terrain mesh. The merge and the bake follow once all pieces and
// the ground are in. It creates no game objects, so it can run on the loading thread.
std::shared_ptr<const WorldShape> MakeShape(const MapSheet& map, engine::LoadProgress& progress) {
    auto world = std::make_shared<WorldShape>();
    const MapGeometry geo = ExpandMap(map);
    progress.Report(0.05f);

    engine::NavMeshSource nav;
    std::vector<Mesh> locals;
    // The parts below keep pointers into this vector. Reserving one place per piece keeps it from
    // moving its meshes as it grows, which would leave those pointers dangling until the merge
    // reads them.
    locals.reserve(geo.pieces.size());
    std::vector<std::vector<engine::MeshPart>> parts(kSurfaceCount);
    for (const Piece& p : geo.pieces) {
        locals.push_back(PieceMesh(p));
        const Matrix4x4 m = PieceMatrix(p);
        if (p.drawn) parts[static_cast<int>(p.surface)].push_back({&locals.back(), m, p.tint});
        if (!p.solid && p.walkable) continue;  // decals: drawn only
        const engine::NavArea area = p.walkable ? engine::NavArea::Walkable : engine::NavArea::NotWalkable;
        if (p.shape == Shape::Box) {
            nav.AddBox(p.center, p.size, p.rotation, area);
        } else if (p.shape == Shape::Cylinder) {
            // Barrels and tanks block as the box they collide as.
            nav.AddBox(p.center, CylinderBlock(p), p.rotation, area);
        } else {
            // Domes and spires go in as their real triangles, moved into world space first,
            // because a box would block far more ground than they cover.
            std::vector<float> verts;
            std::vector<int> tris;
            AppendWorldTriangles(locals.back(), m, verts, tris);
            nav.AddTriangles(verts, tris, area);
        }
        // A piece that is neither solid nor walkable gets this far: it is marked as not walkable
        // for the soldiers, but no collider is made for it.
        if (!p.solid) continue;
        if (p.shape == Shape::Spire) {
            // Spires join the ground in one mesh collider, since neither a box nor a sphere fits a
            // cone. This list holds whole vectors, so its size is the vertex count with no
            // division, unlike the float list above.
            const int base = static_cast<int>(world->terrainVertices.size());
            for (const Vector3& v : locals.back().positions)
                world->terrainVertices.push_back(Vector3(m * engine::Vector4(v, 1.0f)));
            for (uint32_t i : locals.back().indices)
                world->terrainIndices.push_back(base + static_cast<int>(i));
        } else {
            world->colliders.push_back(p);
        }
    }

    // Declared outside the branch because the parts keep a pointer to it until the merge further
    // down.
    Mesh terrain;
    if (map.ground.heightField) {
        // The cell size must be above zero. It is rounded to a whole number of cells, so a 100 m
        // map with 2.5 m cells gives 40 along each side.
        const int cells = static_cast<int>(std::lround(map.size / map.ground.cell));
        terrain = MeshBuilder::HeightField([&map](float x, float z) { return GroundHeight(map, x, z); },
                                           map.size, map.size, cells, cells);
        parts[static_cast<int>(map.ground.surface)].push_back({&terrain, Matrix4x4(1.0f), std::nullopt});
        std::vector<float> verts;
        std::vector<int> tris;
        for (const Vector3& v : terrain.positions) verts.insert(verts.end(), {v.x, v.y, v.z});
        for (uint32_t i : terrain.indices) tris.push_back(static_cast<int>(i));
        nav.AddTriangles(verts, tris);
        // The body walks a coarser copy: the dunes are gentle, and a physics mesh of
        // fewer triangles is quicker to take into the world when the scene wakes.
        const int coarse = static_cast<int>(std::lround(map.size / map.ground.collisionCell));
        // Both grids sample the same GroundHeight, so they agree at shared grid points. Between
        // them the coarse triangles are flatter, and the ground a body stands on can differ
        // slightly from the ground drawn; a larger collision cell widens that gap.
        const Mesh solid = MeshBuilder::HeightField(
            [&map](float x, float z) { return GroundHeight(map, x, z); }, map.size, map.size, coarse, coarse);
        const int base = static_cast<int>(world->terrainVertices.size());
        world->terrainVertices.insert(world->terrainVertices.end(), solid.positions.begin(),
                                      solid.positions.end());
        for (uint32_t i : solid.indices) world->terrainIndices.push_back(base + static_cast<int>(i));
    }
    progress.Report(0.15f);

    for (int s = 0; s < kSurfaceCount; ++s) {
        if (parts[s].empty()) continue;
        Mesh merged = MeshBuilder::Merge(parts[s]);
        merged.name = SurfaceTextureName(static_cast<Surface>(s));
        // This has to follow the merge, which puts the vertices in world space; the pieces' own
        // meshes all lie around the origin and would all show the same patch of texture.
        WorldUv(merged, kLooks[s].tile);
        world->meshes.push_back({static_cast<Surface>(s), engine::ShareMesh(std::move(merged))});
    }
    progress.Report(0.3f);

    const auto start = std::chrono::steady_clock::now();
    world->navTriangles = nav.triangleCount();
    world->navMesh = engine::NavMeshBuilder::Bake(nav);
    world->bakeMilliseconds = MillisecondsSince(start);
    world->bakedOn = std::this_thread::get_id();
    // A failed bake does not stop the load: the shape is returned and kept with a null navigation
    // mesh, and BuildWorld then skips installing it.
    if (!world->navMesh) engine::Log::Error("NAV: the map '{}' baked no navigation mesh", map.name);
    return world;
}

// The shape of the map prepared last. Maps are the game's own sheets, alive for the
// whole run, so their address names them.
struct KeptShape {
    // Guards the address and the shape as a pair, since the loading thread fills them while a menu
    // on the main thread may clear them.
    std::mutex mutex;
    const MapSheet* map = nullptr;
    std::shared_ptr<const WorldShape> shape;
};

// A local static is made on first use, and the language guarantees that two threads arriving
// together still make just one.
KeptShape& Kept() {
    static KeptShape kept;
    return kept;
}

std::shared_ptr<const WorldShape> ShapeOf(const MapSheet& map, engine::LoadProgress& progress) {
    KeptShape& kept = Kept();
    {
        // The lock covers the lookup and later the store, but not the slow making in between, so a
        // menu clearing the kept shape need not wait for a bake. If two loads miss at once, each
        // makes a shape and the later store is the one kept.
        std::lock_guard lock(kept.mutex);
        if (kept.map == &map && kept.shape) return kept.shape;
    }
    std::shared_ptr<const WorldShape> shape = MakeShape(map, progress);
    std::lock_guard lock(kept.mutex);
    // Only the last map is kept: a level of the other map lets this one go.
    kept.map = &map;
    kept.shape = shape;
    return shape;
}

}  // namespace

// The shape comes first because its meshes tell which surfaces the map uses; the others are not
// painted. The interface pictures are left empty here for the level scene.
std::shared_ptr<PreparedWorld> PrepareWorld(const MapSheet& map, engine::LoadProgress& progress) {
    auto world = std::make_shared<PreparedWorld>();
    world->map = &map;
    world->shape = ShapeOf(map, progress);
    // A surface stored by an earlier load is not painted again.
    for (const WorldShape::SurfaceMesh& sm : world->shape->meshes) {
        const std::string texture = SurfaceTextureName(sm.surface);
        if (!engine::ImageStore::Find(texture).valid())
            world->pictures.push_back(Painted(texture, PaintSurface(sm.surface), true));
    }
    progress.Report(1.0f);
    return world;
}

// Drops only this reference. A prepared world that still holds the shape keeps it alive until it
// is released itself.
void ForgetKeptWorldShape() {
    KeptShape& kept = Kept();
    std::lock_guard lock(kept.mutex);
    kept.map = nullptr;
    kept.shape.reset();
}

void LetTheLastLevelGo() {
    ForgetKeptWorldShape();
    ForgetLevelPictures();
}

// Expects a world from PrepareWorld, with map and shape set; both are used without a check. The
// argument is not const because its pictures are given away to the store, while the shape is only
// read, as later levels may share it.
engine::GameObject* BuildWorld(PreparedWorld& prepared) {
    const MapSheet& map = *prepared.map;
    const WorldShape& world = *prepared.shape;
    engine::GameObject* root = engine::GameObject::Create("Map");

    // The look: one material per surface over its painted texture.
    engine::GameObject* statics = engine::GameObject::Create("Static", &root->transform());
    // Must come before the loop, where each material finds its texture in the store by name.
    StoreLevelPictures(prepared.pictures);
    for (const WorldShape::SurfaceMesh& sm : world.meshes) {
        engine::GameObject* g = engine::GameObject::Create(sm.mesh->name, &statics->transform());
        g->AddComponent<engine::MeshFilter>()->mesh = sm.mesh;
        auto material = engine::MakeMaterial(sm.mesh->name);
        material->texture = engine::ImageStore::Find(SurfaceTextureName(sm.surface));
        // Unlit, so the sun and lamps do not shade the lava and it keeps its glow in shadow.
        if (sm.surface == Surface::Lava) {
            material->emission = {1.0f, 0.42f, 0.08f};
            material->unlit = true;
        }
        if (sm.surface == Surface::Dome) material->emission = {0.05f, 0.08f, 0.10f};
        g->AddComponent<engine::MeshRenderer>()->SetSharedMaterial(material);
    }

    // Collision: one object per block (many colliders on one object cost far more to add).
    engine::GameObject* colliders = engine::GameObject::Create("Colliders", &root->transform());
    for (size_t i = 0; i < world.colliders.size(); ++i) {
        const Piece& p = world.colliders[i];
        engine::GameObject* g = engine::GameObject::Create(LookOf(p.surface).name, &colliders->transform());
        g->transform().SetPositionAndRotation(p.center, p.rotation);
        // The radius is half of size.x, as in PieceMesh, so the collider matches the drawn sphere.
        if (p.shape == Shape::Dome) {
            g->AddComponent<engine::SphereCollider>()->SetRadius(p.size.x * 0.5f);
        } else if (p.shape == Shape::Cylinder) {
            g->AddComponent<engine::BoxCollider>()->SetSize(CylinderBlock(p));
        } else {
            g->AddComponent<engine::BoxCollider>()->SetSize(p.size);
        }
    }
    // Empty when the map has neither a height field nor solid spires; its flat ground then comes
    // from box pieces.
    if (!world.terrainIndices.empty()) {
        engine::GameObject* terrain = engine::GameObject::Create("Terrain", &root->transform());
        terrain->AddComponent<engine::MeshCollider>()->SetMesh(world.terrainVertices, world.terrainIndices);
    }

    // The lava: deadly volumes the player can walk into, a little wider than the glow.
    for (const LavaSheet& lava : map.lava) {
        engine::GameObject* g = engine::GameObject::Create(lava.name, &root->transform());
        g->tag = GameOver::kVolumeTag;
        // The sheet gives lava in plan, so the second coordinate of its centre and size is z in
        // the world.
        g->transform().SetPosition({lava.centre.x, -0.3f, lava.centre.y});
        auto* volume = g->AddComponent<engine::BoxCollider>();
        // The extra metre reaches half a metre past each side: a 6 by 4 m pool gets a 7 by 5 m
        // volume. With its middle at -0.3 and a height of 2.4 it spans -1.5 to 0.9, so it catches
        // feet at ground level as well as a body sunk below it.
        volume->SetSize({lava.size.x + 1, 2.4f, lava.size.y + 1});
        volume->SetIsTrigger(true);
        g->AddComponent<GameOver>();
    }

    // Light, sky and fog.
    engine::GameObject* sun = engine::GameObject::Create("Directional Light", &root->transform());
    sun->transform().SetRotation(engine::math::Euler(map.sky.sunEuler));
    auto* light = sun->AddComponent<engine::Light>();
    light->type = engine::LightType::Directional;
    light->color = map.sky.sun;
    light->intensity = map.sky.sunIntensity;
    light->shadows = true;
    for (size_t i = 0; i < map.lamps.size(); ++i) {
        const LampSheet& l = map.lamps[i];
        engine::GameObject* g =
            engine::GameObject::Create("Lamp" + std::to_string(i + 1), &root->transform());
        g->transform().SetPosition(l.position);
        auto* lamp = g->AddComponent<engine::Light>();
        lamp->type = engine::LightType::Point;
        lamp->color = l.color;
        lamp->range = l.range;
        lamp->intensity = l.intensity;
    }
    // These settings are global and outlive a scene, so each is written on every build, including
    // the fog distances and density that the chosen mode may not use. A setting left out would
    // keep the value of the previous map.
    engine::RenderSettings::skyTopColor = map.sky.top;
    engine::RenderSettings::skyHorizonColor = map.sky.horizon;
    engine::RenderSettings::ambientLight = map.sky.ambient;
    engine::RenderSettings::fog = true;
    engine::RenderSettings::fogColor = map.sky.fog;
    engine::RenderSettings::fogMode = map.sky.fogMode;
    engine::RenderSettings::fogStartDistance = map.sky.fogStart;
    engine::RenderSettings::fogEndDistance = map.sky.fogEnd;
    engine::RenderSettings::fogDensity = map.sky.fogDensity;

    if (world.navMesh) engine::NavMesh::SetActive(world.navMesh);
    return root;
}

}  // namespace scenes
