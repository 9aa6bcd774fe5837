// The world passes of a frame. Ordering matters on a software renderer, which
// pays for every covered pixel: opaque draws go front to back so that the
// depth test rejects hidden pixels before they are shaded, and the sky goes
// last among the opaque things so that it only fills what nothing covered.
#include "engine/desktop/scene_renderer.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/desktop/builtin_shaders.h"
#include "engine/desktop/procedural_textures.h"
#include "engine/render/camera.h"
#include "engine/render/geometry_utility.h"
#include "engine/render/light.h"
#include "engine/render/line_renderer.h"
#include "engine/render/material.h"
#include "engine/render/mesh_builder.h"
#include "engine/render/mesh_filter.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/particle_system.h"
#include "engine/render/render_settings.h"

namespace engine {
namespace {

// These lists select the variant of the world shader that Build compiles. They are static arrays
// because Build takes a span, which only points at the entries.
constexpr std::string_view kCutout[] = {"CUTOUT"};
constexpr std::string_view kShadows[] = {"SHADOWS"};
constexpr std::string_view kCutoutShadows[] = {"CUTOUT", "SHADOWS"};

// There is one instance, built on first use. Its address matters: BuildDraws groups by material
// pointer, so renderers without a material, and the casters in RenderShadowMap, all land in the
// same group.
const Material& DefaultMaterial() {
    static const Material m("Default");
    return m;
}

// Only the first slot counts; an empty list or a null first entry gives the default. The result is
// a reference, and the items and draws keep its address, so the material must stay alive until the
// lists built from it have been drawn.
const Material& MaterialOf(const Renderer& r) {
    return r.materials.empty() || !r.materials[0] ? DefaultMaterial() : *r.materials[0];
}

// Clamps, then rounds to nearest: 0.5 gives 127.5 + 0.5 = 128, while 1.7 and 1.0 both give 255.
uint8_t Byte(float v) {
    return static_cast<uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f);
}

// The result is not clamped. A light of intensity 3 gives channels above 1, which the float
// uniforms can carry.
Vector3 Rgb(const Color& c, float scale = 1.0f) {
    return {c.r * scale, c.g * scale, c.b * scale};
}

// Distance along the camera's forward, as a dot product with (x, y, z, 1).
Vector4 ViewDepthRow(const Camera& camera) {
    // Matrices are indexed column first, so [0][2], [1][2], [2][2], [3][2] walk along the third
    // row, the one that yields view-space z. With the row at hand a depth costs one dot product
    // instead of a whole matrix multiply.
    Matrix4x4 view = camera.worldToCameraMatrix();
    return {view[0][2], view[1][2], view[2][2], view[3][2]};
}

// The mode is a float because it travels in the first component of the fog vector, next to start,
// end and density. Zero stands for no fog, so the enabled modes start at 1.
float FogModeValue() {
    if (!RenderSettings::fog) return 0;
    switch (RenderSettings::fogMode) {
        case FogMode::Linear:
            return 1;
        case FogMode::Exponential:
            return 2;
        case FogMode::ExponentialSquared:
            return 3;
    }
    return 0;
}

// glUniform calls write to the program in use, so the caller must have made the owner of these two
// locations current. The world programs and the effect program both get their fog here.
void SetFogUniforms(GLint fogColor, GLint fog) {
    const Color& c = RenderSettings::fogColor;
    glUniform3f(fogColor, c.r, c.g, c.b);
    glUniform4f(fog, FogModeValue(), RenderSettings::fogStartDistance, RenderSettings::fogEndDistance,
                RenderSettings::fogDensity);
}

// Both blended modes weight the source by its alpha and differ in what happens to the picture
// behind. With a source of 0.5 at alpha 0.5 over 0.4, Transparent gives 0.25 + 0.2 = 0.45 and
// Additive gives 0.25 + 0.4 = 0.65.
void SetBlend(BlendMode mode) {
    switch (mode) {
        case BlendMode::Opaque:
        case BlendMode::Cutout:
            glDisable(GL_BLEND);
            break;
        case BlendMode::Transparent:
            glEnable(GL_BLEND);
            glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
            break;
        case BlendMode::Additive:
            glEnable(GL_BLEND);
            glBlendFunc(GL_SRC_ALPHA, GL_ONE);
            break;
    }
}

bool IsCutout(const Material& m) {
    return m.blendMode == BlendMode::Cutout;
}

// A soft dark disc, the picture of a blob shadow (black, its darkness in alpha).
TextureHandle BlobTexture() {
    // The image store doubles as the cache: the picture is computed on the first call and found by
    // name afterwards, so Init and WarmUp get the same handle.
    TextureHandle h = ImageStore::Find("Engine/BlobShadow");
    if (h.valid()) return h;
    constexpr int kSize = 64;
    Texture2D t;
    t.name = "Engine/BlobShadow";
    t.width = t.height = kSize;
    t.pixels.resize(static_cast<size_t>(kSize) * kSize * 4);
    for (int y = 0; y < kSize; ++y) {
        for (int x = 0; x < kSize; ++x) {
            // Samples at pixel centres and maps them to -1..1, so column 0 lies at -0.984 and
            // column 63 at +0.984. The disc is therefore symmetric, with its middle between pixels
            // 31 and 32.
            const float dx = (static_cast<float>(x) + 0.5f) / kSize * 2 - 1;
            const float dy = (static_cast<float>(y) + 0.5f) / kSize * 2 - 1;
            // Full darkness over the inner half, fading out to the rim.
            const float a = std::clamp((1.0f - std::sqrt(dx * dx + dy * dy)) * 2.0f, 0.0f, 1.0f);
            uint8_t* p = &t.pixels[(static_cast<size_t>(y) * kSize + static_cast<size_t>(x)) * 4];
            p[0] = p[1] = p[2] = 0;
            // Smooths the linear ramp so that the fade has no visible crease at either end. Three
            // quarters of the way out the ramp is 0.5, the curve keeps 0.5, and the stored alpha
            // is 128.
            p[3] = Byte(a * a * (3 - 2 * a));
        }
    }
    return ImageStore::Add(std::move(t));
}

// A case-sensitive search for known names inside the driver's renderer string. A null string,
// which glGetString returns on an error, counts as hardware. The answer decides what
// ShadowMode::Auto means.
bool IsSoftwareRenderer(const char* renderer) {
    if (!renderer) return false;
    const std::string r = renderer;
    for (const char* name : {"llvmpipe", "softpipe", "SwiftShader", "Software Rasterizer"})
        if (r.find(name) != std::string::npos) return true;
    return false;
}

// The mesh's vertices placed by `model` at the end of the merged stream. With
// an `eye`, triangles facing away from it are left out (the software
// rasteriser would shade their corners before culling them); a mirroring
// model has its triangles turned round so that they still face outwards.
void AppendPlaced(const GpuMesh& g, const Matrix4x4& model, const Vector3* eye,
                  std::vector<PackedVertex>& vertices, std::vector<uint32_t>& indices) {
    // Taken before anything is appended. The mesh's own indices start at 0, so each needs this
    // offset to reach its vertices in the shared stream.
    const auto base = static_cast<uint32_t>(vertices.size());
    // Only the rotation and scale part is kept; directions and the mirror test must not see the
    // translation.
    const glm::mat3 l(model);
    // The cofactor matrix turns normals like the inverse transpose, up to scale.
    const glm::mat3 cofactor(glm::cross(l[1], l[2]), glm::cross(l[2], l[0]), glm::cross(l[0], l[1]));
    // This is the determinant of the 3x3 part. It is negative when the model mirrors an odd number
    // of axes, for example scale (-1, 1, 1), but not for (-1, -1, 1), which is a half turn.
    const bool mirrored = glm::dot(l[0], glm::cross(l[1], l[2])) < 0;
    // The cofactor matrix equals the inverse transpose times the determinant, so under a mirroring
    // model its normals come out reversed. For scale (-1, 1, 1) the normal (1, 0, 0) stays (1, 0,
    // 0), and this sign turns it into the correct (-1, 0, 0).
    const float side = mirrored ? -1.0f : 1.0f;
    for (const PackedVertex& src : g.cpuVertices) {
        // Starts from a copy so that whatever else the vertex carries passes through unchanged;
        // position and normal are then overwritten.
        PackedVertex v = src;
        const Vector4 p = model * Vector4(src.position[0], src.position[1], src.position[2], 1.0f);
        v.position[0] = p.x;
        v.position[1] = p.y;
        v.position[2] = p.z;
        Vector3 n = cofactor * Vector3(src.normal[0], src.normal[1], src.normal[2]);
        const float length = glm::length(n);
        // A zero normal in the mesh, or a model scaled flat, can leave a vector of length zero.
        // Straight up replaces it, because dividing by zero would put NaN into the lighting.
        n = length > 0 ? n * (side / length) : Vector3(0, 1, 0);
        v.normal[0] = n.x;
        v.normal[1] = n.y;
        v.normal[2] = n.z;
        vertices.push_back(v);
    }
    // Reads the placed position, not the one in the mesh, so the facing test below happens in
    // world space like `eye`. It is usable only after the vertex loop has appended them all.
    auto at = [&](uint32_t i) {
        const float* p = vertices[base + i].position;
        return Vector3(p[0], p[1], p[2]);
    };
    // Writing the bound as t + 2 < size keeps an empty index list from wrapping around in unsigned
    // arithmetic, and ignores an incomplete triangle at the end.
    for (size_t t = 0; t + 2 < g.cpuIndices.size(); t += 3) {
        uint32_t a = g.cpuIndices[t], b = g.cpuIndices[t + 1], c = g.cpuIndices[t + 2];
        // This has to come before the facing test, which derives the outward side from the corner
        // order.
        if (mirrored) std::swap(b, c);
        if (eye) {
            // The face looks along cross(b − a, c − a) (the mesh convention); seen from behind it is skipped.
            const Vector3 pa = at(a);
            // Zero is dropped too: such a triangle is either seen exactly edge-on or has no area,
            // and covers no pixels. Its vertices stay in the stream, merely unreferenced.
            if (glm::dot(glm::cross(at(b) - pa, at(c) - pa), *eye - pa) <= 0) continue;
        }
        indices.push_back(base + a);
        indices.push_back(base + b);
        indices.push_back(base + c);
    }
}

// Attaches the model matrices, starting at instance `first`, to the vertex array that is bound
// now. The start goes into the byte offset, because the draw calls used here always count
// instances from 0. With 64-byte matrices and first = 3, column 2 begins at 192 + 32 = 224.
void PointInstanceAttributes(GLuint buffer, uint32_t first) {
    // glVertexAttribPointer records the buffer bound at the time of the call, so this binding must
    // come first.
    glBindBuffer(GL_ARRAY_BUFFER, buffer);
    const GLsizei stride = sizeof(Matrix4x4);
    const size_t base = static_cast<size_t>(first) * sizeof(Matrix4x4);
    // A matrix attribute takes four consecutive locations, one four-float column in each.
    for (GLuint c = 0; c < 4; ++c) {
        glEnableVertexAttribArray(kAttribModel0 + c);
        glVertexAttribPointer(kAttribModel0 + c, 4, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<const void*>(base + sizeof(float) * 4 * c));
        // A divisor of 1 advances the matrix once per instance; with the default of 0 it would
        // advance with every vertex.
        glVertexAttribDivisor(kAttribModel0 + c, 1);
    }
}

// Merged vertices are already in the world: the model matrix is the identity,
// given as constant attribute values (the merged stream has no such arrays).
void IdentityModelAttributes() {
    // Constant attribute values are context state and are not stored in the vertex array. A shader
    // reads them wherever the bound vertex array has that attribute's array disabled.
    for (GLuint c = 0; c < 4; ++c)
        glVertexAttrib4f(kAttribModel0 + c, c == 0 ? 1.0f : 0.0f, c == 1 ? 1.0f : 0.0f, c == 2 ? 1.0f : 0.0f,
                         c == 3 ? 1.0f : 0.0f);
}

}  // namespace

