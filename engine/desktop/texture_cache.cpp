// Texture uploads from the image store, and the atlas pages of widget pictures.
#include "engine/desktop/texture_cache.h"

#include <algorithm>
#include <cstring>

#include "engine/core/log.h"

namespace engine {
namespace {

// Sets parameters of whichever texture is bound to GL_TEXTURE_2D, so the caller binds first. With
// `mipmaps` the texture needs its full chain of levels, or GL treats it as incomplete.
void SetSampling(bool mipmaps, bool repeat) {
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, mipmaps ? GL_LINEAR_MIPMAP_NEAREST : GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    GLint wrap = repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
}

// The next smaller mip level of an RGBA picture (each texel the mean of up to
// four), made on the CPU: a software driver that makes mipmaps itself renders
// into the texture, and then waits on every later frame that samples it.
std::vector<uint8_t> HalfSize(const std::vector<uint8_t>& src, int w, int h, int& outW, int& outH) {
    // Halves round down but never reach 0: 5 × 1 becomes 2 × 1, then 1 × 1. These are the sizes GL
    // expects of successive levels.
    outW = std::max(1, w / 2);
    outH = std::max(1, h / 2);
    std::vector<uint8_t> out(static_cast<size_t>(outW) * static_cast<size_t>(outH) * 4);
    for (int y = 0; y < outH; ++y) {
        for (int x = 0; x < outW; ++x) {
            // The clamp matters once a side is 1: x0 and x1 are then both 0 and the texel counts
            // twice. With an odd width of 5, the two outputs read columns 0 to 3 and the last
            // column is left out.
            const int x0 = std::min(2 * x, w - 1), x1 = std::min(2 * x + 1, w - 1);
            const int y0 = std::min(2 * y, h - 1), y1 = std::min(2 * y + 1, h - 1);
            for (int c = 0; c < 4; ++c) {
                auto at = [&](int px, int py) {
                    return static_cast<int>(
                        src[(static_cast<size_t>(py) * static_cast<size_t>(w) + static_cast<size_t>(px)) * 4 +
                            static_cast<size_t>(c)]);
                };
                // Adding 2 before dividing by 4 rounds to nearest: 10, 11, 11, 11 sum to 43, and
                // 45 / 4 gives 11 where 43 / 4 would give 10. Without it each level would drift
                // darker.
                out[(static_cast<size_t>(y) * static_cast<size_t>(outW) + static_cast<size_t>(x)) * 4 +
                    static_cast<size_t>(c)] =
                    static_cast<uint8_t>((at(x0, y0) + at(x1, y0) + at(x0, y1) + at(x1, y1) + 2) / 4);
            }
        }
    }
    return out;
}

// Row y lands at height - 1 - y, so the last row comes first in the texture. The copy trusts the
// size of `pixels`; World checks it with Usable beforehand.
std::vector<uint8_t> FlippedRows(const Texture2D& t) {
    const size_t row = static_cast<size_t>(t.width) * 4;
    std::vector<uint8_t> out(t.pixels.size());
    for (int y = 0; y < t.height; ++y)
        std::memcpy(out.data() + static_cast<size_t>(t.height - 1 - y) * row,
                    t.pixels.data() + static_cast<size_t>(y) * row, row);
    return out;
}

}  // namespace

TextureCache::~TextureCache() {
    // GL names need the context; the owner calls Release() while it is current.
}

void TextureCache::Init() {
    // ReadBack compares against this thread, so Init must run on the thread that owns the GL
    // context.
    renderThread_ = std::this_thread::get_id();
    // A repeated call updates the thread but keeps the white texture.
    if (white_) return;
    const uint8_t pixel[4] = {255, 255, 255, 255};
    glGenTextures(1, &white_);
    glBindTexture(GL_TEXTURE_2D, white_);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixel);
    SetSampling(false, true);
}

