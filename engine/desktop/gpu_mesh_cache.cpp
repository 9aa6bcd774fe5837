// Mesh upload: one interleaved vertex buffer (position, normal, colour, uv)
// and a 16- or 32-bit index buffer per mesh.
#include "engine/desktop/gpu_mesh_cache.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include "engine/core/log.h"

namespace engine {
namespace {

// Copies meshes into GL buffers, in a map keyed by the mesh's address. Get hands new, changed or
// expired entries to Refresh, which frees the old buffers, checks the mesh and calls Upload to
// pack vertices and write indices. Collect drops entries whose owner is gone and Release drops
// them all; both delete GL objects, so the context must be current.
uint8_t ToByte(float v) {
    // Adding 0.5 makes the truncating cast round to nearest: 0.5 becomes 127.5, then 128.
    return static_cast<uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f);
}

}  // namespace

GpuMeshCache::~GpuMeshCache() {
    // GL objects need the context; the owner calls Release() while it is current.
}

// Empties the entry but leaves it in the map. Zero names are skipped, so a newly made entry can
// pass through, and an indexCount of 0 makes Get return null.
void GpuMeshCache::Free(GpuMesh& m) {
    if (m.vao) glDeleteVertexArrays(1, &m.vao);
    if (m.vertexBuffer) glDeleteBuffers(1, &m.vertexBuffer);
    if (m.indexBuffer) glDeleteBuffers(1, &m.indexBuffer);
    m.vao = m.vertexBuffer = m.indexBuffer = 0;
    m.indexCount = 0;
    m.cpuVertices.clear();
    m.cpuIndices.clear();
    m.clusters.clear();
}

void GpuMeshCache::Release() {
    for (auto& [key, m] : meshes_) Free(m);
    meshes_.clear();
}

void GpuMeshCache::Collect() {
    for (auto it = meshes_.begin(); it != meshes_.end();) {
        if (it->second.source.expired()) {
            Free(it->second);
            // erase returns the next entry, so the iterator advances only in the other branch.
            it = meshes_.erase(it);
        } else {
            ++it;
        }
    }
}

const GpuMesh* GpuMeshCache::Refresh(const Mesh& mesh, const MeshHandle& handle) {
    auto it = meshes_.find(&mesh);
    if (it == meshes_.end()) it = meshes_.emplace(&mesh, GpuMesh{}).first;
    GpuMesh& m = it->second;
    Free(m);
    // The handle may be empty (a mesh no shared pointer owns); Collect then
    // frees the copy at the end of the frame and it is uploaded again next time.
    m.source = handle;
    // Set before the checks, so while the handle lives Get answers null for a broken or empty mesh
    // of this version without coming back here.
    m.version = mesh.version;
    std::string why;
    if (!mesh.IsValid(&why)) {
        Log::Error("RENDER: mesh '{}' cannot be drawn: {}", mesh.name, why);
        return nullptr;
    }
    if (mesh.indices.empty()) return nullptr;
    Upload(mesh, m);
    return &m;
}

void GpuMeshCache::Upload(const Mesh& mesh, GpuMesh& out) {
    const size_t n = mesh.positions.size();
    std::vector<PackedVertex> vertices(n);
    for (size_t i = 0; i < n; ++i) {
        PackedVertex& v = vertices[i];
        std::memcpy(v.position, &mesh.positions[i], sizeof v.position);
        // The vertex layout is fixed, so a mesh without normals, colours or uv gets constant fill
        // values.
        Vector3 normal = mesh.normals.empty() ? Vector3{0, 1, 0} : mesh.normals[i];
        std::memcpy(v.normal, &normal, sizeof v.normal);
        Color c = mesh.colors.empty() ? Color::White() : mesh.colors[i];
        v.color[0] = ToByte(c.r);
        v.color[1] = ToByte(c.g);
        v.color[2] = ToByte(c.b);
        v.color[3] = ToByte(c.a);
        Vector2 uv = mesh.uv.empty() ? Vector2{0, 0} : mesh.uv[i];
        v.uv[0] = uv.x;
        v.uv[1] = uv.y;
    }

    glGenVertexArrays(1, &out.vao);
    // Bound first because the vertex array records the attribute pointers and the index buffer
    // binding made below.
    glBindVertexArray(out.vao);
    glGenBuffers(1, &out.vertexBuffer);
    glBindBuffer(GL_ARRAY_BUFFER, out.vertexBuffer);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(PackedVertex)),
                 vertices.data(), GL_STATIC_DRAW);
    BindPackedVertexLayout();

    // MakeClusters reorders this copy, as the mesh is const. It has to run before the indices are
    // kept or uploaded, because each cluster's firstIndex refers to the new order.
    std::vector<uint32_t> indices = mesh.indices;
    if (mesh.triangleCount() >= kClusterMinTriangles) out.clusters = MakeClusters(mesh, indices);
    // Independent of the cluster test: a mesh with 500 vertices and 3000 triangles gets both.
    if (n <= kMergeMaxVertices) {
        out.cpuVertices = vertices;
        out.cpuIndices = indices;
    }
    glGenBuffers(1, &out.indexBuffer);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, out.indexBuffer);
    // With 65536 vertices the highest index is 65535, the largest a uint16_t holds.
    if (n <= 65536) {
        std::vector<uint16_t> small(indices.begin(), indices.end());
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(small.size() * sizeof(uint16_t)),
                     small.data(), GL_STATIC_DRAW);
        out.indexType = GL_UNSIGNED_SHORT;
    } else {
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(uint32_t)),
                     indices.data(), GL_STATIC_DRAW);
        out.indexType = GL_UNSIGNED_INT;
    }
    out.indexCount = static_cast<GLsizei>(mesh.indices.size());
    glBindVertexArray(0);
    ++uploads_;
}