// Compiles one variant and looks up its uniforms. Locations and uniform values belong to a linked
// program, so each variant needs its own set of both, which is why SetFrameUniforms runs once per
// variant.
bool SceneRenderer::WorldProgram::Build(std::string_view name, GlslDialect dialect,
                                        std::span<const std::string_view> defines, std::string& error) {
    if (!program.Build(name, dialect, BuiltinShaders::WorldVertex(), BuiltinShaders::WorldFragment(), error,
                       defines))
        return false;
    viewProjection = program.Uniform("uViewProjection");
    viewDepth = program.Uniform("uViewDepth");
    materialColor = program.Uniform("uMaterialColor");
    uvTransform = program.Uniform("uUvTransform");
    ambient = program.Uniform("uAmbient");
    sunDirection = program.Uniform("uSunDirection");
    sunColor = program.Uniform("uSunColor");
    pointPosition = program.Uniform("uPointPosition");
    pointColor = program.Uniform("uPointColor");
    pointCount = program.Uniform("uPointCount");
    unlit = program.Uniform("uUnlit");
    shadowMatrix = program.Uniform("uShadowMatrix");
    texture = program.Uniform("uTexture");
    emission = program.Uniform("uEmission");
    alphaCutoff = program.Uniform("uAlphaCutoff");
    shadowMap = program.Uniform("uShadowMap");
    fogColor = program.Uniform("uFogColor");
    fog = program.Uniform("uFog");
    fogScale = program.Uniform("uFogScale");
    // The program must be current for the sampler units to be stored in it. They are set once:
    // BindMaterial puts the surface picture on unit 0, and RenderCamera puts the shadow map on
    // unit 1. The program is left in use.
    glUseProgram(program.id());
    glUniform1i(texture, 0);
    glUniform1i(shadowMap, 1);
    return true;
}

// Needs a current GL context. The first program that fails to build ends it with false and the
// reason in `error`. The texture cache is kept by address and must outlive this renderer.
bool SceneRenderer::Init(GlslDialect dialect, TextureCache& textures, std::string& error) {
    textures_ = &textures;
    dialect_ = dialect;
    // Must be known before activeShadowMode is asked below, since Auto resolves through it.
    software_ = IsSoftwareRenderer(reinterpret_cast<const char*>(glGetString(GL_RENDERER)));
    if (!world_.Build("world", dialect, {}, error) ||
        !worldCutout_.Build("world-cutout", dialect, kCutout, error))
        return false;
    // The shadow-map programs only where shadow maps are drawn: a software
    // rasteriser draws blob shadows, and each linked program holds megabytes there.
    if (activeShadowMode() == ShadowMode::ShadowMap && !BuildShadowPrograms(error)) return false;
    if (!skyProgram_.Build("sky", dialect, BuiltinShaders::SkyVertex(), BuiltinShaders::SkyFragment(), error))
        return false;
    if (!effectProgram_.Build("effect", dialect, BuiltinShaders::EffectVertex(),
                              BuiltinShaders::EffectFragment(), error))
        return false;
    glUseProgram(skyProgram_.id());
    glUniform1i(skyProgram_.Uniform("uTexture"), 0);
    glUseProgram(effectProgram_.id());
    glUniform1i(effectProgram_.Uniform("uTexture"), 0);
    glUseProgram(0);

    // The sky triangle has no vertex attributes, but a core profile still refuses to draw without
    // a vertex array bound, so an empty one is kept for it.
    glGenVertexArrays(1, &emptyVao_);
    // Each pass has its own buffers because a camera uploads the opaque and transparent lists
    // before it draws either, and the shadow casters are uploaded in between. Sharing one set
    // would overwrite data still to be drawn.
    for (Streams* s : {&opaqueStreams_, &transparentStreams_, &shadowStreams_}) {
        glGenBuffers(1, &s->instances);
        glGenBuffers(1, &s->vertices);
        glGenBuffers(1, &s->indices);
        glGenVertexArrays(1, &s->mergedVao);
        // The layout and the element buffer are recorded in the vertex array bound here. Upload
        // then needs only to refill the same buffers, not to describe them again.
        glBindVertexArray(s->mergedVao);
        glBindBuffer(GL_ARRAY_BUFFER, s->vertices);
        BindPackedVertexLayout();
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, s->indices);
    }
    glGenVertexArrays(1, &effectVao_);
    glGenBuffers(1, &effectBuffer_);
    glGenBuffers(1, &quadIndexBuffer_);
    glBindVertexArray(effectVao_);
    glBindBuffer(GL_ARRAY_BUFFER, effectBuffer_);
    const auto stride = static_cast<GLsizei>(sizeof(EffectVertex));
    glEnableVertexAttribArray(kAttribPosition);
    glVertexAttribPointer(kAttribPosition, 3, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(EffectVertex, position)));
    glEnableVertexAttribArray(kAttribColor);
    // Normalised bytes reach the shader as 0..1, so the 255 that Byte makes from 1.0 becomes 1.0
    // again.
    glVertexAttribPointer(kAttribColor, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                          reinterpret_cast<const void*>(offsetof(EffectVertex, color)));
    glEnableVertexAttribArray(kAttribUv);
    glVertexAttribPointer(kAttribUv, 2, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(EffectVertex, uv)));
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, quadIndexBuffer_);
    // Unbound before anything else touches an element buffer, as such a binding would otherwise be
    // recorded in the effect vertex array.
    glBindVertexArray(0);
    // Held in a member because the blob draws carry only a bare pointer to it.
    blobMaterial_ = std::make_shared<Material>("Engine/BlobShadow");
    blobMaterial_->texture = BlobTexture();
    blobMaterial_->blendMode = BlendMode::Transparent;
    return true;
}

bool SceneRenderer::BuildShadowPrograms(std::string& error) {
    // The shadow program is the last of the three to be built, so its id also tells that both
    // shadowed world variants succeeded.
    if (shadowProgram_.id()) return true;
    if (!worldShadowed_.Build("world-shadowed", dialect_, kShadows, error) ||
        !worldCutoutShadowed_.Build("world-cutout-shadowed", dialect_, kCutoutShadows, error) ||
        !shadowProgram_.Build("shadow", dialect_, BuiltinShaders::ShadowVertex(),
                              BuiltinShaders::ShadowFragment(), error))
        return false;
    shadowViewProjection_ = shadowProgram_.Uniform("uViewProjection");
    return true;
}