// Pixels come back first, while the textures can still be read; then the GL objects go, and last
// the tables. The context must be current throughout.
void TextureCache::Release() {
    if (releasing_) {
        // Each picture gets its pixels back just before its own texture goes, so
        // that closing never holds every picture twice.
        for (auto& [id, e] : world_) {
            // Ends up in ReadBack for a picture whose pixels were released, which needs both the
            // texture and heldVersion. Both are cleared only afterwards.
            ImageStore::RestorePixels({id});
            if (e.texture) glDeleteTextures(1, &e.texture);
            e.texture = 0;
            e.heldVersion = 0;
        }
        for (auto& [id, e] : ui_) {
            // Pieces in an atlas share their page's texture, so it cannot go with one piece; they
            // are restored together further down.
            if (e.page >= 0) continue;
            ImageStore::RestorePixels({id});
            if (e.where.texture && e.where.texture != white_) glDeleteTextures(1, &e.where.texture);
            e.where.texture = 0;
            e.heldVersion = 0;
        }
    }
    // Has to come before the pages are deleted, and before the read framebuffer goes, since
    // reading back may create or use it.
    SetReleaseUploadedPixels(false);  // the pieces in atlas pages, and removes the pixel source
    if (readFramebuffer_) glDeleteFramebuffers(1, &readFramebuffer_);
    readFramebuffer_ = 0;
    // When releasing was off, the loops above did not run and this deletes the textures. Otherwise
    // their names are already 0 and are skipped.
    for (auto& [id, e] : world_)
        if (e.texture) glDeleteTextures(1, &e.texture);
    for (auto& [id, e] : ui_)
        if (e.page < 0 && e.where.texture && e.where.texture != white_) glDeleteTextures(1, &e.where.texture);
    for (Page& p : pages_) glDeleteTextures(1, &p.texture);
    if (white_) glDeleteTextures(1, &white_);
    world_.clear();
    ui_.clear();
    pages_.clear();
    freeSlots_.clear();
    // Back at 0, so a later Init makes a new white texture.
    white_ = 0;
}

void TextureCache::SetReleaseUploadedPixels(bool on) {
    if (on == releasing_) return;
    if (on) {
        // The callback holds a bare `this`, so it must be taken out of ImageStore before the cache
        // goes away; Release does that.
        ImageStore::SetPixelSource([this](TextureHandle h, const Texture2D& t, std::vector<uint8_t>& rgba) {
            return ReadBack(h, t, rgba);
        });
        releasing_ = true;
        return;
    }
    // While the textures still exist: every picture that went GPU-only gets its pixels back.
    if (const size_t lost = ImageStore::RestoreAllPixels())
        Log::Error("RENDER: {} pictures could not be read back before their textures went", lost);
    // Removed after the restore above, which needs this source to fetch the pixels.
    ImageStore::SetPixelSource({});
    releasing_ = false;
}

void TextureCache::MaybeRelease(TextureHandle handle, const Texture2D& t) {
    // Pictures below kReleaseMinBytes keep their pixels in memory.
    if (!releasing_ || t.pixels.size() < kReleaseMinBytes) return;
    // Passes the version that was uploaded, and counts a release only when the store reports one.
    if (ImageStore::ReleasePixels(handle, t.version)) ++releases_;
}

// Brings released pixels back before a new upload. Example: a picture uploaded for widgets and
// released, then wanted in the world, is read back from its widget texture.
void TextureCache::Reclaim(TextureHandle handle, const Texture2D* t) {
    if (t && t->pixelsReleased) ImageStore::RestorePixels(handle);
}

