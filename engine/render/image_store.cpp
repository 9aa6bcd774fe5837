// The picture store: a list of textures addressed by handle and by name.
#include "engine/render/image_store.h"

#include <algorithm>
#include <deque>
#include <mutex>

#include "engine/core/log.h"

namespace engine {
namespace {

// Keeps pictures in one mutex-guarded list where a handle's id is the index, so slots are never
// removed one by one, only emptied or overwritten. A picture enters with its pixels, may have them
// dropped once a pixel source is installed, and gets them back through that source on request.
// Versions tie these steps together: a release or read-back that refers to an older version is
// refused. Forgetting empties a slot but keeps its name, and queues the handle for the renderer to
// collect.
struct Store {
    std::mutex mutex;
    // A deque: adding a picture (a level paints its own on the loading worker)
    // never moves the others, so a pointer from Get stays valid.
    std::deque<Texture2D> textures{Texture2D{}};  // slot 0 stays empty
    ImageStore::PixelSource source;
    std::vector<TextureHandle> forgotten;  // not yet taken by the renderer
};

Store& S() {
    // Built on first use, which C++ makes thread-safe, so calls from other files' static
    // initialisers work too.
    static Store s;
    return s;
}

uint8_t Byte(float v) {
    // Adding 0.5 rounds to nearest instead of truncating: 0.5 gives 127.5, then 128. The clamp
    // keeps the cast within 0..255.
    return static_cast<uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f);
}

}  // namespace

TextureHandle ImageStore::Add(Texture2D texture) {
    texture.pixelsReleased = false;  // a picture comes in with its own pixels
    std::lock_guard lock(S().mutex);
    auto& list = S().textures;
    // The search includes forgotten slots, which is how a returning name gets its old handle back.
    // Unnamed pictures never match and always take a new slot.
    for (size_t i = 1; i < list.size(); ++i)
        if (!texture.name.empty() && list[i].name == texture.name) {
            // Continues the slot's count whatever version came in: replacing version 3 gives 4, so
            // a ReleasePixels call still holding 3 is refused.
            texture.version = list[i].version + 1;
            list[i] = std::move(texture);
            return {static_cast<uint32_t>(i)};
        }
    list.push_back(std::move(texture));
    return {static_cast<uint32_t>(list.size() - 1)};
}

const Texture2D* ImageStore::Get(TextureHandle h) {
    std::lock_guard lock(S().mutex);
    auto& list = S().textures;
    if (h.id == 0 || h.id >= list.size()) return nullptr;
    return &list[h.id];
}

Texture2D* ImageStore::GetMutable(TextureHandle h) {
    RestorePixels(h);
    return const_cast<Texture2D*>(Get(h));
}

void ImageStore::SetPixelSource(PixelSource source) {
    std::lock_guard lock(S().mutex);
    S().source = std::move(source);
}

bool ImageStore::ReleasePixels(TextureHandle h, uint32_t version) {
    std::lock_guard lock(S().mutex);
    auto& list = S().textures;
    // Without a source nothing could bring the pixels back, so the release is refused.
    if (h.id == 0 || h.id >= list.size() || !S().source) return false;
    Texture2D& t = list[h.id];
    if (t.pixelsReleased) return true;
    if (t.version != version) return false;
    // Swapping with a temporary frees the memory; clear() would keep the capacity.
    std::vector<uint8_t>().swap(t.pixels);
    t.pixelsReleased = true;
    return true;
}