// Tells whether shadow maps can be drawn, building the programs on the first request if Init did
// not. A failure is remembered, so a broken shader costs one attempt and one log line instead of a
// compile per camera and frame.
bool SceneRenderer::ShadowProgramsReady() {
    if (shadowProgram_.id()) return true;
    if (shadowProgramsFailed_) return false;
    // Shadow maps switched on after the start (the settings): built now, once.
    std::string error;
    if (BuildShadowPrograms(error)) return true;
    shadowProgramsFailed_ = true;
    Log::Error("RENDER: no shadow maps: {}", error);
    return false;
}

// An explicit setting wins over the guess from the renderer's name. It is evaluated anew for each
// camera, so a changed setting takes effect without a restart, and so does the fallback that
// RenderShadowMap writes into the settings.
ShadowMode SceneRenderer::activeShadowMode() const {
    if (settings_.shadows != ShadowMode::Auto) return settings_.shadows;
    return software_ ? ShadowMode::Blob : ShadowMode::ShadowMap;
}

// Deletes the GL objects and resets the numbers that describe them, so it needs the context still
// current. The guards may be left out for buffers, since GL ignores the name 0 when deleting.
void SceneRenderer::Release() {
    meshes_.Release();
    for (WorldProgram* p : {&world_, &worldCutout_, &worldShadowed_, &worldCutoutShadowed_})
        p->program.Release();
    shadowProgram_.Release();
    skyProgram_.Release();
    effectProgram_.Release();
    for (Streams* s : {&opaqueStreams_, &transparentStreams_, &shadowStreams_}) {
        GLuint buffers[] = {s->instances, s->vertices, s->indices};
        glDeleteBuffers(3, buffers);
        if (s->mergedVao) glDeleteVertexArrays(1, &s->mergedVao);
        *s = Streams{};
    }
    if (emptyVao_) glDeleteVertexArrays(1, &emptyVao_);
    if (effectVao_) glDeleteVertexArrays(1, &effectVao_);
    GLuint buffers[] = {effectBuffer_, quadIndexBuffer_};
    glDeleteBuffers(2, buffers);
    if (shadowFramebuffer_) glDeleteFramebuffers(1, &shadowFramebuffer_);
    if (shadowTexture_) glDeleteTextures(1, &shadowTexture_);
    if (scaledFramebuffer_) glDeleteFramebuffers(1, &scaledFramebuffer_);
    if (scaledColor_) glDeleteRenderbuffers(1, &scaledColor_);
    if (scaledDepth_) glDeleteRenderbuffers(1, &scaledDepth_);
    scaledFramebuffer_ = scaledColor_ = scaledDepth_ = 0;
    scaledWidth_ = scaledHeight_ = 0;
    emptyVao_ = effectVao_ = effectBuffer_ = quadIndexBuffer_ = 0;
    shadowFramebuffer_ = shadowTexture_ = 0;
    // With the size back at 0, RenderShadowMap allocates a new texture instead of trusting one
    // that is gone. The quad capacity below does the same for the index buffer.
    shadowTextureSize_ = 0;
    quadIndexCapacity_ = 0;
}

// Makes the off-screen target fit the given size. It returns at once when the size is unchanged,
// and otherwise gives the same renderbuffers new storage. Past that early return it leaves
// framebuffer 0 bound, so the caller must bind its target afterwards.
bool SceneRenderer::PrepareScaledTarget(int width, int height) {
    if (scaledFramebuffer_ && scaledWidth_ == width && scaledHeight_ == height) return true;
    if (!scaledFramebuffer_) {
        glGenFramebuffers(1, &scaledFramebuffer_);
        glGenRenderbuffers(1, &scaledColor_);
        glGenRenderbuffers(1, &scaledDepth_);
    }
    glBindRenderbuffer(GL_RENDERBUFFER, scaledColor_);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, width, height);
    glBindRenderbuffer(GL_RENDERBUFFER, scaledDepth_);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, width, height);
    glBindRenderbuffer(GL_RENDERBUFFER, 0);
    glBindFramebuffer(GL_FRAMEBUFFER, scaledFramebuffer_);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, scaledColor_);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, scaledDepth_);
    const bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    if (!complete) {
        Log::Error("RENDER: the render-scale framebuffer is not complete; drawing at full size");
        return false;
    }
    // Stored only after the completeness check, so a failed first attempt is not mistaken for a
    // finished target on the next frame.
    scaledWidth_ = width;
    scaledHeight_ = height;
    return true;
}

