// Tileable value noise and the six surface recipes.
#include "engine/desktop/procedural_textures.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>

namespace engine {
namespace {

// Lattice noise that repeats every `period` cells, so the picture tiles.
float Hash(int x, int y, uint32_t seed) {
    // Unsigned arithmetic wraps on overflow, so negative cells and large products are well
    // defined. The low 24 bits fit a float exactly, which gives a value from 0 to 1, both ends
    // included.
    uint32_t h =
        static_cast<uint32_t>(x) * 374761393u + static_cast<uint32_t>(y) * 668265263u + seed * 2246822519u;
    h = (h ^ (h >> 13)) * 1274126177u;
    h ^= h >> 16;
    return static_cast<float>(h & 0xFFFFFF) / static_cast<float>(0xFFFFFF);
}

// The slope is 0 at t = 0 and t = 1, so neighbouring noise cells meet without a visible crease.
// For example 0.25 becomes 0.15625.
float Smooth(float t) {
    return t * t * (3 - 2 * t);
}

float ValueNoise(float u, float v, int period, uint32_t seed) {
    const float x = u * static_cast<float>(period), y = v * static_cast<float>(period);
    const int x0 = static_cast<int>(std::floor(x)), y0 = static_cast<int>(std::floor(y));
    const float fx = Smooth(x - static_cast<float>(x0)), fy = Smooth(y - static_cast<float>(y0));
    auto at = [&](int i, int j) {
        // The double remainder also brings negative cells into 0..period-1. With period 4, cell 4
        // becomes 0 and cell -1 becomes 3, so opposite edges of the picture share lattice values.
        // The period must not be 0.
        return Hash(((i % period) + period) % period, ((j % period) + period) % period, seed);
    };
    const float a = at(x0, y0), b = at(x0 + 1, y0), c = at(x0, y0 + 1), d = at(x0 + 1, y0 + 1);
    return (a + (b - a) * fx) + ((c + (d - c) * fx) - (a + (b - a) * fx)) * fy;
}

// Octaves of noise, 0..1, `base` cells across the picture at the coarsest.
float Fractal(float u, float v, int base, int octaves, uint32_t seed) {
    float sum = 0, amplitude = 0.5f, total = 0;
    int period = base;
    for (int o = 0; o < octaves; ++o) {
        // Each octave has its own seed, and the period doubles from a whole number, so the finer
        // layers tile as well.
        sum += ValueNoise(u, v, period, seed + static_cast<uint32_t>(o) * 17u) * amplitude;
        total += amplitude;
        amplitude *= 0.5f;
        period *= 2;
    }
    // Dividing by the summed weights restores the range 0..1: five octaves add up to only 0.96875.
    // At least one octave is needed, or this divides zero by zero.
    return sum / total;
}

struct Rgb {
    float r, g, b;
};

Rgb Mix(const Rgb& a, const Rgb& b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t};
}

Rgb Scale(const Rgb& a, float k) {
    return {a.r * k, a.g * k, a.b * k};
}

Rgb Ground(float u, float v) {
    const float n = Fractal(u, v, 4, 5, 11);
    const float patch = Fractal(u, v, 2, 3, 29);
    Rgb grass = Mix({0.30f, 0.42f, 0.18f}, {0.42f, 0.52f, 0.22f}, n);
    Rgb dirt{0.45f, 0.36f, 0.24f};
    // Dirt starts where the patch noise passes 0.55 and reaches its limit of 0.8 at 0.75, so some
    // grass colour shows through everywhere.
    return Mix(grass, dirt, std::clamp((patch - 0.55f) * 4.0f, 0.0f, 0.8f));
}

Rgb Walls(float u, float v) {
    // Four rows of bricks, every other row shifted by half a brick; mortar between.
    const float rows = 8, columns = 4;
    const float y = v * rows;
    const int row = static_cast<int>(std::floor(y));
    // The shift alternates by row, so the row count must be even for the pattern to continue
    // across the top and bottom edges.
    const float x = u * columns + (row % 2 ? 0.5f : 0.0f);
    const float fx = x - std::floor(x), fy = y - std::floor(y);
    const bool mortar = fx < 0.04f || fx > 0.96f || fy < 0.07f || fy > 0.93f;
    const float n = Fractal(u, v, 8, 4, 41);
    if (mortar) return Scale({0.62f, 0.60f, 0.56f}, 0.85f + 0.2f * n);
    // On shifted rows x runs up to 4.5. The remainder turns brick 4 back into brick 0, so the two
    // halves of a brick cut by the picture's side get one shade.
    const float brick = Hash(static_cast<int>(std::floor(x)) % static_cast<int>(columns), row, 43);
    return Scale(Mix({0.62f, 0.30f, 0.22f}, {0.72f, 0.42f, 0.30f}, brick), 0.8f + 0.3f * n);
}

Rgb Metal(float u, float v) {
    // Brushed plates with seams at the picture's edges and a rivet in each corner.
    const float streak = Fractal(u * 0.25f, v, 2, 5, 53);
    const float n = Fractal(u, v, 4, 3, 59);
    float k = 0.55f + 0.2f * streak + 0.1f * n;
    const float edge = std::min(std::min(u, 1 - u), std::min(v, 1 - v));
    if (edge < 0.015f) k *= 0.55f;
    // Folding u and v about the middle lets one circle test serve all four corners. The radius is
    // about 0.026, so a rivet stays clear of the seam.
    const float du = std::min(u, 1 - u) - 0.06f, dv = std::min(v, 1 - v) - 0.06f;
    if (du * du + dv * dv < 0.0007f) k *= 1.25f;
    return Scale({0.78f, 0.80f, 0.84f}, k);
}

Rgb Sand(float u, float v) {
    const float n = Fractal(u, v, 8, 5, 61);
    // Six whole waves fit in v and the noise that bends them tiles too, so the ripples join at the
    // edges.
    const float ripple = 0.5f + 0.5f * std::sin((v * 6.0f + Fractal(u, v, 2, 2, 67) * 0.8f) * 6.2831853f);
    Rgb sand = Mix({0.82f, 0.70f, 0.48f}, {0.90f, 0.80f, 0.58f}, n);
    return Scale(sand, 0.92f + 0.08f * ripple);
}

Rgb Snow(float u, float v) {
    const float n = Fractal(u, v, 4, 5, 71);
    // At 128 cells a side each pixel made by Make gets its own cell, and about 1.5% of them
    // sparkle.
    const float sparkle =
        Hash(static_cast<int>(u * 128), static_cast<int>(v * 128), 73) > 0.985f ? 0.06f : 0.0f;
    Rgb snow = Mix({0.84f, 0.88f, 0.95f}, {0.97f, 0.98f, 1.0f}, n);
    return {std::min(1.0f, snow.r + sparkle), std::min(1.0f, snow.g + sparkle),
            std::min(1.0f, snow.b + sparkle)};
}

Rgb MarsRock(float u, float v) {
    const float n = Fractal(u, v, 4, 5, 83);
    // Ridged noise: thin dark cracks where the noise crosses its middle.
    const float ridge = 1.0f - std::abs(Fractal(u, v, 3, 4, 89) * 2.0f - 1.0f);
    Rgb rock = Mix({0.55f, 0.26f, 0.14f}, {0.75f, 0.40f, 0.22f}, n);
    return Scale(rock, ridge > 0.93f ? 0.6f : 0.9f + 0.15f * n);
}

}  // namespace

