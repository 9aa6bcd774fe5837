// Pictures the game makes in code (gun stat cards, icons, level
// covers, procedural textures): RGBA pixels kept in one store and referred to
// by handle, so widgets and materials stay plain data and the desktop
// renderer uploads each picture once.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/math.h"

namespace engine {

/// A handle into the image store; id 0 is "no picture".
struct TextureHandle {
    uint32_t id = 0;
    bool valid() const { return id != 0; }
    bool operator==(const TextureHandle&) const = default;
};

struct Texture2D {
    std::string name;
    int width = 0;
    int height = 0;
    std::vector<uint8_t> pixels;  // RGBA8, rows from the top
    uint32_t version = 1;         // bumped when the pixels change (re-upload)
    bool repeat = false;          // wrap (ground tiles) or clamp (widgets)
};

/// A region of a texture used by a widget, with a border for nine-slice panels.
struct Sprite {
    TextureHandle texture;
    float x = 0, y = 0, width = 0, height = 0;  // pixel rectangle in the texture (0 size: whole texture)
    Vector4 border{0, 0, 0, 0};                 // left, bottom, right, top in pixels
    bool valid() const { return texture.valid(); }
};

class ImageStore {
public:
    /// Adds a picture; a name already in the store is replaced (same handle).
    static TextureHandle Add(Texture2D texture);
    /// Null for an unknown handle. The pointer stays valid until Clear (adding other
    /// pictures never moves it); replacing the picture by name changes what it points at.
    static const Texture2D* Get(TextureHandle handle);
    static Texture2D* GetMutable(TextureHandle handle);
    static TextureHandle Find(std::string_view name);
    /// A sprite covering the whole texture.
    static Sprite WholeSprite(TextureHandle handle);
    /// A solid-colour picture of the given size (placeholders, panels, fills).
    static TextureHandle Solid(std::string name, int width, int height, Color color);
    static size_t count();
    static void Clear();
};

}  // namespace engine