// Chooses the target, draws the cameras into it and, if it is the scaled one, stretches the result
// onto the window. scale_ and target_ are set before any camera is drawn, because RenderCamera
// scales its rectangle by the one and RenderShadowMap rebinds the other when it is done.
void SceneRenderer::Render(int width, int height, RenderCounters& counters) {
    scale_ = std::clamp(settings_.renderScale, 0.5f, 1.0f);
    // At a scale of 0.75, a 1280 x 720 window gives 960 x 540. The lower limit of 1 keeps a tiny
    // window from asking for storage of size zero.
    const int sw = std::max(1, static_cast<int>(std::lround(static_cast<float>(width) * scale_)));
    const int sh = std::max(1, static_cast<int>(std::lround(static_cast<float>(height) * scale_)));
    target_ = 0;
    // A scale within a thousandth of 1 counts as full size and spares the extra target and the
    // blit.
    if (scale_ < 0.999f && PrepareScaledTarget(sw, sh)) {
        target_ = scaledFramebuffer_;
    } else {
        // Also reached when the scaled target could not be made. The scale must then return to 1,
        // or the cameras would fill only a corner of the window.
        scale_ = 1;
    }
    glBindFramebuffer(GL_FRAMEBUFFER, target_);
    glViewport(0, 0, target_ ? sw : width, target_ ? sh : height);
    // Clearing obeys both the scissor rectangle and the depth mask, so either one left over from
    // earlier drawing would leave part of the old frame standing.
    glDisable(GL_SCISSOR_TEST);
    glDepthMask(GL_TRUE);
    glClearColor(0, 0, 0, 1);
    glClearDepthf(1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    // Cameras draw in list order into the same target, so a later one covers an earlier one where
    // their rectangles overlap.
    for (Camera* camera : Camera::allCameras()) RenderCamera(*camera, counters);
    // The draw lists hold bare GpuMesh pointers, so the mesh cache gets its turn only after the
    // last camera has drawn with them.
    meshes_.Collect();
    // The scissor test also clips a blit, and RenderCamera leaves it enabled with the last
    // camera's rectangle.
    glDisable(GL_SCISSOR_TEST);
    if (target_) {
        // Stretched onto the window; the interface is drawn over it at full size.
        glBindFramebuffer(GL_READ_FRAMEBUFFER, target_);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
        glBlitFramebuffer(0, 0, sw, sh, 0, 0, width, height, GL_COLOR_BUFFER_BIT, GL_LINEAR);
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        target_ = 0;
    }
    glViewport(0, 0, width, height);
}

// Sends one small scene through the same BuildDraws, Upload, DrawPass and DrawEffects steps as a
// real frame. It combines the blend modes with different kinds of picture, on both the merged and
// the instanced path. It needs a finished Init, draws into whatever framebuffer is bound, and does
// not touch the shadow programs.
void SceneRenderer::WarmUp(int width, int height) {
    if (width <= 0 || height <= 0) return;
    // A small box is merged on the CPU, a sphere of more vertices is instanced.
    const MeshHandle small = ShareMesh(MeshBuilder::Box({1, 1, 1}));
    const MeshHandle large = ShareMesh(MeshBuilder::Sphere(0.5f, 40, 24));
    // The kinds of picture surfaces have: none (white), a repeating mipmapped
    // tile, a clamped mipmapped one.
    std::vector<TextureHandle> pictures{TextureHandle{}, BlobTexture()};
    for (int i = 0; i < static_cast<int>(SurfaceTexture::Count); ++i)
        if (TextureHandle h = ImageStore::Find(ProceduralTextures::Name(static_cast<SurfaceTexture>(i)));
            h.valid()) {
            pictures.push_back(h);
            break;
        }
    // These shared pointers own the materials for the whole function, while the items and draws
    // below keep only addresses. The lists are therefore emptied before the function returns.
    std::vector<MaterialHandle> materials;
    for (BlendMode mode : {BlendMode::Opaque, BlendMode::Cutout, BlendMode::Transparent, BlendMode::Additive})
        for (TextureHandle picture : pictures) {
            auto m = std::make_shared<Material>("Engine/WarmUp");
            m->blendMode = mode;
            m->texture = picture;
            materials.push_back(m);
        }

    const Matrix4x4 viewProjection =
        glm::perspectiveLH(glm::radians(60.0f), static_cast<float>(width) / static_cast<float>(height), 0.1f,
                           100.0f) *
        glm::lookAtLH(Vector3{0, 0, -4}, Vector3{0, 0, 0}, Vector3{0, 1, 0});
    // Matches the view above: the eye sits at z = -4 looking along +z, so depth is z + 4, and the
    // origin has the depth 4 that the items are given.
    const Vector4 viewDepth{0, 0, 1, 4};
    std::array<Plane, 6> planes{};
    FrameLights lights;
    lights.sunColor = {1, 1, 1};
    opaqueItems_.clear();
    transparentItems_.clear();
    models_.clear();
    for (const MaterialHandle& m : materials) {
        for (const MeshHandle& mesh : {small, large}) {
            const GpuMesh* gpu = meshes_.Get(*mesh, [&] { return mesh; });
            if (!gpu) continue;
            models_.push_back(Matrix4x4(1.0f));
            Item item{gpu, m.get(), 4.0f, static_cast<uint32_t>(models_.size() - 1), false};
            (m->transparent() ? transparentItems_ : opaqueItems_).push_back(item);
        }
    }
    BuildDraws(opaqueItems_, false, nullptr, opaque_);
    BuildDraws(transparentItems_, true, nullptr, transparent_);
    Upload(opaque_, opaqueStreams_);
    Upload(transparent_, transparentStreams_);

    RenderCounters counters;
    glViewport(0, 0, width, height);
    glDisable(GL_SCISSOR_TEST);
    glDepthMask(GL_TRUE);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glFrontFace(GL_CW);
    glCullFace(GL_BACK);
    glDisable(GL_BLEND);
    // Both variants are prepared, because DrawPass switches to the cutout program by itself when
    // it meets an alpha-tested material.
    for (WorldProgram* p : {&world_, &worldCutout_}) SetFrameUniforms(*p, viewProjection, viewDepth, lights);
    DrawPass(&world_, opaque_, opaqueStreams_, false, planes, counters);

    // Effects in both blend modes, flat on the ground (blobs) and standing (particles).
    effectVertices_.clear();
    effectDraws_.clear();
    // Serves as the running total and as the position of the next draw's quad: every effect draw
    // here covers exactly one quad.
    uint32_t quads = 0;
    for (bool blobs : {true, false}) {
        for (const MaterialHandle& m : materials) {
            // DrawEffects blends a cutout material just like a transparent one, so it would add no
            // new state here.
            if (m->blendMode == BlendMode::Cutout) continue;
            // Bit 0 selects right and bit 1 selects top. That gives bottom-left, bottom-right,
            // top-left, top-right, the corner order EnsureQuadIndices builds its triangles from.
            for (int corner = 0; corner < 4; ++corner) {
                EffectVertex v{};
                v.position[0] = (corner & 1) ? 0.5f : -0.5f;
                v.position[1] = (corner & 2) ? 0.5f : -0.5f;
                v.color[0] = v.color[1] = v.color[2] = v.color[3] = 255;
                v.uv[0] = (corner & 1) ? 1.0f : 0.0f;
                v.uv[1] = (corner & 2) ? 1.0f : 0.0f;
                effectVertices_.push_back(v);
            }
            effectDraws_.push_back(EffectDraw{m.get(), 4.0f, quads++, 1, blobs});
        }
    }
    EnsureQuadIndices(quads);
    glBindBuffer(GL_ARRAY_BUFFER, effectBuffer_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(effectVertices_.size() * sizeof(EffectVertex)),
                 effectVertices_.data(), GL_STREAM_DRAW);
    DrawEffects(viewProjection, viewDepth, true, counters);

    glUseProgram(skyProgram_.id());
    for (bool textured : {false, true}) {
        glUniform1f(skyProgram_.Uniform("uSkyTextured"), textured ? 1.0f : 0.0f);
        // The picture list starts with two entries, so back() exists even if no procedural texture
        // was found.
        DrawSkyTriangle(textured ? textures_->World(pictures.back()) : textures_->white());
    }
    // DrawSkyTriangle leaves face culling off.
    glEnable(GL_CULL_FACE);

    glDepthMask(GL_FALSE);
    SetFrameUniforms(world_, viewProjection, viewDepth, lights);
    DrawPass(&world_, transparent_, transparentStreams_, true, planes, counters);
    DrawEffects(viewProjection, viewDepth, false, counters);
    // Depth writes must be back on before the clear below, since a masked depth buffer is not
    // cleared.
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    glDisable(GL_DEPTH_TEST);

    // Nothing of it may show: the frame is cleared and the scratch lists emptied.
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    // Waits until the driver has really finished the work, so that none of it is left queued for
    // the first frame.
    glFinish();
    opaque_.Clear();
    transparent_.Clear();
    opaqueItems_.clear();
    transparentItems_.clear();
    models_.clear();
    effectVertices_.clear();
    effectDraws_.clear();
}

// Picks the lights for one camera: the first directional light with some intensity as the sun, and
// up to four others. Since the choice depends on the eye, two cameras in one frame may be lit by
// different lamps.
void SceneRenderer::GatherLights(const Vector3& eye, FrameLights& out) const {
    out = FrameLights{};
    struct Lamp {
        float score;
        const Light* light;
    };
    // At most 16 lamps compete, taken in list order. Any beyond that are not considered, however
    // near they are.
    Lamp lamps[16];
    int lampCount = 0;
    bool haveSun = false;
    for (const Light* l : Light::allLights()) {
        if (l->intensity <= 0) continue;
        if (l->type == LightType::Directional) {
            if (haveSun) continue;  // the first sun lights the scene; extra suns are ignored
            haveSun = true;
            // Negated so that it points from the scene towards the sun; RenderShadowMap places its
            // light camera along this vector.
            out.sunDirection = -math::Normalized(l->direction());
            out.sunColor = Rgb(l->color, l->intensity);
            out.sunShadows = l->shadows;
        } else if (lampCount < 16) {
            // Measures how far the eye is from the edge of the light's reach, and is negative
            // inside it. A lamp 10 away with range 8 scores 2 and beats one 5 away with range 1,
            // which scores 4.
            float d = math::Distance(l->transform().position(), eye) - l->range;
            lamps[lampCount++] = Lamp{d, l};
        }
    }
    // The lamps nearest to the eye (by the edge of their reach) light this camera's view.
    std::sort(lamps, lamps + lampCount, [](const Lamp& a, const Lamp& b) { return a.score < b.score; });
    out.pointCount = std::min(lampCount, 4);
    for (int i = 0; i < out.pointCount; ++i) {
        const Light& l = *lamps[i].light;
        Vector3 p = l.transform().position();
        // The fourth component carries the reciprocal of the range, sparing the shader a division.
        // The lower bound caps it at 100 and keeps a range of zero from dividing by zero.
        out.pointPosition[i] = Vector4(p, 1.0f / std::max(l.range, 0.01f));
        out.pointColor[i] = Rgb(l.color, l.intensity);
    }
}

// Finds the GPU copy of a renderer's mesh, or null if it has none. The callback lets the cache
// obtain the shared handle that belongs to the plain mesh reference; without a MeshFilter that
// handle is empty.
const GpuMesh* SceneRenderer::GpuFor(const MeshRenderer& r) {
    const Mesh* mesh = r.mesh();
    if (!mesh) return nullptr;
    return meshes_.Get(*mesh, [&r] {
        const MeshFilter* f = r.gameObject().GetComponent<MeshFilter>();
        return f ? f->mesh : MeshHandle{};
    });
}

// Turns items into draws plus the streams they index. For a merged draw, first and count are
// indices in the merged stream; for the others they are instances. Items are sorted in place and
// refer to models_ by position, so models_ must keep its order until this returns. Matrices and
// vertices are copied into the list, which afterwards needs models_ no longer.
void SceneRenderer::BuildDraws(std::vector<Item>& items, bool farToNear, const Vector3* eye,
                               DrawList& out) const {
    out.Clear();
    if (farToNear) {
        // Transparent things must blend in distance order; only neighbours that
        // share mesh and material become one instanced draw.
        std::sort(items.begin(), items.end(), [](const Item& a, const Item& b) { return a.depth > b.depth; });
        for (const Item& it : items) {
            // Looked up again for each item, because push_back may move the draws. Items A, A, B,
            // A in distance order make three draws with counts 2, 1, 1: the last A must not join
            // the first two, or it would be blended before B.
            Draw* last = out.draws.empty() ? nullptr : &out.draws.back();
            if (!last || last->mesh != it.mesh || last->material != it.material ||
                last->mirrored != it.mirrored)
                out.draws.push_back(Draw{false, it.mesh, it.material, it.depth,
                                         static_cast<uint32_t>(out.instances.size()), 0, it.mirrored});
            out.instances.push_back(models_[it.instance]);
            ++out.draws.back().count;
        }
        return;
    }
    // By material, then merged props before instanced meshes, then mesh, then near to far.
    std::sort(items.begin(), items.end(), [](const Item& a, const Item& b) {
        // Comparing addresses gives no meaningful order, but it brings equal materials together,
        // which is all the grouping loop needs. The order on screen is settled by the second sort.
        if (a.material != b.material) return a.material < b.material;
        const bool ma = a.mesh->mergeable(), mb = b.mesh->mergeable();
        if (ma != mb) return ma;
        // Merged props skip the mesh comparison, since different meshes of one material go into a
        // single draw. They are ordered by depth alone.
        if (!ma && a.mesh != b.mesh) return a.mesh < b.mesh;
        if (!ma && a.mirrored != b.mirrored) return b.mirrored;
        // Nearest first inside a group, so the head of each run carries the depth that stands for
        // the whole draw.
        return a.depth < b.depth;
    });
    for (size_t i = 0; i < items.size();) {
        const Item& head = items[i];
        size_t j = i;
        if (head.mesh->mergeable()) {
            const auto first = static_cast<uint32_t>(out.mergedIndices.size());
            // A double-sided material shows its back faces, so no triangle may be left out for it.
            const Vector3* cullFrom = head.material->doubleSided ? nullptr : eye;
            for (; j < items.size() && items[j].material == head.material && items[j].mesh->mergeable(); ++j)
                AppendPlaced(*items[j].mesh, models_[items[j].instance], cullFrom, out.mergedVertices,
                             out.mergedIndices);
            // The draw has no mesh and is marked as not mirrored, because AppendPlaced has already
            // placed the vertices and turned the triangles. DrawPass must therefore test `merged`
            // before it looks at the mesh.
            out.draws.push_back(Draw{true, nullptr, head.material, head.depth, first,
                                     static_cast<uint32_t>(out.mergedIndices.size()) - first, false});
        } else {
            const auto first = static_cast<uint32_t>(out.instances.size());
            // A run needs the same material, mesh and mirroring, since one instanced call has a
            // single winding rule for all its instances. The head always matches itself, so the
            // loop advances by at least one item.
            for (; j < items.size() && items[j].material == head.material && items[j].mesh == head.mesh &&
                   items[j].mirrored == head.mirrored;
                 ++j)
                out.instances.push_back(models_[items[j].instance]);
            out.draws.push_back(Draw{false, head.mesh, head.material, head.depth, first,
                                     static_cast<uint32_t>(j - i), head.mirrored});
        }
        i = j;
    }
    // Front to back by each draw's nearest part; alpha-tested draws after the
    // plain ones, since the test keeps them from filling depth early.
    std::stable_sort(out.draws.begin(), out.draws.end(), [](const Draw& a, const Draw& b) {
        const bool ca = IsCutout(*a.material), cb = IsCutout(*b.material);
        // Returns true only when b is the cutout, which places a plain draw ahead of a cutout one
        // at any distance.
        if (ca != cb) return cb;
        return a.depth < b.depth;
    });
}

// Copies a finished list into the buffers of its pass. An empty part is skipped and leaves old
// data in its buffer, which does no harm because no draw in the list refers to it.
void SceneRenderer::Upload(const DrawList& list, Streams& s) {
    // Orphaning the old stores lets the driver keep drawing from them while these fill new ones.
    if (!list.instances.empty()) {
        glBindBuffer(GL_ARRAY_BUFFER, s.instances);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(list.instances.size() * sizeof(Matrix4x4)),
                     list.instances.data(), GL_STREAM_DRAW);
    }
    if (!list.mergedIndices.empty()) {
        glBindVertexArray(s.mergedVao);  // the element buffer binding belongs to the vertex array
        glBindBuffer(GL_ARRAY_BUFFER, s.vertices);
        glBufferData(GL_ARRAY_BUFFER,
                     static_cast<GLsizeiptr>(list.mergedVertices.size() * sizeof(PackedVertex)),
                     list.mergedVertices.data(), GL_STREAM_DRAW);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, s.indices);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                     static_cast<GLsizeiptr>(list.mergedIndices.size() * sizeof(uint32_t)),
                     list.mergedIndices.data(), GL_STREAM_DRAW);
        glBindVertexArray(0);
    }
}

