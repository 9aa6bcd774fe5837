// Shader bodies. Attribute slots match GpuAttribute (gpu_mesh_cache.h) and
// the effect and widget vertex layouts of the renderers.
#include "engine/desktop/builtin_shaders.h"

#include <initializer_list>
#include <string>

namespace engine {
namespace {

// Holds the GLSL bodies of the world, shadow, sky, effect and widget shaders and hands them out as
// string views. The world and effect fragment shaders are joined from a head, this fog function
// and a main part, in that order, because GLSL needs names declared before use. No body has a
// version line or defines SHADOWS or CUTOUT, so the caller has to put these in front. SHADOWS
// changes what passes between the world stages and must be set the same for both.
constexpr std::string_view kFogFunction = R"(
uniform vec3 uFogColor;
uniform vec4 uFog;  // x: 0 off, 1 linear, 2 exponential, 3 exponential squared; y start; z end; w density
float FogAmount(float d) {
    if (uFog.x < 0.5) return 0.0;
    if (uFog.x < 1.5) return clamp((d - uFog.y) / max(uFog.z - uFog.y, 0.0001), 0.0, 1.0);
    float k = uFog.w * max(d, 0.0);
    if (uFog.x < 2.5) return 1.0 - exp(-k);
    return 1.0 - exp(-k * k);
}
)";

// The four aModel attributes are the columns of the model matrix. Point lights fade with the
// square of the remaining range: with range 10 (w 0.1), a light at distance 5 gives 0.5, squared
// 0.25, before the facing term. They are summed into the ambient part, so with SHADOWS only the
// sun is shadowed, which is why the two are passed on separately. At uUnlit 1 the ambient becomes
// white and the sun drops out, leaving the surface colour unchanged by light.
constexpr std::string_view kWorldVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec4 aColor;
layout(location = 3) in vec2 aUv;
layout(location = 4) in vec4 aModel0;
layout(location = 5) in vec4 aModel1;
layout(location = 6) in vec4 aModel2;
layout(location = 7) in vec4 aModel3;

uniform mat4 uViewProjection;
uniform vec4 uViewDepth;        // world point to distance along the camera's forward
uniform vec4 uMaterialColor;
uniform vec4 uUvTransform;      // xy tiling, zw offset
uniform vec3 uAmbient;
uniform vec3 uSunDirection;     // towards the sun
uniform vec3 uSunColor;
uniform vec4 uPointPosition[4]; // xyz position, w 1/range
uniform vec3 uPointColor[4];
uniform int uPointCount;
uniform float uUnlit;

// The software rasteriser pays for every value passed to the fragments, so
// they are packed: uv with the view depth, and one light value per triangle
// ("flat": the provoking vertex lights the whole face, the low-poly look).
out vec4 vColor;
out vec3 vUvDepth;
#ifdef SHADOWS
uniform mat4 uShadowMatrix;
out vec3 vShadow;
flat out vec3 vAmbient;
flat out vec3 vSun;
#else
flat out vec3 vLight;
#endif

void main() {
    vec4 world = mat4(aModel0, aModel1, aModel2, aModel3) * vec4(aPosition, 1.0);
    // Normals go through the cofactor matrix (the inverse transpose up to scale),
    // so stretched blocks keep upright normals; the sign keeps mirrored ones outward.
    vec3 a = aModel0.xyz, b = aModel1.xyz, c = aModel2.xyz;
    mat3 cofactor = mat3(cross(b, c), cross(c, a), cross(a, b));
    vec3 n = normalize(cofactor * aNormal) * sign(dot(a, cross(b, c)));
    vec3 ambient = uAmbient;
    for (int i = 0; i < uPointCount; ++i) {
        vec3 toLight = uPointPosition[i].xyz - world.xyz;
        float d = length(toLight);
        float fall = clamp(1.0 - d * uPointPosition[i].w, 0.0, 1.0);
        ambient += uPointColor[i] * (fall * fall * max(dot(n, toLight / max(d, 0.0001)), 0.0));
    }
    vec3 sun = uSunColor * max(dot(n, uSunDirection), 0.0) * (1.0 - uUnlit);
    ambient = mix(ambient, vec3(1.0), uUnlit);
#ifdef SHADOWS
    vAmbient = ambient;
    vSun = sun;
    vec4 s = uShadowMatrix * world;
    vShadow = s.xyz / s.w;
#else
    vLight = ambient + sun;
#endif
    vColor = aColor * uMaterialColor;
    vUvDepth = vec3(aUv * uUvTransform.xy + uUvTransform.zw, dot(uViewDepth, world));
    gl_Position = uViewProjection * world;
}
)";

