// How a surface looks: colour, picture, blending, glow and lighting. Materials
// are shared by pointer between renderers (one "Sniper" material on every part
// of the gun model); Renderer::MaterialInstance gives one renderer its own copy.
#pragma once

#include <memory>
#include <string>

#include "engine/core/math.h"
#include "engine/render/image_store.h"

namespace engine {

enum class BlendMode {
    Opaque,       ///< no blending, depth written
    Cutout,       ///< opaque where alpha >= alphaCutoff, nothing elsewhere (foliage, fences)
    Transparent,  ///< alpha blended, drawn after the opaque set, far to near
    Additive,     ///< added to what is behind (muzzle flashes, sparks, tracers)
};

class Material {
  public:
    Material() = default;
    explicit Material(std::string name_, const Color& color_ = Color::White())
        : name(std::move(name_)), color(color_) {}

    std::string name;
    Color color = Color::White();  ///< multiplies the texture and the vertex colours
    TextureHandle texture;         ///< none: colour only
    BlendMode blendMode = BlendMode::Opaque;
    float alphaCutoff = 0.5f;         ///< for BlendMode::Cutout
    Color emission = Color::Black();  ///< added after lighting (glows in the dark)
    bool unlit = false;               ///< ignore lights and fog shading: colour as given
    bool doubleSided = false;         ///< draw back faces too
    Vector2 uvTiling{1, 1};           ///< texture repeats across the surface
    Vector2 uvOffset{0, 0};           ///< texture shift (scrolling water)

    bool transparent() const {
        return blendMode == BlendMode::Transparent || blendMode == BlendMode::Additive;
    }
};

/// Materials are shared: changing one changes every renderer that uses it.
using MaterialHandle = std::shared_ptr<Material>;

inline MaterialHandle MakeMaterial(std::string name, const Color& color = Color::White()) {
    return std::make_shared<Material>(std::move(name), color);
}

}  // namespace engine