// Sets what stays the same for a whole pass and leaves `p` in use. It has to run for each program
// a pass may switch to, as one program's values are not seen by another.
void SceneRenderer::SetFrameUniforms(WorldProgram& p, const Matrix4x4& viewProjection,
                                     const Vector4& viewDepth, const FrameLights& lights) {
    glUseProgram(p.program.id());
    glUniformMatrix4fv(p.viewProjection, 1, GL_FALSE, &viewProjection[0][0]);
    glUniform4fv(p.viewDepth, 1, &viewDepth[0]);
    const Color& a = RenderSettings::ambientLight;
    glUniform3f(p.ambient, a.r, a.g, a.b);
    glUniform3fv(p.sunDirection, 1, &lights.sunDirection[0]);
    glUniform3fv(p.sunColor, 1, &lights.sunColor[0]);
    glUniform1i(p.pointCount, lights.pointCount);
    // With no lamps the arrays keep their old values; pointCount, already set to 0, is what tells
    // the shader how many entries count.
    if (lights.pointCount > 0) {
        glUniform4fv(p.pointPosition, lights.pointCount, &lights.pointPosition[0][0]);
        glUniform3fv(p.pointColor, lights.pointCount, &lights.pointColor[0][0]);
    }
    SetFogUniforms(p.fogColor, p.fog);
}

// Expects `p` to be the program in use. Apart from uniforms it changes context state, namely the
// picture on unit 0 and face culling, so whoever runs a pass must set culling again afterwards.
void SceneRenderer::BindMaterial(WorldProgram& p, const Material& m) {
    glUniform4f(p.materialColor, m.color.r, m.color.g, m.color.b, m.color.a);
    glUniform4f(p.uvTransform, m.uvTiling.x, m.uvTiling.y, m.uvOffset.x, m.uvOffset.y);
    glUniform3f(p.emission, m.emission.r, m.emission.g, m.emission.b);
    glUniform1f(p.unlit, m.unlit ? 1.0f : 0.0f);
    // Unlit surfaces are left out of the fog as well as the lighting.
    glUniform1f(p.fogScale, m.unlit ? 0.0f : 1.0f);
    glUniform1f(p.alphaCutoff, m.alphaCutoff);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, textures_->World(m.texture));
    if (m.doubleSided)
        glDisable(GL_CULL_FACE);
    else
        glEnable(GL_CULL_FACE);
}

// Draws a list whose data Upload has already put into `streams`. With a null program the caller's
// own program stays in use and materials are ignored, as the shadow pass wants. Otherwise the
// frame uniforms must have been set beforehand on both the given program and its cutout variant.
void SceneRenderer::DrawPass(WorldProgram* program, const DrawList& list, const Streams& streams,
                             bool transparent, const std::array<Plane, 6>& planes, RenderCounters& counters) {
    const Material* bound = nullptr;
    WorldProgram* current = nullptr;
    // No flush within a pass: on a software rasteriser every flush starts a new
    // binned frame, each of which the driver keeps (with its bins) for good, and
    // a pass flushed every few thousand triangles held megabytes more for no
    // faster frame.
    for (const Draw& d : list.draws) {
        if (program) {
            // Alpha-tested draws (sorted last) use the cutout variant of the pass's program.
            WorldProgram* want = program;
            if (!transparent && IsCutout(*d.material))
                want = program == &worldShadowed_ ? &worldCutoutShadowed_ : &worldCutout_;
            if (want != current) {
                glUseProgram(want->program.id());
                current = want;
                // Material uniforms live in the program, so after a switch even the same material
                // has to be set again.
                bound = nullptr;
            }
            if (d.material != bound) {
                BindMaterial(*current, *d.material);
                // Only transparent passes set blending. An opaque pass relies on the caller having
                // turned it off.
                if (transparent) SetBlend(d.material->blendMode);
                bound = d.material;
            }
        }
        if (d.merged) {
            glBindVertexArray(streams.mergedVao);
            IdentityModelAttributes();
            glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(d.count), GL_UNSIGNED_INT,
                           reinterpret_cast<const void*>(static_cast<size_t>(d.first) * sizeof(uint32_t)));
            ++counters.drawCalls;
            counters.triangles += d.count / 3;
            continue;
        }
        const GpuMesh& g = *d.mesh;
        // Merged draws were turned round on the CPU; instances that mirror wind the other way.
        if (d.mirrored) glFrontFace(GL_CCW);
        glBindVertexArray(g.vao);
        // Repeated for each draw, because the vertex array belongs to the mesh. The last pass to
        // use that mesh may have pointed it at another stream or another starting instance.
        PointInstanceAttributes(streams.instances, d.first);
        // Index offsets are given to GL in bytes, while clusters count in indices.
        const size_t indexSize = g.indexType == GL_UNSIGNED_INT ? 4 : 2;
        // Clusters are tested only for a single instance: with several, each copy could need
        // different parts of the mesh, but one call draws the same range for all.
        if (d.count == 1 && !g.clusters.empty()) {
            // A large mesh: only the clusters in view, neighbouring ones joined into one range.
            const Matrix4x4& model = list.instances[d.first];
            uint32_t runFirst = 0, runCount = 0;
            // Draws the collected range, if there is one, and starts afresh. Take clusters of 300
            // indices where 0, 1 and 3 are in view: the ranges are 600 indices from 0 and 300 from
            // 900, so two calls and 300 triangles.
            auto flush = [&] {
                if (runCount == 0) return;
                glDrawElementsInstanced(
                    GL_TRIANGLES, static_cast<GLsizei>(runCount), g.indexType,
                    reinterpret_cast<const void*>(static_cast<size_t>(runFirst) * indexSize), 1);
                ++counters.drawCalls;
                counters.triangles += runCount / 3;
                runCount = 0;
            };
            for (const MeshCluster& c : g.clusters) {
                if (!GeometryUtility::TestPlanesAABB(planes, c.bounds.Transformed(model))) {
                    flush();
                    continue;
                }
                if (runCount == 0) runFirst = c.firstIndex;
                // Adding up the counts works because the clusters lie one after another in the
                // index buffer, and a hidden one ends the range through flush.
                runCount += c.indexCount;
            }
            // The last range has no hidden cluster after it to end it.
            flush();
            if (d.mirrored) glFrontFace(GL_CW);
            continue;
        }
        glDrawElementsInstanced(GL_TRIANGLES, g.indexCount, g.indexType, nullptr,
                                static_cast<GLsizei>(d.count));
        ++counters.drawCalls;
        // Widened before the multiplication, so that a large mesh with many instances does not
        // overflow 32 bits.
        counters.triangles += static_cast<int64_t>(g.indexCount / 3) * d.count;
    }
    glBindVertexArray(0);
}

