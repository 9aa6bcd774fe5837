// The GPU side of the image store: each picture is uploaded once and again
// only when its version changes. World pictures (ground, walls, sky) get
// their own mipmapped texture; small widget pictures are packed into shared
// atlas pages so a menu draws in a few batches. Once a large picture is
// uploaded, its CPU pixels can go back to the store (they would otherwise be
// held twice, since a software driver keeps its textures in main memory too);
// the cache reads them back from its copy whenever the store is asked for them.
#pragma once

#include <epoxy/gl.h>

#include <cstdint>
#include <memory>
#include <thread>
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
    /// Atlas pages hold small pictures only (up to kMaxAtlasPiece), so a small
    /// page wastes little when a scene's pieces are few.
    static constexpr int kPageSize = 512;
    /// Larger widget pictures get a texture of their own, sized to them, whose
    /// memory goes when the picture is let go (a page stays while any piece lives).
    static constexpr int kMaxAtlasPiece = 128;
    /// Pictures of at least this many bytes of pixels give them up once uploaded
    /// (when releasing is on); smaller ones are not worth a read-back.
    static constexpr size_t kReleaseMinBytes = 64 * 1024;

    TextureCache() = default;
    ~TextureCache();
    TextureCache(const TextureCache&) = delete;
    TextureCache& operator=(const TextureCache&) = delete;

    /// Makes the 1 × 1 white texture (needs the GL context); the calling thread
    /// is the one that may read pictures back.
    void Init();
    /// Frees every texture (while the context is current), after giving the
    /// store back every picture's pixels it released.
    void Release();

    /// On: large pictures release their CPU pixels once uploaded, and this cache
    /// becomes the store's pixel source (one cache at a time). Off: every
    /// released picture gets its pixels back and the source is removed.
    void SetReleaseUploadedPixels(bool on);
    bool releasesUploadedPixels() const { return releasing_; }
    /// The pixels of `picture` (rows from the top) as its GPU copy holds them;
    /// false when there is no copy of that version or when called off the
    /// render thread.
    bool ReadBack(TextureHandle handle, const Texture2D& picture, std::vector<uint8_t>& rgba);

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

    /// Frees the GPU copies of the pictures the store has let go since the last
    /// call (ImageStore::Forget); returns the bytes of pixels freed.
    size_t FreeForgotten();

    /// Uploads so far (full uploads and in-place updates).
    uint64_t uploads() const { return uploads_; }
    /// Pictures whose CPU pixels went back to the store so far, and read-backs.
    uint64_t releases() const { return releases_; }
    uint64_t readBacks() const { return readBacks_; }
    size_t atlasPages() const { return pages_.size(); }
    /// Bytes of pixels the textures hold now: pictures of their own (world ones
    /// with their smaller levels) and atlas pages.
    size_t textureBytes() const;

  private:
    struct WorldEntry {
        GLuint texture = 0;
        uint32_t version = 0;
        uint32_t heldVersion = 0;  // the version whose pixels the texture holds (0: none)
        int width = 0, height = 0;
    };
    struct UiEntry {
        UiTexture where;
        uint32_t version = 0;
        uint32_t heldVersion = 0;
        int page = -1;  // -1: a texture of its own
        AtlasRect rect;
    };
    struct Page {
        GLuint texture = 0;
        std::unique_ptr<AtlasPacker> packer;
        float whiteU = 0, whiteV = 0;
    };

    static bool Usable(const Texture2D* t);
    /// A released picture asked for again (by the other kind of use): its pixels back.
    static void Reclaim(TextureHandle handle, const Texture2D* t);
    void MaybeRelease(TextureHandle handle, const Texture2D& t);
    void UploadUi(const Texture2D& t, UiEntry& e);
    bool PlaceInAtlas(int width, int height, int& page, AtlasRect& rect);
    void FillAtlasSlot(const Texture2D& t, const Page& page, const AtlasRect& rect);

    GLuint white_ = 0;
    std::unordered_map<uint32_t, WorldEntry> world_;
    std::unordered_map<uint32_t, UiEntry> ui_;
    std::vector<Page> pages_;
    /// Atlas slots of pictures let go, for later pieces that fit in them (a menu's
    /// pictures painted again come back at the same sizes), so pages do not fill up.
    struct FreeSlot {
        int page = -1;
        AtlasRect rect;
    };
    std::vector<FreeSlot> freeSlots_;
    uint64_t uploads_ = 0;
    uint64_t releases_ = 0, readBacks_ = 0;
    bool releasing_ = false;
    GLuint readFramebuffer_ = 0;
    std::thread::id renderThread_;
};

}  // namespace engine