// Copies a picture's pixels from its texture into `rgba`, top row first. It serves as ImageStore's
// pixel source while releasing is on, and returns false when no texture here holds that version.
bool TextureCache::ReadBack(TextureHandle handle, const Texture2D& picture, std::vector<uint8_t>& rgba) {
    // The GL context is current on the render thread, so GL calls from another thread would not
    // reach these textures.
    if (std::this_thread::get_id() != renderThread_) {
        Log::Error("RENDER: picture '{}' was asked for off the render thread; its pixels live on the GPU",
                   picture.name);
        return false;
    }
    GLuint texture = 0;
    int x = 0, y = 0;
    bool bottomUp = false;  // world textures hold their rows flipped
    // heldVersion names the version whose pixels the texture really contains, whereas `version` is
    // merely the last one looked at. A mismatch would hand back outdated pixels.
    if (auto w = world_.find(handle.id);
        w != world_.end() && w->second.texture && w->second.heldVersion == picture.version) {
        texture = w->second.texture;
        bottomUp = true;
    } else if (auto u = ui_.find(handle.id);
               u != ui_.end() && u->second.where.texture && u->second.heldVersion == picture.version) {
        texture = u->second.where.texture;
        // In an atlas the read starts at the piece's own corner, inside its repeated border. A
        // texture of its own is read from 0, 0.
        if (u->second.page >= 0) {
            x = u->second.rect.x;
            y = u->second.rect.y;
        }
    }
    if (!texture || picture.width <= 0 || picture.height <= 0) return false;

    // The caller may be in the middle of drawing to or reading from another framebuffer, so the
    // read binding is saved here and put back below.
    GLint previous = 0;
    glGetIntegerv(GL_READ_FRAMEBUFFER_BINDING, &previous);
    if (!readFramebuffer_) glGenFramebuffers(1, &readFramebuffer_);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, readFramebuffer_);
    glFramebufferTexture2D(GL_READ_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture, 0);
    const bool complete = glCheckFramebufferStatus(GL_READ_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    if (complete) {
        rgba.resize(static_cast<size_t>(picture.width) * static_cast<size_t>(picture.height) * 4);
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glReadPixels(x, y, picture.width, picture.height, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
    }
    // Detached because a texture still attached to an unbound framebuffer keeps its storage even
    // after it is deleted.
    glFramebufferTexture2D(GL_READ_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, 0, 0);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, static_cast<GLuint>(previous));
    // Checked only now so that a failure also restores the binding.
    if (!complete) return false;
    if (bottomUp) {
        const size_t row = static_cast<size_t>(picture.width) * 4;
        std::vector<uint8_t> line(row);
        // Swaps rows from the outside in, through one spare row. With 5 rows it swaps 0 with 4 and
        // 1 with 3, and row 2 stays.
        for (int top = 0, bottom = picture.height - 1; top < bottom; ++top, --bottom) {
            uint8_t* a = rgba.data() + static_cast<size_t>(top) * row;
            uint8_t* b = rgba.data() + static_cast<size_t>(bottom) * row;
            std::memcpy(line.data(), a, row);
            std::memcpy(a, b, row);
            std::memcpy(b, line.data(), row);
        }
    }
    ++readBacks_;
    return true;
}

// Finds a white spot inside a texture already in use, so that a solid quad can be drawn without
// changing textures. False means the texture has none.
bool TextureCache::WhiteTexel(GLuint texture, float& u, float& v) const {
    // Before Init white_ is 0, and texture 0 must not pass as the white one.
    if (texture != 0 && texture == white_) {
        u = v = 0.5f;
        return true;
    }
    for (const Page& p : pages_) {
        if (p.texture == texture) {
            u = p.whiteU;
            v = p.whiteV;
            return true;
        }
    }
    return false;
}

