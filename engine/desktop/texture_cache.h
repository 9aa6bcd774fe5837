// The GPU side of the image store: each picture is uploaded once and again
// only when its version changes. World pictures (ground, walls, sky) get
// their own mipmapped texture; small widget pictures are packed into shared
// atlas pages so a menu draws in a few batches.
#pragma once

#include <epoxy/gl.h>

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/desktop/atlas_packer.h"
#include "engine/render/image_store.h"

namespace engine {

/// Where a widget picture lives on the GPU: a texture and the picture's
/// rectangle in it (texture coordinates, v = 0 at the picture's top row).
struct UiTexture {
    GLuint texture = 0;
    float u0 = 0, v0 = 0, u1 = 1, v1 = 1;
    int width = 1, height = 1;  // the picture's size in pixels
};

class TextureCache {
  public:
    static constexpr int kPageSize = 1024;
    static constexpr int kMaxAtlasPiece = 256;  // larger widget pictures get a texture of their own

    TextureCache() = default;
    ~TextureCache();
    TextureCache(const TextureCache&) = delete;
    TextureCache& operator=(const TextureCache&) = delete;

    /// Makes the 1 × 1 white texture (needs the GL context).
    void Init();
    /// Frees every texture (while the context is current).
    void Release();

    /// A world picture: its own texture, mipmapped, repeating when the picture
    /// says so, rows flipped so that v = 0 is the picture's bottom (mesh uv
    /// convention). The white texture for no picture or a broken one.
    GLuint World(TextureHandle handle);
    /// A widget picture, packed into an atlas page when it is small.
    UiTexture Ui(TextureHandle handle);
    GLuint white() const { return white_; }
    /// Texture coordinates of a full-white texel in `texture` (the white
    /// texture, or the block every atlas page keeps), so that solid widget
    /// quads join a batch of pictures; false for other textures.
    bool WhiteTexel(GLuint texture, float& u, float& v) const;

    /// Uploads so far (full uploads and in-place updates).
    uint64_t uploads() const { return uploads_; }
    size_t atlasPages() const { return pages_.size(); }

  private:
    struct WorldEntry {
        GLuint texture = 0;
        uint32_t version = 0;
        int width = 0, height = 0;
    };
    struct UiEntry {
        UiTexture where;
        uint32_t version = 0;
        int page = -1;  // -1: a texture of its own
        AtlasRect rect;
    };
    struct Page {
        GLuint texture = 0;
        std::unique_ptr<AtlasPacker> packer;
        float whiteU = 0, whiteV = 0;
    };

    static bool Usable(const Texture2D* t);
    void UploadUi(const Texture2D& t, UiEntry& e);
    bool PlaceInAtlas(int width, int height, int& page, AtlasRect& rect);
    void FillAtlasSlot(const Texture2D& t, const Page& page, const AtlasRect& rect);

    GLuint white_ = 0;
    std::unordered_map<uint32_t, WorldEntry> world_;
    std::unordered_map<uint32_t, UiEntry> ui_;
    std::vector<Page> pages_;
    uint64_t uploads_ = 0;
};

}  // namespace engine