bool ImageStore::RestorePixels(TextureHandle h) {
    Texture2D wanted;  // the picture as it was when asked for, without pixels
    PixelSource source;
    {
        std::lock_guard lock(S().mutex);
        auto& list = S().textures;
        if (h.id == 0 || h.id >= list.size()) return false;
        const Texture2D& t = list[h.id];
        if (!t.pixelsReleased) return true;
        wanted.name = t.name;
        wanted.width = t.width;
        wanted.height = t.height;
        wanted.version = t.version;
        wanted.repeat = t.repeat;
        wanted.pixelsReleased = true;
        // Copied under the lock, so a concurrent SetPixelSource cannot change the function while
        // it is being called below.
        source = S().source;
    }
    // The source reads the GPU copy: that must not happen under the store's lock,
    // which workers painting pictures take.
    std::vector<uint8_t> rgba;
    const size_t expected = static_cast<size_t>(wanted.width) * static_cast<size_t>(wanted.height) * 4;
    const bool ok = source && source(h, wanted, rgba) && rgba.size() == expected;
    std::lock_guard lock(S().mutex);
    Texture2D& t = S().textures[h.id];
    // Replaced while it was read back: the new picture came with its own pixels.
    if (!t.pixelsReleased || t.version != wanted.version) return !t.pixelsReleased;
    if (!ok) {
        Log::Error("RENDER: the pixels of picture '{}' cannot be read back from the GPU copy", t.name);
        return false;
    }
    t.pixels = std::move(rgba);
    t.pixelsReleased = false;
    return true;
}

size_t ImageStore::RestoreAllPixels() {
    size_t n = 0;
    {
        std::lock_guard lock(S().mutex);
        n = S().textures.size();
    }
    size_t failed = 0;
    // The lock is not held here because RestorePixels takes the same non-recursive mutex. Pictures
    // added after the count was read are not visited.
    for (size_t i = 1; i < n; ++i)
        if (!RestorePixels({static_cast<uint32_t>(i)})) ++failed;
    return failed;
}

size_t ImageStore::pixelBytes() {
    std::lock_guard lock(S().mutex);
    size_t bytes = 0;
    for (const Texture2D& t : S().textures) bytes += t.pixels.size();
    return bytes;
}

TextureHandle ImageStore::Find(std::string_view name) {
    std::lock_guard lock(S().mutex);
    auto& list = S().textures;
    for (size_t i = 1; i < list.size(); ++i)
        if (list[i].name == name)
            return list[i].forgotten ? TextureHandle{} : TextureHandle{static_cast<uint32_t>(i)};
    return {};
}

void ImageStore::Forget(TextureHandle h) {
    std::lock_guard lock(S().mutex);
    auto& list = S().textures;
    if (h.id == 0 || h.id >= list.size() || list[h.id].forgotten) return;
    Texture2D& t = list[h.id];
    std::vector<uint8_t>().swap(t.pixels);
    // With the flag off, RestorePixels returns at once instead of asking the source for a picture
    // that was let go.
    t.pixelsReleased = false;
    t.forgotten = true;
    // Makes a late ReleasePixels for the earlier version fail.
    ++t.version;
    S().forgotten.push_back(h);
}

std::vector<TextureHandle> ImageStore::TakeForgotten() {
    std::lock_guard lock(S().mutex);
    std::vector<TextureHandle> taken;
    taken.swap(S().forgotten);
    return taken;
}

Sprite ImageStore::WholeSprite(TextureHandle h) {
    Sprite s;
    s.texture = h;
    if (const Texture2D* t = Get(h)) {
        s.width = static_cast<float>(t->width);
        s.height = static_cast<float>(t->height);
    }
    return s;
}

TextureHandle ImageStore::Solid(std::string name, int width, int height, Color c) {
    Texture2D t;
    t.name = std::move(name);
    t.width = std::max(1, width);
    t.height = std::max(1, height);
    t.pixels.resize(static_cast<size_t>(t.width) * t.height * 4);
    for (size_t i = 0; i < t.pixels.size(); i += 4) {
        t.pixels[i] = Byte(c.r);
        t.pixels[i + 1] = Byte(c.g);
        t.pixels[i + 2] = Byte(c.b);
        t.pixels[i + 3] = Byte(c.a);
    }
    return Add(std::move(t));
}

size_t ImageStore::count() {
    std::lock_guard lock(S().mutex);
    // Slot 0 is left out; forgotten pictures still count, as they keep their slots.
    return S().textures.size() - 1;
}

void ImageStore::Clear() {
    std::lock_guard lock(S().mutex);
    // Keeps the empty slot 0, so new ids start at 1 again and an old handle may then name a
    // different picture.
    S().textures.resize(1);
    S().forgotten.clear();
}

}  // namespace engine
