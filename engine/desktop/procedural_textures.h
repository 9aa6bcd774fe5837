// The surface pictures of the levels, made in code: ground, walls, metal,
// sand, snow and Mars rock. Each tiles seamlessly (materials repeat them with
// uvTiling) and goes into the image store under a fixed name, so scene
// builders find them with ImageStore::Find(ProceduralTextures::Name(...)).
#pragma once

#include <string_view>

#include "engine/render/image_store.h"

namespace engine {

enum class SurfaceTexture { Ground, Walls, Metal, Sand, Snow, MarsRock, Count };

class ProceduralTextures {
  public:
    static constexpr int kSize = 128;  // pixels on a side

    /// The store name: "Texture/Ground", "Texture/Walls", "Texture/Metal",
    /// "Texture/Sand", "Texture/Snow", "Texture/MarsRock".
    static std::string_view Name(SurfaceTexture which);
    /// The picture itself (kSize × kSize, repeating), the same every time.
    static Texture2D Make(SurfaceTexture which);
    /// Puts every surface picture in the store, unless one of that name is already there.
    static void AddAll();
    /// The handle of a surface picture, made and stored on first use.
    static TextureHandle Get(SurfaceTexture which);
};

}  // namespace engine
