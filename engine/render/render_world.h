// What a camera sees this frame: the enabled renderers on active objects whose
// layer is in the camera's mask and whose box is inside its view volume. The
// desktop renderer draws exactly this set; the work walks the live-renderer
// list, never the scene tree. As an engine system it also puts RenderSettings
// back to the defaults when a scene unloads.
#pragma once

#include <cstddef>
#include <vector>

#include "engine/core/engine_system.h"

namespace engine {

class Camera;
class Renderer;
class MeshRenderer;
class LineRenderer;
class ParticleSystem;

/// Pointers valid for the current frame only: collect again every frame.
struct VisibleSet {
    std::vector<MeshRenderer*> meshes;
    std::vector<LineRenderer*> lines;
    std::vector<ParticleSystem*> particles;
    void Clear() {
        meshes.clear();
        lines.clear();
        particles.clear();
    }
    size_t size() const { return meshes.size() + lines.size() + particles.size(); }
};

class RenderWorld : public EngineSystem {
  public:
    /// Fills `out` (cleared first; its storage is reused) with what `camera` sees.
    static void CollectVisible(const Camera& camera, VisibleSet& out);
    /// One renderer against one camera: live, layer in the mask, something to
    /// draw, and its box inside or crossing the view volume.
    static bool IsVisible(const Camera& camera, const Renderer& renderer);

    void SceneUnloading(Scene& scene) override;
};

}  // namespace engine
