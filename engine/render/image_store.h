// Pictures the game makes in code (gun stat cards, icons, level
// covers, procedural textures): RGBA pixels kept in one store and referred to
// by handle, so widgets and materials stay plain data and the desktop
// renderer uploads each picture once. In a window, the renderer may take a
// large picture's pixels out of the store once its GPU copy holds them, and
// gives them back whenever someone asks for them.
#pragma once

#include <cstdint>
#include <functional>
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
    /// The pixels were handed to the renderer's GPU copy and `pixels` is empty;
    /// ImageStore::RestorePixels (or GetMutable) brings them back.
    bool pixelsReleased = false;
    /// Let go (ImageStore::Forget): no pixels and no GPU copy until a picture of
    /// the same name is added again.
    bool forgotten = false;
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
    /// Name, size and version are always there; the pixels are empty while
    /// `pixelsReleased` (call RestorePixels before reading them).
    static const Texture2D* Get(TextureHandle handle);
    /// As Get, with the pixels brought back first when they were released (so
    /// they can be changed in place; bump `version` afterwards).
    static Texture2D* GetMutable(TextureHandle handle);
    /// The handle of the picture of that name; none for an unknown or forgotten one.
    static TextureHandle Find(std::string_view name);
    /// Lets a picture go (a menu's, while a level plays): its pixels are freed,
    /// Find no longer finds it, the renderer frees its GPU copy, and adding a
    /// picture of its name again brings it back under the same handle.
    static void Forget(TextureHandle handle);
    /// The pictures forgotten since the last call (for the renderer's GPU copies).
    static std::vector<TextureHandle> TakeForgotten();
    /// A sprite covering the whole texture.
    static Sprite WholeSprite(TextureHandle handle);
    /// A solid-colour picture of the given size (placeholders, panels, fills).
    static TextureHandle Solid(std::string name, int width, int height, Color color);
    static size_t count();
    static void Clear();

    /// Gives back the pixels of a released picture: fills `rgba` (rows from the
    /// top, width × height × 4 bytes) and returns true, or false when it cannot.
    /// Called outside the store's lock, on the thread that asks for the pixels.
    using PixelSource = std::function<bool(TextureHandle, const Texture2D&, std::vector<uint8_t>& rgba)>;
    /// Installs the one source of released pixels (the desktop renderer while its
    /// context lives); an empty function removes it. Pictures can only be
    /// released while a source is installed; remove it only once every released
    /// picture has been restored.
    static void SetPixelSource(PixelSource source);
    /// Drops the CPU pixels of `handle` if its version is still `version` (the
    /// copy the caller holds is current) and a pixel source is installed. True
    /// when the pixels are released now or were already.
    static bool ReleasePixels(TextureHandle handle, uint32_t version);
    /// Brings the pixels of a released picture back from the pixel source. True
    /// when the picture holds its pixels afterwards; false for an unknown handle
    /// or when the source could not give them (logged).
    static bool RestorePixels(TextureHandle handle);
    /// Restores every released picture (before the pixel source goes away);
    /// returns how many could not be restored.
    static size_t RestoreAllPixels();
    /// Bytes of CPU pixels the store holds now.
    static size_t pixelBytes();
};

}  // namespace engine