// Deletes what belongs to pictures the store has forgotten and returns the bytes given up. Atlas
// pieces add nothing to the sum, as their page stays allocated.
size_t TextureCache::FreeForgotten() {
    size_t bytes = 0;
    for (TextureHandle h : ImageStore::TakeForgotten()) {
        if (auto w = world_.find(h.id); w != world_.end()) {
            if (w->second.texture) glDeleteTextures(1, &w->second.texture);
            bytes += static_cast<size_t>(w->second.width) * static_cast<size_t>(w->second.height) * 4;
            world_.erase(w);
        }
        // Not an else: the same picture may have been uploaded for both the world and widgets.
        if (auto u = ui_.find(h.id); u != ui_.end()) {
            // A piece of an atlas page leaves its slot to a later piece that fits.
            if (u->second.page >= 0) freeSlots_.push_back({u->second.page, u->second.rect});
            if (u->second.page < 0 && u->second.where.texture && u->second.where.texture != white_) {
                glDeleteTextures(1, &u->second.where.texture);
                bytes += static_cast<size_t>(u->second.where.width) *
                         static_cast<size_t>(u->second.where.height) * 4;
            }
            ui_.erase(u);
        }
    }
    return bytes;
}

size_t TextureCache::textureBytes() const {
    // Pages count in full, however little of them is filled.
    size_t bytes = pages_.size() * kPageSize * kPageSize * 4;
    // The factor 4/3 covers the mip chain, 1 + 1/4 + 1/16 and so on: 256 × 256 is 262144 bytes at
    // full size and about 349525 with all levels.
    for (const auto& [id, e] : world_)
        if (e.texture) bytes += static_cast<size_t>(e.width) * static_cast<size_t>(e.height) * 4 * 4 / 3;
    for (const auto& [id, e] : ui_)
        if (e.page < 0 && e.where.texture && e.where.texture != white_)
            bytes += static_cast<size_t>(e.where.width) * static_cast<size_t>(e.where.height) * 4;
    return bytes;
}

// Demands exactly four bytes per pixel, 16 for a 2 × 2 picture, so the uploads never read past the
// end of `pixels`.
bool TextureCache::Usable(const Texture2D* t) {
    return t && t->width > 0 && t->height > 0 &&
           t->pixels.size() == static_cast<size_t>(t->width) * static_cast<size_t>(t->height) * 4;
}

// Returns the picture's own mipmapped texture, uploading when its version has changed. An invalid
// handle or unusable picture gives the white texture, so drawing can go on.
GLuint TextureCache::World(TextureHandle handle) {
    if (!handle.valid()) return white_;
    const Texture2D* t = ImageStore::Get(handle);
    auto it = world_.find(handle.id);
    // An entry without a texture is one that failed at this version; it answers white without
    // trying again.
    if (it != world_.end() && t && it->second.version == t->version)
        return it->second.texture ? it->second.texture : white_;
    Reclaim(handle, t);
    WorldEntry& e = world_[handle.id];
    // Recorded before the check below, so a bad picture is reported once per version rather than
    // on every draw.
    if (t) e.version = t->version;
    // Cleared after Reclaim, which may still need to read the old texture, and set again once the
    // upload is done.
    e.heldVersion = 0;
    if (!Usable(t)) {
        if (t && !t->forgotten)
            Log::Error("RENDER: picture '{}' has {} bytes for {} × {} pixels", t->name, t->pixels.size(),
                       t->width, t->height);
        return white_;
    }
    // A new version reuses the texture name, so names handed out earlier stay valid.
    if (!e.texture) glGenTextures(1, &e.texture);
    glBindTexture(GL_TEXTURE_2D, e.texture);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    std::vector<uint8_t> level = FlippedRows(*t);
    int w = t->width, h = t->height;
    // Goes all the way down to 1 × 1, since the mipmap filter needs every level: 8 × 2 gives 8 ×
    // 2, 4 × 1, 2 × 1 and 1 × 1, levels 0 to 3.
    for (GLint mip = 0;; ++mip) {
        glTexImage2D(GL_TEXTURE_2D, mip, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, level.data());
        if (w == 1 && h == 1) break;
        int nw = 0, nh = 0;
        level = HalfSize(level, w, h, nw, nh);
        w = nw;
        h = nh;
    }
    e.width = t->width;
    e.height = t->height;
    e.heldVersion = t->version;
    SetSampling(true, t->repeat);
    ++uploads_;
    // Comes last: the pixels may go once the texture holds them and heldVersion lets ReadBack find
    // them.
    MaybeRelease(handle, *t);
    return e.texture;
}

