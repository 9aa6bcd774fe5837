// Draws the world as each camera sees it, in camera depth order: the opaque
// surfaces front to back, the sky behind them, then transparent surfaces,
// particles and ribbons far to near. Lit by the sun and up to four nearby
// lamps, fogged; when the sun asks for shadows, a shadow map on a GPU and
// blob shadows under the small casters on a software rasteriser.
//
// Draw calls cost a software renderer dearly per object, so small props are
// placed on the CPU into one merged batch per material each frame, large
// meshes (terrain) are drawn cluster by cluster as far as they are in view,
// and everything else is instanced.
#pragma once

#include <epoxy/gl.h>

#include <array>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/desktop/desktop_options.h"
#include "engine/desktop/gl_program.h"
#include "engine/desktop/gpu_mesh_cache.h"
#include "engine/desktop/render_counters.h"
#include "engine/desktop/texture_cache.h"
#include "engine/render/plane.h"
#include "engine/render/render_world.h"

namespace engine {

class Camera;
class Material;

struct SceneRendererSettings {
    ShadowMode shadows = ShadowMode::Auto;
    int shadowMapSize = 1024;      // texels on a side
    float shadowDistance = 25.0f;  // metres from the camera that get shadows (map or blobs)
    float blobMaxSize = 6.0f;      // metres: larger casters (buildings, hills) get no blob
    float renderScale =
        1.0f;  // 0.5..1: the world is drawn at this share of the window's pixels, then stretched
};

class SceneRenderer {
  public:
    SceneRenderer() = default;
    SceneRenderer(const SceneRenderer&) = delete;
    SceneRenderer& operator=(const SceneRenderer&) = delete;

    /// Builds the shaders for `dialect`; false with the driver's message when one fails.
    bool Init(GlslDialect dialect, TextureCache& textures, std::string& error);
    /// Frees the GPU objects (while the context is current).
    void Release();
    /// Draws each kind of surface once (every world program, blend mode, kind of
    /// picture, merged and instanced meshes, effects, sky) into the bound
    /// framebuffer and clears it again. A software rasteriser compiles a shader
    /// for each such combination the first time it is drawn (tens of
    /// milliseconds each without its disk cache); doing it here, behind the
    /// first frame shown, keeps those compiles out of the game's play.
    void WarmUp(int width, int height);

    /// Draws every enabled camera into the bound framebuffer of `width` × `height` pixels.
    void Render(int width, int height, RenderCounters& counters);

    SceneRendererSettings& settings() { return settings_; }
    /// The shadow technique in use: Auto resolved for this GPU.
    ShadowMode activeShadowMode() const;
    /// The context draws on the CPU (llvmpipe, softpipe, SwiftShader).
    bool softwareRasterizer() const { return software_; }
    /// The shadow-map programs exist: built at Init where shadow maps are the
    /// technique, or the first frame one is drawn after the settings ask for them.
    bool shadowProgramsBuilt() const { return shadowProgram_.valid(); }
    GpuMeshCache& meshes() { return meshes_; }

  private:
    struct WorldProgram {
        GlProgram program;
        GLint viewProjection = -1, viewDepth = -1, materialColor = -1, uvTransform = -1, ambient = -1,
              sunDirection = -1, sunColor = -1, pointPosition = -1, pointColor = -1, pointCount = -1,
              unlit = -1, shadowMatrix = -1, texture = -1, emission = -1, alphaCutoff = -1, shadowMap = -1,
              fogColor = -1, fog = -1, fogScale = -1;
        bool Build(std::string_view name, GlslDialect dialect, std::span<const std::string_view> defines,
                   std::string& error);
    };
    /// One renderer seen this frame.
    struct Item {
        const GpuMesh* mesh;
        const Material* material;
        float depth;        // view depth of its box's centre
        uint32_t instance;  // index into models_
        bool mirrored;      // its model matrix turns the mesh inside out (a negative scale)
    };
    /// One draw: instanced (a mesh, `count` instances from `first`) or merged
    /// (a run of the merged index stream from `first`, `count` indices).
    struct Draw {
        bool merged;
        const GpuMesh* mesh;
        const Material* material;
        float depth;
        uint32_t first, count;
        bool mirrored;  // instanced draws of mirrored instances: their faces wind the other way
    };
    struct EffectVertex {
        float position[3];
        uint8_t color[4];
        float uv[2];
    };
    struct EffectDraw {
        const Material* material;
        float depth;
        uint32_t firstQuad, quadCount;
        bool blobs;  // the blob shadows: drawn on the opaque ground, before the sky
    };
    struct FrameLights {
        Vector3 sunDirection{0, 1, 0};  // towards the sun
        Vector3 sunColor{0, 0, 0};
        bool sunShadows = false;
        int pointCount = 0;
        Vector4 pointPosition[4];
        Vector3 pointColor[4];
    };
    /// What one pass draws: the draws in order and the streams they read.
    struct DrawList {
        std::vector<Draw> draws;
        std::vector<Matrix4x4> instances;  // instanced draws' model matrices, in draw order
        std::vector<PackedVertex> mergedVertices;
        std::vector<uint32_t> mergedIndices;
        void Clear() {
            draws.clear();
            instances.clear();
            mergedVertices.clear();
            mergedIndices.clear();
        }
    };
    struct Streams {
        GLuint instances = 0, vertices = 0, indices = 0, mergedVao = 0;
    };

