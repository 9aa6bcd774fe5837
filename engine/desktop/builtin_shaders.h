// The renderer's shader sources: the lit world surfaces, the sky, particles
// and ribbons, and the widgets. Written without a version line in the part of
// GLSL that OpenGL 3.3 core and OpenGL ES 3.0 share; ShaderSource adds the
// first lines for the context at hand.
#pragma once

#include <string_view>

namespace engine {

struct BuiltinShaders {
    /// Lit, fogged, flat-shaded world surfaces; instanced (a model matrix per
    /// instance). Defines: CUTOUT (alpha test), SHADOWS (sun shadow map).
    static std::string_view WorldVertex();
    static std::string_view WorldFragment();
    /// Depth only, for the sun's shadow map.
    static std::string_view ShadowVertex();
    static std::string_view ShadowFragment();
    /// A full-screen triangle at the far plane with the sky gradient or sky picture.
    static std::string_view SkyVertex();
    static std::string_view SkyFragment();
    /// Camera-facing particles, ribbons and blob shadows: world-space vertices, fogged.
    static std::string_view EffectVertex();
    static std::string_view EffectFragment();
    /// Widgets: screen-pixel vertices, texture times colour.
    static std::string_view UiVertex();
    static std::string_view UiFragment();
};

}  // namespace engine
