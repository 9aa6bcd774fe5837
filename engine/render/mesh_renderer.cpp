// Mesh renderer bounds.
#include "engine/render/mesh_renderer.h"

#include "engine/core/game_object.h"

namespace engine {

// Finds the object's MeshFilter through a cached reference and reads the mesh from it afresh on
// each call, so a mesh swapped on the filter shows in the next bounds.
MeshFilter* MeshRenderer::Filter() const {
    MeshFilter* f = filter_.get();
    if (!f) {
        f = GetComponent<MeshFilter>();
        filter_ = f;
    }
    return f;
}

const Mesh* MeshRenderer::mesh() const {
    MeshFilter* f = Filter();
    return f ? f->mesh.get() : nullptr;
}

Bounds MeshRenderer::bounds() const {
    const Mesh* m = mesh();
    if (!m) return Bounds(transform().position(), Vector3(0.0f));
    return m->bounds.Transformed(transform().localToWorldMatrix());
}

}  // namespace engine