    void RenderCamera(Camera& camera, RenderCounters& counters);
    void GatherLights(const Vector3& eye, FrameLights& out) const;
    /// Sorts `items` into `out`: merged batches per material for small meshes
    /// (without the triangles that face away from `eye`, when given), instanced
    /// batches per mesh and material for the rest; near to far, or far to near
    /// (`farToNear`, transparent things) with only neighbours merged.
    void BuildDraws(std::vector<Item>& items, bool farToNear, const Vector3* eye, DrawList& out) const;
    void Upload(const DrawList& list, Streams& streams);
    void DrawPass(WorldProgram* program, const DrawList& list, const Streams& streams, bool transparent,
                  const std::array<Plane, 6>& planes, RenderCounters& counters);
    void BindMaterial(WorldProgram& p, const Material& m);
    void SetFrameUniforms(WorldProgram& p, const Matrix4x4& viewProjection, const Vector4& viewDepth,
                          const FrameLights& lights);
    /// The shadow-map programs (world with shadows, its cutout, the depth pass).
    bool BuildShadowPrograms(std::string& error);
    /// Built now if they were not yet; false (logged once) when they cannot be.
    bool ShadowProgramsReady();
    bool RenderShadowMap(const Camera& camera, const FrameLights& lights, Matrix4x4& shadowMatrix,
                         RenderCounters& counters);
    void DrawSky(const Camera& camera);
    /// The sky program's screen-filling triangle with `texture` bound (the program and its uniforms set).
    void DrawSkyTriangle(GLuint texture);
    void BuildEffects(const Camera& camera, const Vector4& viewDepth, bool blobs);
    void DrawEffects(const Matrix4x4& viewProjection, const Vector4& viewDepth, bool blobs,
                     RenderCounters& counters);
    void EnsureQuadIndices(uint32_t quads);
    const GpuMesh* GpuFor(const class MeshRenderer& r);

    SceneRendererSettings settings_;
    TextureCache* textures_ = nullptr;
    GpuMeshCache meshes_;
    WorldProgram world_, worldCutout_, worldShadowed_, worldCutoutShadowed_;
    GlProgram shadowProgram_;
    GLint shadowViewProjection_ = -1;
    GlProgram skyProgram_;
    GlProgram effectProgram_;
    GLuint emptyVao_ = 0;
    Streams opaqueStreams_, transparentStreams_, shadowStreams_;
    GLuint effectVao_ = 0, effectBuffer_ = 0, quadIndexBuffer_ = 0;
    uint32_t quadIndexCapacity_ = 0;
    GLuint shadowTexture_ = 0, shadowFramebuffer_ = 0;
    // The smaller picture of a render scale below 1, stretched onto the window after the cameras.
    bool PrepareScaledTarget(int width, int height);
    GLuint scaledFramebuffer_ = 0, scaledColor_ = 0, scaledDepth_ = 0;
    int scaledWidth_ = 0, scaledHeight_ = 0;
    GLuint target_ = 0;  // the framebuffer the cameras draw into this frame
    float scale_ = 1;    // the render scale of this frame
    int shadowTextureSize_ = 0;
    bool software_ = false;
    GlslDialect dialect_{};
    bool shadowProgramsFailed_ = false;  // logged once; the frame goes on without shadow maps
    std::shared_ptr<Material> blobMaterial_;

    // Per-camera scratch, kept to reuse its storage.
    VisibleSet visible_;
    std::vector<Matrix4x4> models_;
    std::vector<Item> opaqueItems_, transparentItems_, casterItems_;
    DrawList opaque_, transparent_, casters_;
    std::vector<EffectVertex> effectVertices_;
    std::vector<EffectDraw> effectDraws_;
};

}  // namespace engine
