// Visible-set collection.
#include "engine/render/render_world.h"

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/render/camera.h"
#include "engine/render/geometry_utility.h"
#include "engine/render/line_renderer.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/particle_system.h"
#include "engine/render/render_settings.h"

namespace engine {
namespace {

// Decides what a camera draws by putting live renderers through one test, Passes, which the
// whole-frame collection and the single-renderer query share, so both apply the same rules. It
// also resets the scene look when the active scene unloads.
bool InMask(const Camera& camera, const Renderer& r) {
    return (camera.cullingMask >> static_cast<unsigned>(r.gameObject().layer())) & 1u;
}

// The box test comes last, because bounds() walks all live particles of a particle system and is
// worth computing only for candidates that pass the rest.
bool Passes(const Camera& camera, const Renderer& r, const std::array<Plane, 6>& planes) {
    return r.isLive() && InMask(camera, r) && r.hasContent() &&
           GeometryUtility::TestPlanesAABB(planes, r.bounds());
}

}  // namespace

void RenderWorld::CollectVisible(const Camera& camera, VisibleSet& out) {
    out.Clear();
    const std::array<Plane, 6> planes = camera.CalculateFrustumPlanes();
    for (Renderer* r : Renderer::allRenderers()) {
        if (!Passes(camera, *r, planes)) continue;
        // The casts are unchecked, so the kind a class hands to Renderer's constructor must match
        // its real type.
        switch (r->kind()) {
            case RendererKind::Mesh:
                out.meshes.push_back(static_cast<MeshRenderer*>(r));
                break;
            case RendererKind::Line:
                out.lines.push_back(static_cast<LineRenderer*>(r));
                break;
            case RendererKind::Particles:
                out.particles.push_back(static_cast<ParticleSystem*>(r));
                break;
        }
    }
}

bool RenderWorld::IsVisible(const Camera& camera, const Renderer& r) {
    return Passes(camera, r, camera.CalculateFrustumPlanes());
}

void RenderWorld::SceneUnloading(Scene& scene) {
    // Only the active scene carries a look; the kept-objects scene unloads with the engine.
    if (Engine::Exists() && &scene == &Engine::Get().activeScene()) RenderSettings::Reset();
}

}  // namespace engine
