// Painting the house ad pictures: a vertical sky gradient, three ridge lines
// of summed sines (farther ridges paler), a low sun and, on the full-screen
// picture, a scope reticle. Pixel rows run from the top, as the store wants.
#include "game/ads/house_ad_art.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

namespace ads {
namespace {

using engine::Color;

// The weight is clamped, so callers may pass values past the ends: Paint's `y * 1.1f` climbs above
// 1 near the bottom and simply stays at `b`. Alpha is not blended; the result is opaque whatever
// `a` and `b` carry.
Color Mix(Color a, Color b, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, 1};
}

// Clamping comes before the narrowing cast, since a value above 1 would otherwise wrap round to a
// dark byte. Rounds to nearest: 0.5 gives 127.5, stored as 128.
uint8_t Byte(float v) {
    return static_cast<uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
}

// Height of ridge `layer` (0 nearest) at x in 0..1, as a fraction of the picture from the top.
float RidgeTop(int layer, float x, float seed) {
    // Less the 0.18 below, the mean heights are 0.63, 0.50 and 0.37 for layers 0, 1 and 2, so
    // farther ridges stand higher. The three sines add at most 0.135 either way, which means
    // neighbouring ridges can cross.
    const float base = 0.55f + 0.13f * static_cast<float>(2 - layer);
    float h = 0.08f * std::sin((x * 6.3f + seed) * (1.0f + 0.4f * static_cast<float>(layer)));
    h += 0.04f * std::sin(x * 17.0f + seed * 2.1f + static_cast<float>(layer));
    h += 0.015f * std::sin(x * 41.0f + seed * 0.7f);
    return base - 0.18f + h;
}

engine::TextureHandle Paint(std::string name, int width, int height, Color sky, bool reticle, float seed) {
    engine::Texture2D tex;
    tex.name = std::move(name);
    tex.width = width;
    tex.height = height;
    // Four bytes a pixel: 640 × 360 takes 921,600. The factors are widened first so that the
    // product is not worked out in int.
    tex.pixels.resize(static_cast<size_t>(width) * static_cast<size_t>(height) * 4);

    const Color horizon{1.0f, 0.72f, 0.42f};
    const Color rock{0.08f, 0.09f, 0.12f};
    const float sunX = 0.72f, sunY = 0.42f, sunR = 0.07f;
    // Horizontal distances are scaled by this, so that the sun and the scope ring come out round:
    // 1.78 for the full picture, 6.4 for the banner.
    const float aspect = static_cast<float>(width) / static_cast<float>(height);
    // The ridge lines depend on the column only: worked out once per column, not per pixel.
    std::vector<std::array<float, 3>> ridgeTops(static_cast<size_t>(width));
    for (int px = 0; px < width; ++px) {
        const float x = (static_cast<float>(px) + 0.5f) / static_cast<float>(width);
        for (int layer = 0; layer < 3; ++layer)
            ridgeTops[static_cast<size_t>(px)][static_cast<size_t>(layer)] = RidgeTop(layer, x, seed);
    }

    for (int py = 0; py < height; ++py) {
        const float y = (static_cast<float>(py) + 0.5f) / static_cast<float>(height);
        for (int px = 0; px < width; ++px) {
            const float x = (static_cast<float>(px) + 0.5f) / static_cast<float>(width);
            Color c = Mix(sky, horizon, y * 1.1f);
            const float dx = (x - sunX) * aspect, dy = y - sunY;
            const float sunDist = std::sqrt(dx * dx + dy * dy);
            // The sun fades from full strength at its centre to 0.7 at its rim. It is painted
            // before the ridges, which therefore hide whatever part of it lies behind them.
            if (sunDist < sunR) c = Mix(c, Color{1, 0.95f, 0.8f}, 1.0f - sunDist / sunR * 0.3f);
            // Far to near, each layer replacing the colour outright, so the nearest ridge covering
            // a pixel wins. The share of sky in the rock is 0.41, 0.23 and 0.05 for layers 2, 1
            // and 0.
            for (int layer = 2; layer >= 0; --layer)
                if (y > ridgeTops[static_cast<size_t>(px)][static_cast<size_t>(layer)])
                    c = Mix(rock, sky, 0.18f * static_cast<float>(layer) + 0.05f);
            if (reticle) {
                const float cx = (x - 0.5f) * aspect, cy = y - 0.5f;
                const float r = std::sqrt(cx * cx + cy * cy);
                // Half the line width, as a fraction of the height: 1.5 pixels to each side at any
                // picture size.
                const float line = 1.5f / static_cast<float>(height);
                const bool ring = std::abs(r - 0.2f) < line;
                const bool cross = (std::abs(cx) < line || std::abs(cy) < line) && r < 0.3f && r > 0.02f;
                if (ring || cross) c = Color{0.9f, 0.15f, 0.1f};
            }
            uint8_t* p =
                &tex.pixels[(static_cast<size_t>(py) * static_cast<size_t>(width) + static_cast<size_t>(px)) *
                            4];
            p[0] = Byte(c.r);
            p[1] = Byte(c.g);
            p[2] = Byte(c.b);
            p[3] = 255;
        }
    }
    return engine::ImageStore::Add(std::move(tex));
}

// Hashes the name into a seed from 0.00 to 9.99. The same name always gives the same ridges, so a
// repainted picture matches the earlier one, and a network's banner shares the ridge profile of
// its full picture. The cast to uint8_t keeps the result the same whether char is signed or not.
float SeedOf(std::string_view network) {
    uint32_t h = 2166136261u;
    for (char ch : network) h = (h ^ static_cast<uint8_t>(ch)) * 16777619u;
    return static_cast<float>(h % 1000u) / 100.0f;
}

}  // namespace

// Names match exactly, case included; any other name gets the grey-blue at the end.
engine::Color HouseAdArt::Tint(std::string_view network) {
    if (network == "AdMob") return {0.16f, 0.32f, 0.62f};
    if (network == "Chartboost") return {0.36f, 0.18f, 0.52f};
    if (network == "AppLovin") return {0.10f, 0.45f, 0.48f};
    if (network == "Video") return {0.55f, 0.22f, 0.20f};
    return {0.25f, 0.28f, 0.35f};
}

engine::TextureHandle HouseAdArt::Picture(std::string_view network) {
    std::string name = "house_ad/" + std::string(network);
    // The name looked up here must be the one Paint gives the texture, or the next call would not
    // find it and would paint again.
    if (engine::TextureHandle h = engine::ImageStore::Find(name); h.valid()) return h;
    return Paint(std::move(name), kPictureWidth, kPictureHeight, Tint(network), true, SeedOf(network));
}

engine::TextureHandle HouseAdArt::Banner(std::string_view network) {
    std::string name = "house_banner/" + std::string(network);
    if (engine::TextureHandle h = engine::ImageStore::Find(name); h.valid()) return h;
    return Paint(std::move(name), kBannerWidth, kBannerHeight, Tint(network), false, SeedOf(network));
}

}  // namespace ads
