// Filling the bake's triangle soup: raw triangles, boxes and floors from the
// level tables, and (FromScene) the static colliders of the loaded scene.
#include "engine/nav/nav_mesh_source.h"

#include <cassert>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/physics/physics_system.h"

namespace engine {

void NavMeshSource::AppendArea(size_t triangles, NavArea area) {
    // An empty list means "all walkable"; it is filled out as soon as one
    // triangle is not, so that indices and areas keep lining up.
    if (areas.empty() && area == NavArea::Walkable) return;
    if (areas.empty()) areas.assign(triangleCount() - triangles, NavArea::Walkable);
    areas.insert(areas.end(), triangles, area);
}

void NavMeshSource::AddTriangles(const float* xyz, size_t vertexCount, const int* tris, size_t triangleCount,
                                 NavArea area) {
    assert((xyz || vertexCount == 0) && (tris || triangleCount == 0) && "AddTriangles: null arrays");
    const int base = static_cast<int>(this->vertexCount());
    vertices.insert(vertices.end(), xyz, xyz + vertexCount * 3);
    // Bad indices are kept as they are (offset): the bake checks and reports them.
    for (size_t i = 0; i < triangleCount * 3; ++i) indices.push_back(tris[i] + base);
    AppendArea(triangleCount, area);
}

void NavMeshSource::AddTriangles(const std::vector<float>& xyz, const std::vector<int>& tris, NavArea area) {
    AddTriangles(xyz.data(), xyz.size() / 3, tris.data(), tris.size() / 3, area);
}

void NavMeshSource::AddBox(const Vector3& center, const Vector3& size, const Quaternion& rotation,
                           NavArea area) {
    const Vector3 h = size * 0.5f;
    float xyz[8 * 3];
    for (int i = 0; i < 8; ++i) {
        // Corner i: bit 0 picks +x, bit 1 +y, bit 2 +z.
        Vector3 local{(i & 1) ? h.x : -h.x, (i & 2) ? h.y : -h.y, (i & 4) ? h.z : -h.z};
        Vector3 p = center + rotation * local;
        xyz[i * 3 + 0] = p.x;
        xyz[i * 3 + 1] = p.y;
        xyz[i * 3 + 2] = p.z;
    }
    // Two triangles a face, each with cross(v1 - v0, v2 - v0) pointing outwards.
    static const int kFaces[12 * 3] = {
        2, 6, 3, 3, 6, 7,  // +y (top)
        0, 1, 4, 1, 5, 4,  // -y (bottom)
        1, 3, 5, 3, 7, 5,  // +x
        0, 4, 2, 2, 4, 6,  // -x
        4, 5, 6, 5, 7, 6,  // +z
        0, 2, 1, 1, 2, 3,  // -z
    };
    AddTriangles(xyz, 8, kFaces, 12, area);
}

void NavMeshSource::AddFloor(const Vector3& center, float sizeX, float sizeZ, NavArea area) {
    const float hx = sizeX * 0.5f, hz = sizeZ * 0.5f;
    const float xyz[4 * 3] = {
        center.x - hx, center.y, center.z - hz,  //
        center.x + hx, center.y, center.z - hz,  //
        center.x - hx, center.y, center.z + hz,  //
        center.x + hx, center.y, center.z + hz,
    };
    static const int kTris[2 * 3] = {0, 2, 1, 1, 2, 3};
    AddTriangles(xyz, 4, kTris, 2, area);
}

NavMeshSource NavMeshSource::FromScene(unsigned layerMask) {
    NavMeshSource source;
    PhysicsSystem* physics = Engine::Exists() ? Engine::Get().GetSystem<PhysicsSystem>() : nullptr;
    if (!physics) {
        Log::Error("NAV: no physics system is running, so there are no static colliders to bake from");
        return source;
    }
    // The physics library winds triangles as we do (cross(b - a, c - a) out of the solid).
    physics->CollectStaticGeometry(source.vertices, source.indices, static_cast<int>(layerMask));
    if (source.empty()) Log::Warning("NAV: no static colliders on the layers {:#x} to bake from", layerMask);
    return source;
}

void NavMeshSource::Clear() {
    vertices.clear();
    indices.clear();
    areas.clear();
}

}  // namespace engine