std::vector<MeshCluster> GpuMeshCache::MakeClusters(const Mesh& mesh, std::vector<uint32_t>& indices) {
    const size_t triangles = indices.size() / 3;
    // The grid spans the two longest axes of the mesh's box (X and Z for terrain).
    const Vector3 size = mesh.bounds.size();
    // Leaves out the strictly shortest axis: a 100 × 5 × 80 box gives a = 0 and b = 2. Ties for
    // shortest keep X and Y.
    int a = 0, b = 1;
    if (size.y < size.x && size.y < size.z)
        b = 2;
    else if (size.x < size.y && size.x < size.z)
        a = 2;
    // Cells per side, so the grid has the square of this: 16384 triangles / 256 = 64, root 8,
    // giving 64 buckets.
    const int cells = std::clamp(
        static_cast<int>(std::sqrt(static_cast<double>(triangles) / kClusterTargetTriangles)), 1, 16);
    const Vector3 lo = mesh.bounds.min();
    auto cellOf = [&](float v, int axis) {
        // A flat axis would divide by zero, so it uses 1. The clamp below moves a point on the
        // upper edge from cell 8 of 8 into cell 7.
        const float extent = size[axis] > 0 ? size[axis] : 1.0f;
        return std::clamp(static_cast<int>((v - lo[axis]) / extent * static_cast<float>(cells)), 0,
                          cells - 1);
    };
    std::vector<std::vector<uint32_t>> buckets(static_cast<size_t>(cells * cells));
    for (size_t t = 0; t < triangles; ++t) {
        const uint32_t* tri = &indices[t * 3];
        const Vector3 centre =
            (mesh.positions[tri[0]] + mesh.positions[tri[1]] + mesh.positions[tri[2]]) / 3.0f;
        // The centre alone picks the bucket, so no triangle is split or repeated, though the boxes
        // of neighbouring clusters may overlap.
        auto& bucket = buckets[static_cast<size_t>(cellOf(centre[a], a) * cells + cellOf(centre[b], b))];
        bucket.insert(bucket.end(), tri, tri + 3);
    }
    std::vector<MeshCluster> clusters;
    // The buckets hold copies of the indices, so the list can be emptied and refilled.
    indices.clear();
    for (const auto& bucket : buckets) {
        if (bucket.empty()) continue;
        MeshCluster c;
        c.firstIndex = static_cast<uint32_t>(indices.size());
        c.indexCount = static_cast<uint32_t>(bucket.size());
        // Starts as a point on the bucket's first vertex and grows over whole triangles, not just
        // their centres.
        c.bounds = Bounds(mesh.positions[bucket[0]], Vector3(0.0f));
        for (uint32_t i : bucket) c.bounds.Encapsulate(mesh.positions[i]);
        indices.insert(indices.end(), bucket.begin(), bucket.end());
        clusters.push_back(c);
    }
    return clusters;
}

// Each pointer call captures the buffer bound to GL_ARRAY_BUFFER at that moment, so the vertex
// array and the buffer must be bound beforehand. The last argument is a byte offset into that
// buffer.
void BindPackedVertexLayout() {
    const auto stride = static_cast<GLsizei>(sizeof(PackedVertex));
    glEnableVertexAttribArray(kAttribPosition);
    glVertexAttribPointer(kAttribPosition, 3, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(PackedVertex, position)));
    glEnableVertexAttribArray(kAttribNormal);
    glVertexAttribPointer(kAttribNormal, 3, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(PackedVertex, normal)));
    glEnableVertexAttribArray(kAttribColor);
    // GL_TRUE normalises the bytes, so 255 reaches the shader as 1.0, undoing ToByte's scaling.
    glVertexAttribPointer(kAttribColor, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                          reinterpret_cast<const void*>(offsetof(PackedVertex, color)));
    glEnableVertexAttribArray(kAttribUv);
    glVertexAttribPointer(kAttribUv, 2, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(PackedVertex, uv)));
}

}  // namespace engine