// Returns the texture and the part of it that holds the picture, uploading when the version has
// changed. A small picture usually shares an atlas page; a larger or repeating one has its own
// texture.
UiTexture TextureCache::Ui(TextureHandle handle) {
    UiTexture none;
    none.texture = white_;
    if (!handle.valid()) return none;
    const Texture2D* t = ImageStore::Get(handle);
    auto it = ui_.find(handle.id);
    if (it != ui_.end() && t && it->second.version == t->version) return it->second.where;
    Reclaim(handle, t);
    UiEntry& e = ui_[handle.id];
    if (t) e.version = t->version;
    e.heldVersion = 0;
    if (!Usable(t)) {
        if (t && !t->forgotten)
            Log::Error("RENDER: picture '{}' has {} bytes for {} × {} pixels", t->name, t->pixels.size(),
                       t->width, t->height);
        e.where = none;
        return none;
    }
    UploadUi(*t, e);
    e.heldVersion = t->version;
    // After this call the pixels may be gone from memory, so nothing below may read them.
    MaybeRelease(handle, *t);
    return e.where;
}

// Tries slots let go first, then room in existing pages in order, then a new page. `rect` is the
// piece without its border; on false no page has been added.
bool TextureCache::PlaceInAtlas(int width, int height, int& page, AtlasRect& rect) {
    // The smallest slot let go that holds it (its border is inside the slot's own).
    auto best = freeSlots_.end();
    // Smallest by area: a 30 × 30 piece offered 64 × 64 and 32 × 40 takes the second, 1280 against
    // 4096 pixels.
    for (auto it = freeSlots_.begin(); it != freeSlots_.end(); ++it)
        if (it->rect.width >= width && it->rect.height >= height &&
            (best == freeSlots_.end() ||
             it->rect.width * it->rect.height < best->rect.width * best->rect.height))
            best = it;
    if (best != freeSlots_.end()) {
        page = best->page;
        // Keeps the old corner but takes the new piece's size, which is what the texture
        // coordinates are derived from.
        rect = {best->rect.x, best->rect.y, width, height};
        freeSlots_.erase(best);
        return true;
    }
    for (size_t i = 0; i < pages_.size(); ++i) {
        if (pages_[i].packer->Insert(width, height, rect)) {
            page = static_cast<int>(i);
            return true;
        }
    }
    Page p;
    p.packer = std::make_unique<AtlasPacker>(kPageSize, kPageSize, 1);
    AtlasRect white;
    p.packer->Insert(4, 4, white);
    // Tested before any GL texture is made, so a piece too big for an empty page leaves nothing to
    // delete.
    if (!p.packer->Insert(width, height, rect)) return false;
    glGenTextures(1, &p.texture);
    glBindTexture(GL_TEXTURE_2D, p.texture);
    // A null pointer reserves the storage without filling it; each piece writes its own area and
    // border later.
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, kPageSize, kPageSize, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    SetSampling(false, false);
    // Every page keeps a white block so that solid quads batch with its pictures.
    std::vector<uint8_t> block(6 * 6 * 4, 255);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    // The block is 4 × 4 with one pixel more on each side, hence 6 × 6 starting one pixel earlier.
    glTexSubImage2D(GL_TEXTURE_2D, 0, white.x - 1, white.y - 1, 6, 6, GL_RGBA, GL_UNSIGNED_BYTE,
                    block.data());
    // Two pixels into the 4 × 4 block is its centre, so linear filtering there meets nothing but
    // white.
    p.whiteU = (static_cast<float>(white.x) + 2.0f) / kPageSize;
    p.whiteV = (static_cast<float>(white.y) + 2.0f) / kPageSize;
    pages_.push_back(std::move(p));
    // Pages are only ever appended until Release clears them all, so an index stored in an entry
    // keeps its meaning.
    page = static_cast<int>(pages_.size() - 1);
    return true;
}

