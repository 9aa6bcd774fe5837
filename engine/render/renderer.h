// The base of everything drawn in the world (meshes, lines, particles): an
// on/off switch, the material list, shadow flags and the world box the
// cameras cull with. Enabled renderers on active objects are kept in one list
// so that drawing never walks the whole scene.
#pragma once

#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/bounds.h"
#include "engine/render/material.h"

namespace engine {

enum class RendererKind { Mesh, Line, Particles };

class Renderer : public Behaviour {
  public:
    ~Renderer() override;

    /// Materials, one per sub-mesh; usually one. Shared with other renderers.
    std::vector<MaterialHandle> materials;
    bool castShadows = true;
    bool receiveShadows = true;

    /// The first material, or null.
    MaterialHandle sharedMaterial() const { return materials.empty() ? nullptr : materials[0]; }
    /// Makes `m` the first material (adding a slot when there is none).
    void SetSharedMaterial(MaterialHandle m);
    /// This renderer's own copy of its first material, made on first use (from the
    /// shared one, or a plain white one when there is none); later edits touch only
    /// this renderer. Giving the renderer another material drops the copy.
    Material& MaterialInstance();

    /// World-space box around what this renderer draws.
    virtual Bounds bounds() const = 0;
    /// False when there is nothing to draw at the moment (no mesh, no points, no particles).
    virtual bool hasContent() const = 0;
    RendererKind kind() const { return kind_; }

    /// Every enabled renderer on an active object, in no particular order. Do not
    /// keep the list across frames; do not enable or disable renderers while walking it.
    static const std::vector<Renderer*>& allRenderers();

    void OnEnable() override;
    void OnDisable() override;

  protected:
    explicit Renderer(RendererKind kind) : kind_(kind) {}

  private:
    void Unregister();
    RendererKind kind_;
    int registryIndex_ = -1;
    MaterialHandle instance_;
};

}  // namespace engine
