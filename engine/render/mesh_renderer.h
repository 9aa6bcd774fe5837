// Draws the mesh of the MeshFilter on the same object with the renderer's
// materials: the level's blocks, props, enemies and gun models.
#pragma once

#include "engine/core/object.h"
#include "engine/render/mesh_filter.h"
#include "engine/render/renderer.h"

namespace engine {

class MeshRenderer : public Renderer {
  public:
    MeshRenderer() : Renderer(RendererKind::Mesh) {}

    /// The mesh of the MeshFilter on this object, or null.
    const Mesh* mesh() const;
    /// The mesh's box placed by the object's transform (a zero box at the
    /// object's position when there is no mesh).
    Bounds bounds() const override;
    bool hasContent() const override { return mesh() != nullptr; }

  private:
    MeshFilter* Filter() const;
    mutable Ref<MeshFilter> filter_;  // found on first use, found again if it goes
};

}  // namespace engine