// Draws one camera's view from start to finish. The draw lists are built and uploaded first, then
// the shadow map is made, then opaque meshes, blob shadows, sky, transparent meshes and effects
// follow. The item lists, models_ and visible_ are scratch members refilled for each camera, so
// cameras cannot be interleaved.
void SceneRenderer::RenderCamera(Camera& camera, RenderCounters& counters) {
    ScreenRect r = camera.pixelRect();
    // The rectangle is in window pixels and has to shrink with the target. scale_ is 1 when
    // drawing straight to the window.
    r.x *= scale_;
    r.y *= scale_;
    r.width *= scale_;
    r.height *= scale_;
    const int x = static_cast<int>(std::lround(r.x)), y = static_cast<int>(std::lround(r.y));
    const int w = static_cast<int>(std::lround(r.width)), h = static_cast<int>(std::lround(r.height));
    if (w <= 0 || h <= 0) return;

    // The result is used twice: the meshes here, and the particles, lines and blob casters later
    // in BuildEffects.
    RenderWorld::CollectVisible(camera, visible_);
    const Vector4 viewDepth = ViewDepthRow(camera);
    const Matrix4x4 viewProjection = camera.viewProjectionMatrix();
    const std::array<Plane, 6> planes = camera.CalculateFrustumPlanes();
    FrameLights lights;
    GatherLights(camera.transform().position(), lights);

    opaqueItems_.clear();
    transparentItems_.clear();
    models_.clear();
    for (MeshRenderer* mr : visible_.meshes) {
        const GpuMesh* gpu = GpuFor(*mr);
        if (!gpu) continue;
        const Material& m = MaterialOf(*mr);
        const Matrix4x4 model = mr->transform().localToWorldMatrix();
        // The centre of the bounds stands for the mesh when sorting, rather than its origin, which
        // may lie at one end of it.
        const Vector3 centre = model * Vector4(mr->mesh()->bounds.center, 1.0f);
        const float depth = glm::dot(viewDepth, Vector4(centre, 1.0f));
        ++counters.visibleRenderers;
        models_.push_back(model);
        const glm::mat3 l(model);
        const bool mirrored = glm::dot(l[0], glm::cross(l[1], l[2])) < 0;
        Item item{gpu, &m, depth, static_cast<uint32_t>(models_.size() - 1), mirrored};
        (m.transparent() ? transparentItems_ : opaqueItems_).push_back(item);
    }
    const Vector3 eye = camera.transform().position();
    BuildDraws(opaqueItems_, false, &eye, opaque_);
    // No eye is passed, as the far-to-near path does not merge on the CPU and has no use for one.
    BuildDraws(transparentItems_, true, nullptr, transparent_);
    Upload(opaque_, opaqueStreams_);
    Upload(transparent_, transparentStreams_);

    Matrix4x4 shadowMatrix(1.0f);
    const ShadowMode mode = activeShadowMode();
    // The cheap tests come first, so programs are built and a map is drawn only for a camera that
    // needs one. If RenderShadowMap fails it switches the settings to blobs, but `mode` was read
    // before that, so the blobs begin with the next camera.
    const bool shadows = mode == ShadowMode::ShadowMap && lights.sunShadows && ShadowProgramsReady() &&
                         RenderShadowMap(camera, lights, shadowMatrix, counters);

    // Set only now, because the shadow pass changes the viewport and the scissor state.
    glViewport(x, y, w, h);
    glScissor(x, y, w, h);
    // The viewport does not limit glClear. Without the scissor, a camera covering part of the
    // window would wipe what the others have drawn.
    glEnable(GL_SCISSOR_TEST);
    glDepthMask(GL_TRUE);
    if (camera.clearFlags == CameraClearFlags::SolidColor) {
        const Color& c = camera.backgroundColor;
        glClearColor(c.r, c.g, c.b, c.a);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    } else {
        // Colour is kept here: the sky will fill whatever stays uncovered, or what earlier cameras
        // drew remains visible underneath.
        glClear(GL_DEPTH_BUFFER_BIT);
    }
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glFrontFace(GL_CW);  // the mesh convention: front faces run clockwise on the screen
    glCullFace(GL_BACK);
    glDisable(GL_BLEND);

    WorldProgram& opaque = shadows ? worldShadowed_ : world_;
    WorldProgram& cutout = shadows ? worldCutoutShadowed_ : worldCutout_;
    for (WorldProgram* p : {&opaque, &cutout}) {
        SetFrameUniforms(*p, viewProjection, viewDepth, lights);
        if (shadows) glUniformMatrix4fv(p->shadowMatrix, 1, GL_FALSE, &shadowMatrix[0][0]);
    }
    if (shadows) {
        glActiveTexture(GL_TEXTURE1);
        glBindTexture(GL_TEXTURE_2D, shadowTexture_);
        glActiveTexture(GL_TEXTURE0);
    }
    DrawPass(&opaque, opaque_, opaqueStreams_, false, planes, counters);

    // Blob shadows lie on the opaque ground: after it, under the sky and everything transparent.
    BuildEffects(camera, viewDepth, mode == ShadowMode::Blob && lights.sunShadows);
    DrawEffects(viewProjection, viewDepth, true, counters);

    if (camera.clearFlags == CameraClearFlags::Skybox) {
        DrawSky(camera);
        ++counters.drawCalls;
        ++counters.triangles;
    }

    // Transparent meshes and effects, far to near; the depth buffer is read, not written.
    glDepthMask(GL_FALSE);
    if (!transparent_.draws.empty()) {
        // Needed even if world_ was used above: with shadow maps on, only the shadowed variants
        // were given this camera's values. Transparent meshes use the plain program in both cases
        // and so receive no shadow map.
        SetFrameUniforms(world_, viewProjection, viewDepth, lights);
        DrawPass(&world_, transparent_, transparentStreams_, true, planes, counters);
    }
    // Effects come after all the transparent meshes, whatever their distance. Each of the two
    // lists is ordered only within itself.
    DrawEffects(viewProjection, viewDepth, false, counters);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    // The last material drawn may have been double-sided and have left culling off.
    glEnable(GL_CULL_FACE);
}