void TextureCache::FillAtlasSlot(const Texture2D& t, const Page& page, const AtlasRect& rect) {
    // The piece with its one-pixel border repeated outwards, so that filtering
    // at the piece's edge never picks up the neighbour's pixels.
    const int w = t.width + 2, h = t.height + 2;
    std::vector<uint8_t> padded(static_cast<size_t>(w) * h * 4);
    for (int y = 0; y < h; ++y) {
        // Shifts by the border and clamps: for a height of 10, rows 0 and 1 both take source row
        // 0, and rows 10 and 11 both take row 9.
        int sy = std::clamp(y - 1, 0, t.height - 1);
        for (int x = 0; x < w; ++x) {
            int sx = std::clamp(x - 1, 0, t.width - 1);
            std::memcpy(&padded[(static_cast<size_t>(y) * w + x) * 4],
                        &t.pixels[(static_cast<size_t>(sy) * t.width + sx) * 4], 4);
        }
    }
    glBindTexture(GL_TEXTURE_2D, page.texture);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    // Starts one pixel before the rect, in the space the packer was asked to leave around each
    // piece.
    glTexSubImage2D(GL_TEXTURE_2D, 0, rect.x - 1, rect.y - 1, w, h, GL_RGBA, GL_UNSIGNED_BYTE, padded.data());
}

void TextureCache::UploadUi(const Texture2D& t, UiEntry& e) {
    // A repeating picture needs a texture of its own, because GL wraps over the whole texture and
    // would run into the neighbours on a page.
    const bool small = !t.repeat && t.width <= kMaxAtlasPiece && t.height <= kMaxAtlasPiece;
    const bool sameSize = e.where.texture && e.where.width == t.width && e.where.height == t.height;
    // Same size and the same kind of home: update the pixels where they are.
    const bool inPlace = sameSize && ((e.page >= 0) == small);
    if (!inPlace) {
        if (e.page < 0 && e.where.texture) glDeleteTextures(1, &e.where.texture);
        // An atlas slot given up stays unused; pages are not compacted.
        e.page = -1;
        e.where.texture = 0;
        // When no page can take the piece, page stays -1 and it gets its own texture below.
        if (small && !PlaceInAtlas(t.width, t.height, e.page, e.rect)) e.page = -1;
    }
    e.where.width = t.width;
    e.where.height = t.height;
    ++uploads_;
    if (e.page >= 0) {
        // Taken after PlaceInAtlas, which may grow pages_ and move its elements.
        const Page& page = pages_[static_cast<size_t>(e.page)];
        FillAtlasSlot(t, page, e.rect);
        const float s = 1.0f / kPageSize;
        e.where.texture = page.texture;
        // Coordinates are fractions of the page. Rows are stored top first here, so v0 is the
        // picture's top edge, unlike the flipped world textures.
        e.where.u0 = static_cast<float>(e.rect.x) * s;
        e.where.v0 = static_cast<float>(e.rect.y) * s;
        e.where.u1 = static_cast<float>(e.rect.x + e.rect.width) * s;
        e.where.v1 = static_cast<float>(e.rect.y + e.rect.height) * s;
        return;
    }
    // A new texture needs its storage allocated; one updated in place has the same size, so its
    // pixels are overwritten without allocating again.
    const bool fresh = !e.where.texture;
    if (fresh) glGenTextures(1, &e.where.texture);
    glBindTexture(GL_TEXTURE_2D, e.where.texture);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    if (fresh)
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, t.width, t.height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                     t.pixels.data());
    else
        glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, t.width, t.height, GL_RGBA, GL_UNSIGNED_BYTE,
                        t.pixels.data());
    SetSampling(false, t.repeat);
    e.where.u0 = e.where.v0 = 0;
    e.where.u1 = e.where.v1 = 1;
}

}  // namespace engine