// Inputs must match the outputs of kWorldVertex in name, type and flat qualifier, or the program
// does not link. The shadow sampler states its precision because GLSL ES gives that type no
// default.
constexpr std::string_view kWorldFragmentHead = R"(
uniform sampler2D uTexture;
uniform vec3 uEmission;
uniform float uAlphaCutoff;
uniform float uFogScale;  // 0 for unlit surfaces, which show their colour as given
in vec4 vColor;
in vec3 vUvDepth;
#ifdef SHADOWS
uniform highp sampler2DShadow uShadowMap;
in vec3 vShadow;
flat in vec3 vAmbient;
flat in vec3 vSun;
#else
flat in vec3 vLight;
#endif
layout(location = 0) out vec4 fragColor;
)";

// The cutoff test comes first, on the combined vertex and texture alpha. A shadow coordinate of
// 1.2 lies 0.7 from the centre, beyond 0.5, and so counts as lit. Fog goes over the lit and
// emissive colour together and leaves alpha alone: linear fog from 10 to 30 at depth 20 mixes in
// half the fog colour.
constexpr std::string_view kWorldFragmentMain = R"(
void main() {
    vec4 albedo = vColor * texture(uTexture, vUvDepth.xy);
#ifdef CUTOUT
    if (albedo.a < uAlphaCutoff) discard;
#endif
#ifdef SHADOWS
    // Outside the shadow map's square nothing is shadowed.
    vec2 edge = abs(vShadow.xy - 0.5);
    float lit = max(edge.x, edge.y) > 0.5 ? 1.0 : texture(uShadowMap, vShadow);
    vec3 light = vAmbient + vSun * lit;
#else
    vec3 light = vLight;
#endif
    vec3 rgb = albedo.rgb * light + uEmission;
    fragColor = vec4(mix(rgb, uFogColor, FogAmount(vUvDepth.z) * uFogScale), albedo.a);
}
)";

// Reads position and model matrix from the same slots as kWorldVertex and multiplies them in the
// same way, so the vertex layout of the world pass serves here too.
constexpr std::string_view kShadowVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 4) in vec4 aModel0;
layout(location = 5) in vec4 aModel1;
layout(location = 6) in vec4 aModel2;
layout(location = 7) in vec4 aModel3;
uniform mat4 uViewProjection;
void main() {
    gl_Position = uViewProjection * (mat4(aModel0, aModel1, aModel2, aModel3) * vec4(aPosition, 1.0));
}
)";

// There is no texture lookup and no discard, so a surface with cut-out holes drawn with this fills
// in its full shape.
constexpr std::string_view kShadowFragment = R"(
layout(location = 0) out vec4 fragColor;
void main() { fragColor = vec4(1.0); }
)";

// Needs no vertex buffer: the corners come from gl_VertexID 0, 1 and 2, so the draw must start at
// vertex 0 with three vertices. The position ends up at depth 1, so over a depth buffer cleared to
// 1 the test has to let equal values through. The direction is left at its raw length, which
// interpolates linearly across the screen; the fragment stage normalises it.
constexpr std::string_view kSkyVertex = R"(
uniform vec3 uSkyForward;  // the camera's forward
uniform vec3 uSkyRight;    // its right, times tan(half the horizontal field of view)
uniform vec3 uSkyUp;       // its up, times tan(half the vertical field of view)
out vec3 vDirection;
void main() {
    // One triangle that covers the viewport: (-1,-1), (3,-1), (-1,3).
    vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2)) * 2.0 - 1.0;
    vDirection = uSkyForward + p.x * uSkyRight + p.y * uSkyUp;
    gl_Position = vec4(p, 1.0, 1.0);  // on the far plane: only pixels nothing else covered pass
}
)";

// The textured sky maps the heading around y to u and the elevation to v, each onto 0..1, so
// looking along +z samples the centre (0.5, 0.5). Level 0 is read explicitly because u jumps
// between 1 and 0 behind the viewer, where automatic mip selection would draw a seam. In the
// gradient the square root brings in the top colour early: a height of 0.25 is already halfway.
// Darkening reaches its full quarter at d.y -0.25.
constexpr std::string_view kSkyFragment = R"(
uniform vec3 uSkyTop;
uniform vec3 uSkyHorizon;
uniform vec4 uSkyTint;
uniform float uSkyTextured;
uniform sampler2D uTexture;
in vec3 vDirection;
layout(location = 0) out vec4 fragColor;
void main() {
    vec3 d = normalize(vDirection);
    vec3 c;
    if (uSkyTextured > 0.5) {
        vec2 uv = vec2(atan(d.x, d.z) * 0.15915494 + 0.5, asin(clamp(d.y, -1.0, 1.0)) * 0.31830989 + 0.5);
        c = textureLod(uTexture, uv, 0.0).rgb * uSkyTint.rgb;
    } else {
        float h = clamp(d.y, 0.0, 1.0);
        c = mix(uSkyHorizon, uSkyTop, sqrt(h));
        c *= 1.0 - 0.25 * clamp(-d.y * 4.0, 0.0, 1.0);  // a little darker below the horizon
    }
    fragColor = vec4(c, 1.0);
}
)";