// Renders the sun's depth map for one camera and returns the matrix that takes world positions
// into it. It appends to models_ for its own use and restores its length, rebinds target_, and
// leaves viewport and scissor for RenderCamera to set.
bool SceneRenderer::RenderShadowMap(const Camera& camera, const FrameLights& lights, Matrix4x4& shadowMatrix,
                                    RenderCounters& counters) {
    const int size = std::clamp(settings_.shadowMapSize, 256, 4096);
    // The texture is allocated anew only when the requested size changes; the names of texture and
    // framebuffer are kept.
    if (shadowTextureSize_ != size) {
        if (!shadowTexture_) glGenTextures(1, &shadowTexture_);
        glBindTexture(GL_TEXTURE_2D, shadowTexture_);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, size, size, 0, GL_DEPTH_COMPONENT,
                     GL_UNSIGNED_INT, nullptr);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        // In compare mode a lookup returns the outcome of the depth test instead of the depth
        // itself. With linear filtering the outcomes of neighbouring texels are blended, which
        // softens the edge.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
        if (!shadowFramebuffer_) glGenFramebuffers(1, &shadowFramebuffer_);
        glBindFramebuffer(GL_FRAMEBUFFER, shadowFramebuffer_);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, shadowTexture_, 0);
        GLenum none = GL_NONE;
        // The framebuffer has no colour attachment, so drawing to and reading from colour are both
        // switched off for it.
        glDrawBuffers(1, &none);
        glReadBuffer(GL_NONE);
        const bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
        glBindFramebuffer(GL_FRAMEBUFFER, target_);
        if (!complete) {
            Log::Error("RENDER: the shadow map framebuffer is not complete; blob shadows instead");
            // Changing the setting itself stops activeShadowMode from choosing shadow maps again,
            // so the failure is not repeated for each camera.
            settings_.shadows = ShadowMode::Blob;
            return false;
        }
        shadowTextureSize_ = size;
    }

    // A sphere around the near part of the view holds everything that receives
    // shadows; its size does not change as the camera turns, and its centre is
    // snapped to whole texels, so shadow edges do not crawl.
    const float nearZ = camera.nearClipPlane;
    // Limiting the depth range keeps the map's texels for nearby ground. With a far plane of 1000
    // they would be spread too thin.
    const float farZ = std::min(camera.farClipPlane, settings_.shadowDistance);
    // The clamp keeps the tangent finite and positive, which it would not be at 0 or 180 degrees.
    const float tanY = std::tan(math::Clamp(camera.fieldOfView, 1, 179) * 0.5f * math::kDeg2Rad);
    const float tanX = tanY * camera.aspect();
    const float mid = (nearZ + farZ) * 0.5f;
    const Vector3 farCorner{tanX * farZ, tanY * farZ, farZ};
    // The far corners are the points of the view farthest from the middle, since the near ones are
    // equally far along the axis but closer to it. With a field of view of 60 degrees, an aspect
    // of 16:9, a near plane close to 0 and shadows up to 60, this is about 76.8 + 1.
    const float radius = glm::length(farCorner - Vector3{0, 0, mid}) + 1.0f;
    const Transform& ct = camera.transform();
    const Vector3 center = ct.position() + ct.forward() * mid;
    const Vector3 toSun = math::Normalized(lights.sunDirection);
    // The light's view cannot be built with an up vector parallel to its direction, so a sun
    // almost overhead uses the forward axis instead.
    const Vector3 up = std::abs(toSun.y) > 0.99f ? math::kForward : math::kUp;
    const float back = radius + 100.0f;  // casters up to this far towards the sun still reach the sphere
    const Matrix4x4 lightView = glm::lookAtLH(center + toSun * back, center, up);
    const float texel = 2 * radius / static_cast<float>(size);
    const Vector4 origin = lightView * Vector4(center, 1.0f);
    const float cx = std::floor(origin.x / texel) * texel, cy = std::floor(origin.y / texel) * texel;
    const Matrix4x4 lightProjection =
        glm::orthoLH_NO(cx - radius, cx + radius, cy - radius, cy + radius, 0.0f, back + radius);
    const Matrix4x4 lightViewProjection = lightProjection * lightView;
    // Clip space runs from -1 to 1, but texture coordinates and stored depth run from 0 to 1. The
    // scale is applied first, then the shift, so -1 becomes -0.5 + 0.5 = 0 and 1 becomes 1.
    const Matrix4x4 bias =
        glm::translate(Matrix4x4(1.0f), Vector3(0.5f)) * glm::scale(Matrix4x4(1.0f), Vector3(0.5f));
    shadowMatrix = bias * lightViewProjection;

    // Casters: every shadow-casting opaque mesh in the light's box, seen by the camera or not.
    const std::array<Plane, 6> planes = GeometryUtility::CalculateFrustumPlanes(lightViewProjection);
    casterItems_.clear();
    // The casters' matrices are put behind the camera's own and cut off again once BuildDraws has
    // copied them.
    const size_t firstModel = models_.size();
    // Goes through all renderers rather than the visible ones, since something outside the view
    // can still throw its shadow into it.
    for (Renderer* rr : Renderer::allRenderers()) {
        if (rr->kind() != RendererKind::Mesh || !rr->castShadows || !rr->isLive()) continue;
        // The mask has one bit per layer, so objects this camera does not show cast no shadow in
        // its view either.
        if (!((camera.cullingMask >> static_cast<unsigned>(rr->gameObject().layer())) & 1u)) continue;
        if (MaterialOf(*rr).transparent()) continue;
        auto* mr = static_cast<MeshRenderer*>(rr);
        if (!mr->hasContent() || !GeometryUtility::TestPlanesAABB(planes, mr->bounds())) continue;
        const GpuMesh* gpu = GpuFor(*mr);
        if (!gpu) continue;
        models_.push_back(mr->transform().localToWorldMatrix());
        // Depth alone: every caster shares one material, so all small ones merge into one draw.
        casterItems_.push_back(
            Item{gpu, &DefaultMaterial(), 0, static_cast<uint32_t>(models_.size() - 1), false});
    }
    BuildDraws(casterItems_, false, nullptr, casters_);  // both sides of a caster block the sun
    Upload(casters_, shadowStreams_);
    models_.resize(firstModel);

    glBindFramebuffer(GL_FRAMEBUFFER, shadowFramebuffer_);
    glViewport(0, 0, size, size);
    // An earlier camera may have left its scissor rectangle active, which would cut both the clear
    // and the casters.
    glDisable(GL_SCISSOR_TEST);
    glDepthMask(GL_TRUE);
    glClear(GL_DEPTH_BUFFER_BIT);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);  // thin and open shapes (roofs, planks) must cast from both sides
    glEnable(GL_POLYGON_OFFSET_FILL);
    // Pushes the stored depths slightly away from the light, more on steep surfaces. Without it a
    // lit surface would fail the comparison with its own rounded depth and show stripes.
    glPolygonOffset(2.0f, 4.0f);
    glUseProgram(shadowProgram_.id());
    glUniformMatrix4fv(shadowViewProjection_, 1, GL_FALSE, &lightViewProjection[0][0]);
    DrawPass(nullptr, casters_, shadowStreams_, false, planes, counters);
    counters.shadowCasters += static_cast<int64_t>(casterItems_.size());
    glDisable(GL_POLYGON_OFFSET_FILL);
    // Returns to the frame's own target, which may be the scaled framebuffer and not the window.
    glBindFramebuffer(GL_FRAMEBUFFER, target_);
    glEnable(GL_CULL_FACE);
    return true;
}

// Passes the sky shader the view as three vectors. Right and up are stretched to half the view's
// width and height at distance 1, so that forward + right + up points to the top right corner of
// the picture.
void SceneRenderer::DrawSky(const Camera& camera) {
    const Transform& t = camera.transform();
    const float tanY = std::tan(math::Clamp(camera.fieldOfView, 1, 179) * 0.5f * math::kDeg2Rad);
    const float tanX = tanY * camera.aspect();
    glUseProgram(skyProgram_.id());
    Vector3 f = t.forward(), r = t.right() * tanX, u = t.up() * tanY;
    glUniform3fv(skyProgram_.Uniform("uSkyForward"), 1, &f[0]);
    glUniform3fv(skyProgram_.Uniform("uSkyRight"), 1, &r[0]);
    glUniform3fv(skyProgram_.Uniform("uSkyUp"), 1, &u[0]);
    const Color& top = RenderSettings::skyTopColor;
    const Color& horizon = RenderSettings::skyHorizonColor;
    glUniform3f(skyProgram_.Uniform("uSkyTop"), top.r, top.g, top.b);
    glUniform3f(skyProgram_.Uniform("uSkyHorizon"), horizon.r, horizon.g, horizon.b);
    const Material* sky = RenderSettings::skybox.get();
    const bool textured = sky && sky->texture.valid();
    glUniform1f(skyProgram_.Uniform("uSkyTextured"), textured ? 1.0f : 0.0f);
    if (sky) {
        glUniform4f(skyProgram_.Uniform("uSkyTint"), sky->color.r, sky->color.g, sky->color.b, sky->color.a);
        // This overrides the two gradient colours set above with the same value, which makes the
        // gradient flat.
        if (!textured) {
            // A sky material without a picture is a flat colour.
            glUniform3f(skyProgram_.Uniform("uSkyTop"), sky->color.r, sky->color.g, sky->color.b);
            glUniform3f(skyProgram_.Uniform("uSkyHorizon"), sky->color.r, sky->color.g, sky->color.b);
        }
    }
    DrawSkyTriangle(textured ? textures_->World(sky->texture) : textures_->white());
    // Undoes what DrawSkyTriangle left switched off.
    glDepthMask(GL_TRUE);
    glEnable(GL_CULL_FACE);
}

// Needs the sky program in use with its uniforms set. No vertex data is bound, so the vertex
// shader has only the vertex number to work from. The depth test stays as the caller set it, and
// that confines the sky to uncovered pixels.
void SceneRenderer::DrawSkyTriangle(GLuint texture) {
    // One triangle over the whole screen, behind everything drawn (no depth written).
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, texture);
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    glDisable(GL_BLEND);
    glBindVertexArray(emptyVao_);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glBindVertexArray(0);
}

// Makes sure the shared index buffer reaches at least this many quads. The pattern is the same for
// any quad, so the buffer is rewritten only when it has to grow, and doubling makes that rare: a
// request for 3000 goes from 1024 through 2048 to 4096.
void SceneRenderer::EnsureQuadIndices(uint32_t quads) {
    if (quads <= quadIndexCapacity_) return;
    uint32_t capacity = std::max<uint32_t>(1024, quadIndexCapacity_);
    while (capacity < quads) capacity *= 2;
    std::vector<uint32_t> indices(static_cast<size_t>(capacity) * 6);
    for (uint32_t q = 0; q < capacity; ++q) {
        // Four vertices and six indices per quad, so quad 1 uses vertices 4 to 7 and gets the
        // indices 4, 6, 5, 5, 6, 7.
        const uint32_t v = q * 4;
        // Corners 0 1 2 3 = bottom-left, bottom-right, top-left, top-right; both triangles
        // run clockwise when the quad faces the camera.
        uint32_t* i = &indices[static_cast<size_t>(q) * 6];
        i[0] = v;
        i[1] = v + 2;
        i[2] = v + 1;
        i[3] = v + 1;
        i[4] = v + 2;
        i[5] = v + 3;
    }
    // The element buffer is bound through the effect vertex array, so the binding ends up where
    // DrawEffects needs it and no other vertex array is disturbed.
    glBindVertexArray(effectVao_);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, quadIndexBuffer_);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(uint32_t)),
                 indices.data(), GL_STATIC_DRAW);
    glBindVertexArray(0);
    quadIndexCapacity_ = capacity;
}

