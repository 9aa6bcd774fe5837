// The picture store: a list of textures addressed by handle and by name.
#include "engine/render/image_store.h"

#include <algorithm>
#include <deque>
#include <mutex>

namespace engine {
namespace {

struct Store {
    std::mutex mutex;
    // A deque: adding a picture (a level paints its own on the loading worker)
    // never moves the others, so a pointer from Get stays valid.
    std::deque<Texture2D> textures{Texture2D{}};  // slot 0 stays empty
};

Store& S() {
    static Store s;
    return s;
}

uint8_t Byte(float v) { return static_cast<uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); }

}  // namespace

TextureHandle ImageStore::Add(Texture2D texture) {
    std::lock_guard lock(S().mutex);
    auto& list = S().textures;
    for (size_t i = 1; i < list.size(); ++i)
        if (!texture.name.empty() && list[i].name == texture.name) {
            texture.version = list[i].version + 1;
            list[i] = std::move(texture);
            return {static_cast<uint32_t>(i)};
        }
    list.push_back(std::move(texture));
    return {static_cast<uint32_t>(list.size() - 1)};
}

const Texture2D* ImageStore::Get(TextureHandle h) { return GetMutable(h); }

Texture2D* ImageStore::GetMutable(TextureHandle h) {
    std::lock_guard lock(S().mutex);
    auto& list = S().textures;
    if (h.id == 0 || h.id >= list.size()) return nullptr;
    return &list[h.id];
}

TextureHandle ImageStore::Find(std::string_view name) {
    std::lock_guard lock(S().mutex);
    auto& list = S().textures;
    for (size_t i = 1; i < list.size(); ++i)
        if (list[i].name == name) return {static_cast<uint32_t>(i)};
    return {};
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
    return S().textures.size() - 1;
}

void ImageStore::Clear() {
    std::lock_guard lock(S().mutex);
    S().textures.resize(1);
}

}  // namespace engine