// Positions are taken as world space, with no model matrix applied. The depth output feeds
// FogAmount in the fragment stage.
constexpr std::string_view kEffectVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 2) in vec4 aColor;
layout(location = 3) in vec2 aUv;
uniform mat4 uViewProjection;
uniform vec4 uViewDepth;
out vec4 vColor;
out vec2 vUv;
out float vDepth;
void main() {
    vColor = aColor;
    vUv = aUv;
    vDepth = dot(uViewDepth, vec4(aPosition, 1.0));
    gl_Position = uViewProjection * vec4(aPosition, 1.0);
}
)";

constexpr std::string_view kEffectFragmentHead = R"(
uniform sampler2D uTexture;
uniform vec4 uMaterialColor;
uniform float uFogToBlack;  // additive effects fade to nothing in fog, not to the fog colour
in vec4 vColor;
in vec2 vUv;
in float vDepth;
layout(location = 0) out vec4 fragColor;
)";

// With uFogToBlack at 1, full fog turns the colour to zero, which adds nothing under additive
// blending. Alpha is not fogged.
constexpr std::string_view kEffectFragmentMain = R"(
void main() {
    vec4 c = vColor * uMaterialColor * texture(uTexture, vUv);
    float f = FogAmount(vDepth);
    c.rgb = mix(c.rgb, mix(uFogColor, vec3(0.0), uFogToBlack), f);
    fragColor = c;
}
)";

// Flips y, as pixels count downwards and clip space upwards: on a screen 800 wide, x 400 becomes
// 0, and y 0 becomes 1 at the top edge.
constexpr std::string_view kUiVertex = R"(
layout(location = 0) in vec2 aPosition;  // pixels from the top-left of the screen
layout(location = 2) in vec4 aColor;
layout(location = 3) in vec2 aUv;
uniform vec2 uInverseScreen;  // 1 / screen size in pixels
out vec4 vColor;
out vec2 vUv;
void main() {
    vColor = aColor;
    vUv = aUv;
    gl_Position = vec4(aPosition.x * 2.0 * uInverseScreen.x - 1.0, 1.0 - aPosition.y * 2.0 * uInverseScreen.y, 0.0, 1.0);
}
)";

// Vertex colour multiplies the texture, so white shows the picture as it is and the vertex alpha
// fades it.
constexpr std::string_view kUiFragment = R"(
uniform sampler2D uTexture;
in vec4 vColor;
in vec2 vUv;
layout(location = 0) out vec4 fragColor;
void main() { fragColor = vColor * texture(uTexture, vUv); }
)";

// Bodies made of several pieces are joined once, at first use.
std::string Join(std::initializer_list<std::string_view> parts) {
    std::string s;
    for (std::string_view p : parts) s += p;
    return s;
}

}  // namespace

std::string_view BuiltinShaders::WorldVertex() {
    return kWorldVertex;
}
std::string_view BuiltinShaders::WorldFragment() {
    // Static, so the text is joined on the first call and the returned view stays valid
    // afterwards; a plain local would leave it dangling.
    static const std::string s = Join({kWorldFragmentHead, kFogFunction, kWorldFragmentMain});
    return s;
}
std::string_view BuiltinShaders::ShadowVertex() {
    return kShadowVertex;
}
std::string_view BuiltinShaders::ShadowFragment() {
    return kShadowFragment;
}
std::string_view BuiltinShaders::SkyVertex() {
    return kSkyVertex;
}
std::string_view BuiltinShaders::SkyFragment() {
    return kSkyFragment;
}
std::string_view BuiltinShaders::EffectVertex() {
    return kEffectVertex;
}
std::string_view BuiltinShaders::EffectFragment() {
    // Kept static for the same reason, with the fog function again ahead of the main part that
    // calls it.
    static const std::string s = Join({kEffectFragmentHead, kFogFunction, kEffectFragmentMain});
    return s;
}
std::string_view BuiltinShaders::UiVertex() {
    return kUiVertex;
}
std::string_view BuiltinShaders::UiFragment() {
    return kUiFragment;
}

}  // namespace engine