std::string_view ProceduralTextures::Name(SurfaceTexture which) {
    switch (which) {
        case SurfaceTexture::Ground:
            return "Texture/Ground";
        case SurfaceTexture::Walls:
            return "Texture/Walls";
        case SurfaceTexture::Metal:
            return "Texture/Metal";
        case SurfaceTexture::Sand:
            return "Texture/Sand";
        case SurfaceTexture::Snow:
            return "Texture/Snow";
        case SurfaceTexture::MarsRock:
            return "Texture/MarsRock";
        case SurfaceTexture::Count:
            break;
    }
    return "Texture/Unknown";
}

Texture2D ProceduralTextures::Make(SurfaceTexture which) {
    Texture2D t;
    t.name = std::string(Name(which));
    t.width = t.height = kSize;
    t.repeat = true;
    t.pixels.resize(static_cast<size_t>(kSize) * kSize * 4);
    // Count has no recipe of its own and keeps this one.
    Rgb (*recipe)(float, float) = Ground;
    switch (which) {
        case SurfaceTexture::Ground:
            recipe = Ground;
            break;
        case SurfaceTexture::Walls:
            recipe = Walls;
            break;
        case SurfaceTexture::Metal:
            recipe = Metal;
            break;
        case SurfaceTexture::Sand:
            recipe = Sand;
            break;
        case SurfaceTexture::Snow:
            recipe = Snow;
            break;
        case SurfaceTexture::MarsRock:
            recipe = MarsRock;
            break;
        case SurfaceTexture::Count:
            break;
    }
    for (int y = 0; y < kSize; ++y) {
        for (int x = 0; x < kSize; ++x) {
            // Sampling at pixel centres keeps the first and last columns half a pixel from the
            // edge, so they are one pixel apart when the picture repeats.
            const float u = (static_cast<float>(x) + 0.5f) / kSize,
                        v = (static_cast<float>(y) + 0.5f) / kSize;
            const Rgb c = recipe(u, v);
            uint8_t* p = &t.pixels[(static_cast<size_t>(y) * kSize + static_cast<size_t>(x)) * 4];
            p[0] = static_cast<uint8_t>(std::clamp(c.r, 0.0f, 1.0f) * 255.0f + 0.5f);
            p[1] = static_cast<uint8_t>(std::clamp(c.g, 0.0f, 1.0f) * 255.0f + 0.5f);
            p[2] = static_cast<uint8_t>(std::clamp(c.b, 0.0f, 1.0f) * 255.0f + 0.5f);
            p[3] = 255;
        }
    }
    return t;
}

TextureHandle ProceduralTextures::Get(SurfaceTexture which) {
    // A picture already stored under the name wins, and then no recipe runs.
    TextureHandle h = ImageStore::Find(Name(which));
    return h.valid() ? h : ImageStore::Add(Make(which));
}

void ProceduralTextures::AddAll() {
    for (int i = 0; i < static_cast<int>(SurfaceTexture::Count); ++i) Get(static_cast<SurfaceTexture>(i));
}

}  // namespace engine