// Writes particles, ribbons and blob shadows of one camera into a single vertex buffer, with one
// EffectDraw per source naming its range of quads. The quads are turned towards this camera, so
// they cannot be reused for another. DrawEffects then reads the same list twice, first for the
// blobs and later for the rest.
void SceneRenderer::BuildEffects(const Camera& camera, const Vector4& viewDepth, bool blobs) {
    effectVertices_.clear();
    effectDraws_.clear();
    const Transform& ct = camera.transform();
    const Vector3 right = ct.right(), up = ct.up(), eye = ct.position();
    // c0 colours the left edge and c1 the right one. The corners must be pushed in just this
    // order, which the shared index buffer assumes.
    auto pushQuad = [&](const Vector3& bl, const Vector3& br, const Vector3& tl, const Vector3& tr,
                        const Color& c0, const Color& c1) {
        const uint8_t a[4] = {Byte(c0.r), Byte(c0.g), Byte(c0.b), Byte(c0.a)};
        const uint8_t b[4] = {Byte(c1.r), Byte(c1.g), Byte(c1.b), Byte(c1.a)};
        effectVertices_.push_back({{bl.x, bl.y, bl.z}, {a[0], a[1], a[2], a[3]}, {0, 0}});
        effectVertices_.push_back({{br.x, br.y, br.z}, {b[0], b[1], b[2], b[3]}, {1, 0}});
        effectVertices_.push_back({{tl.x, tl.y, tl.z}, {a[0], a[1], a[2], a[3]}, {0, 1}});
        effectVertices_.push_back({{tr.x, tr.y, tr.z}, {b[0], b[1], b[2], b[3]}, {1, 1}});
    };
    auto quadCount = [&] { return static_cast<uint32_t>(effectVertices_.size() / 4); };

    for (ParticleSystem* ps : visible_.particles) {
        const uint32_t first = quadCount();
        const bool local = ps->simulationSpace == ParticleSystem::SimulationSpace::Local;
        // Particles simulated in local space follow the rotation and position of their object but
        // not its scale. Those in world space are used as they are.
        const Vector3 origin = local ? ps->transform().position() : Vector3(0);
        const Quaternion turn = local ? ps->transform().rotation() : math::kIdentity;
        for (const Particle& p : ps->particles()) {
            const Vector3 c = origin + turn * p.position;
            // The size is the full width of the square, hence the half on each side. Using the
            // camera's right and up keeps it parallel to the screen.
            const Vector3 rx = right * (p.size * 0.5f), uy = up * (p.size * 0.5f);
            pushQuad(c - rx - uy, c + rx - uy, c - rx + uy, c + rx + uy, p.color, p.color);
        }
        const uint32_t count = quadCount() - first;
        // A system without live particles would otherwise leave an empty draw call.
        if (count == 0) continue;
        // One depth stands for the whole system. The particles inside it are drawn in their stored
        // order and are not sorted.
        const Bounds b = ps->bounds();
        effectDraws_.push_back(
            EffectDraw{&MaterialOf(*ps), glm::dot(viewDepth, Vector4(b.center, 1.0f)), first, count, false});
    }
    for (LineRenderer* line : visible_.lines) {
        const uint32_t first = quadCount();
        const int n = line->positionCount();
        // A line of n points has n - 1 segments. With fewer than two points the loop does not run,
        // which also keeps the division by n - 1 below from meeting zero.
        for (int i = 0; i + 1 < n; ++i) {
            const Vector3 a = line->WorldPosition(i), b = line->WorldPosition(i + 1);
            // The position along the line goes by point number, not by length: three points give
            // 0, 0.5 and 1 however far apart they are.
            const float ta = static_cast<float>(i) / static_cast<float>(n - 1);
            const float tb = static_cast<float>(i + 1) / static_cast<float>(n - 1);
            // Perpendicular to both the segment and the line of sight, so the flat ribbon turns
            // its broad side to the eye.
            const Vector3 side = math::Normalized(glm::cross(b - a, eye - a));
            const Vector3 sa = side * (line->WidthAt(ta) * 0.5f), sb = side * (line->WidthAt(tb) * 0.5f);
            // Along the ribbon is the quad's "right"; colours run from point a to point b.
            pushQuad(a - sa, b - sb, a + sa, b + sb, line->ColorAt(ta), line->ColorAt(tb));
        }
        const uint32_t count = quadCount() - first;
        if (count == 0) continue;
        const Bounds bb = line->bounds();
        effectDraws_.push_back(EffectDraw{&MaterialOf(*line), glm::dot(viewDepth, Vector4(bb.center, 1.0f)),
                                          first, count, false});
    }
    if (blobs) {
        // A disc on the ground under each small caster near the eye, as wide as its footprint.
        const uint32_t first = quadCount();
        const Color shade{0, 0, 0, 0.55f};
        for (MeshRenderer* mr : visible_.meshes) {
            if (!mr->castShadows || MaterialOf(*mr).transparent()) continue;
            const Bounds b = mr->bounds();
            const Vector3 e = b.extents;
            // Extents are half sizes, so they are doubled for comparison with the limit. A caster
            // that is too wide or too tall gets no disc at all.
            if (2 * std::max(e.x, e.z) > settings_.blobMaxSize || 2 * e.y > settings_.blobMaxSize) continue;
            if (math::Distance(b.center, eye) > settings_.shadowDistance) continue;
            // Extents of 0.5 give a half width of 0.85: the picture fades towards its rim, so it
            // has to reach beyond the object. The height comes from the bottom of the caster's own
            // bounds, raised by 0.03, and not from any ground searched for below it.
            const float rx = e.x * 1.5f + 0.1f, rz = e.z * 1.5f + 0.1f, y = b.min().y + 0.03f;
            const Vector3 c{b.center.x, y, b.center.z};
            pushQuad(c + Vector3(-rx, 0, -rz), c + Vector3(rx, 0, -rz), c + Vector3(-rx, 0, rz),
                     c + Vector3(rx, 0, rz), shade, shade);
        }
        // All discs share one material and form one draw. Its depth of 0 does not matter, because
        // DrawEffects handles blobs in a pass of their own.
        if (quadCount() > first)
            effectDraws_.push_back(EffectDraw{blobMaterial_.get(), 0, first, quadCount() - first, true});
    }
    // Farthest first, since blended effects have to be laid over what is behind them.
    std::sort(effectDraws_.begin(), effectDraws_.end(),
              [](const EffectDraw& a, const EffectDraw& b) { return a.depth > b.depth; });
    if (effectVertices_.empty()) return;
    EnsureQuadIndices(quadCount());
    glBindBuffer(GL_ARRAY_BUFFER, effectBuffer_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(effectVertices_.size() * sizeof(EffectVertex)),
                 effectVertices_.data(), GL_STREAM_DRAW);
}

// Draws either the blobs or everything else from the list BuildEffects or WarmUp left behind. It
// turns depth writes off and does not restore them, nor the blend mode, so the caller must see to
// both.
void SceneRenderer::DrawEffects(const Matrix4x4& viewProjection, const Vector4& viewDepth, bool blobs,
                                RenderCounters& counters) {
    // Returns before any state is touched if this half of the list is empty.
    if (std::none_of(effectDraws_.begin(), effectDraws_.end(),
                     [&](const EffectDraw& d) { return d.blobs == blobs; }))
        return;
    glUseProgram(effectProgram_.id());
    glUniformMatrix4fv(effectProgram_.Uniform("uViewProjection"), 1, GL_FALSE, &viewProjection[0][0]);
    glUniform4fv(effectProgram_.Uniform("uViewDepth"), 1, &viewDepth[0]);
    SetFogUniforms(effectProgram_.Uniform("uFogColor"), effectProgram_.Uniform("uFog"));
    const GLint materialColor = effectProgram_.Uniform("uMaterialColor");
    const GLint fogToBlack = effectProgram_.Uniform("uFogToBlack");
    glBindVertexArray(effectVao_);
    // Ribbons and the flat discs may show either side to the camera, depending on their direction.
    glDisable(GL_CULL_FACE);
    glDepthMask(GL_FALSE);
    if (blobs) {
        // Just above the ground they lie on, without fighting it for depth.
        glEnable(GL_POLYGON_OFFSET_FILL);
        // Negative values pull the discs towards the viewer in the depth test, the opposite of the
        // offset used in RenderShadowMap.
        glPolygonOffset(-1.0f, -2.0f);
    }
    for (const EffectDraw& d : effectDraws_) {
        if (d.blobs != blobs) continue;
        const Material& m = *d.material;
        // Particles and ribbons always blend; an opaque material means plain alpha blending.
        const BlendMode mode =
            m.blendMode == BlendMode::Additive ? BlendMode::Additive : BlendMode::Transparent;
        SetBlend(mode);
        glUniform4f(materialColor, m.color.r, m.color.g, m.color.b, m.color.a);
        // Additive effects add to the picture, so blending them towards the fog colour would
        // brighten the distance. Fading to black lets their contribution run out instead.
        glUniform1f(fogToBlack, mode == BlendMode::Additive ? 1.0f : 0.0f);
        glActiveTexture(GL_TEXTURE0);
        glBindTexture(GL_TEXTURE_2D, textures_->World(m.texture));
        // Six indices per quad at four bytes each, so a draw that starts at quad 10 begins at byte
        // 240.
        glDrawElements(
            GL_TRIANGLES, static_cast<GLsizei>(d.quadCount * 6), GL_UNSIGNED_INT,
            reinterpret_cast<const void*>(static_cast<size_t>(d.firstQuad) * 6 * sizeof(uint32_t)));
        ++counters.drawCalls;
        counters.triangles += static_cast<int64_t>(d.quadCount) * 2;
    }
    glDisable(GL_POLYGON_OFFSET_FILL);
    glBindVertexArray(0);
    glEnable(GL_CULL_FACE);
}

}  // namespace engine
