// The GPU copies of the game's meshes: each Mesh is uploaded the first time a
// camera sees it and then shared by every renderer that shows it (a level's
// hundred crates are one upload); a mesh whose version changes is uploaded
// again, and copies of meshes nobody holds any more are freed. Small props
// also keep a packed copy in memory, which the renderer places into merged
// batches; large meshes (terrain) are cut into clusters that are culled apart.
#pragma once

#include <epoxy/gl.h>

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/core/bounds.h"
#include "engine/render/mesh.h"

namespace engine {

/// Vertex attribute slots shared by the mesh buffers and the world shaders.
enum GpuAttribute : GLuint {
    kAttribPosition = 0,
    kAttribNormal = 1,
    kAttribColor = 2,
    kAttribUv = 3,
    kAttribModel0 = 4,  // four columns of the instance's model matrix (4..7)
};

/// One vertex as the world shaders read it (36 bytes).
struct PackedVertex {
    float position[3];
    float normal[3];
    uint8_t color[4];
    float uv[2];
};
static_assert(sizeof(PackedVertex) == 36);

/// Points the bound vertex array's attributes at PackedVertex fields of the bound buffer.
void BindPackedVertexLayout();

/// A run of a large mesh's triangles that lie close together, with their box.
struct MeshCluster {
    uint32_t firstIndex = 0;
    uint32_t indexCount = 0;
    Bounds bounds;  // local space
};

struct GpuMesh {
    GLuint vao = 0;
    GLuint vertexBuffer = 0;
    GLuint indexBuffer = 0;
    GLenum indexType = GL_UNSIGNED_SHORT;
    GLsizei indexCount = 0;  // 0: nothing to draw (an empty or broken mesh)
    uint32_t version = 0;
    std::weak_ptr<const Mesh> source;
    /// Small meshes only: the vertices and indices again, for merged batches.
    std::vector<PackedVertex> cpuVertices;
    std::vector<uint32_t> cpuIndices;
    /// Large meshes only: triangles grouped by place, in index-buffer order.
    std::vector<MeshCluster> clusters;
    bool mergeable() const { return !cpuVertices.empty(); }
};

class GpuMeshCache {
  public:
    /// Meshes with at most this many vertices are merged into batches on the CPU,
    /// which costs a software renderer far less than one instance each.
    static constexpr size_t kMergeMaxVertices = 600;
    /// Meshes with at least this many triangles are cut into clusters.
    static constexpr size_t kClusterMinTriangles = 2048;
    static constexpr size_t kClusterTargetTriangles = 256;

    GpuMeshCache() = default;
    ~GpuMeshCache();
    GpuMeshCache(const GpuMeshCache&) = delete;
    GpuMeshCache& operator=(const GpuMeshCache&) = delete;

    /// The GPU copy of `mesh`, uploaded now when it is new or changed.
    /// `handle` is asked for only on an upload: the shared pointer that owns
    /// the mesh, kept weakly so the cache can tell a freed mesh from a new one
    /// at the same address. Null when the mesh draws nothing; a broken mesh is
    /// logged once per version. Needs the GL context.
    template <typename HandleFn>
    const GpuMesh* Get(const Mesh& mesh, HandleFn&& handle) {
        auto it = meshes_.find(&mesh);
        if (it != meshes_.end() && it->second.version == mesh.version && !it->second.source.expired())
            return it->second.indexCount > 0 ? &it->second : nullptr;
        return Refresh(mesh, handle());
    }
    /// Frees the copies whose meshes are gone (called between frames).
    void Collect();
    /// Frees everything (before the GL context goes).
    void Release();

    size_t size() const { return meshes_.size(); }
    /// Uploads done so far (a mesh seen every frame counts once).
    uint64_t uploads() const { return uploads_; }

    /// Groups the triangles of `indices` by where they lie (a grid over the
    /// mesh's two longest axes) and rewrites `indices` cluster by cluster.
    static std::vector<MeshCluster> MakeClusters(const Mesh& mesh, std::vector<uint32_t>& indices);

  private:
    const GpuMesh* Refresh(const Mesh& mesh, const MeshHandle& handle);
    void Upload(const Mesh& mesh, GpuMesh& out);
    void Free(GpuMesh& m);

    std::unordered_map<const Mesh*, GpuMesh> meshes_;
    uint64_t uploads_ = 0;
};

}  // namespace engine
