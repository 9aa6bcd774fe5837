// Painting the level pictures: a sky, three ridges of a height line made of a
// few waves, and the props of the mode on the front ridge.
#include "scenes/level_cover_art.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "scenes/painter.h"

namespace scenes {
namespace {

using engine::Color;
using engine::Vector2;

// Paints landscapes on the CPU, back to front, into one RGBA buffer. A job turns mode and level
// into a seed and a dusk value, PaintLandscape writes sky, sun and ridges straight into the Canvas
// and lays the props over them from a Painter, and Finish moves the pixels into a texture, so it
// has to come last. LookOf supplies the colours and the switches that choose stars, planet and
// props. The card frame goes another way: it is painted on first request and put into the image
// store.
struct Look {
    Color skyTop;
    Color skyBottom;
    Color sun;
    Color ridges[3];  // far to near
    Color prop;       // trees, rocks, craters
    bool stars = false;
    bool planet = false;
    bool trees = false;
    bool craters = false;
    bool towers = false;
};

Look LookOf(int mode) {
    switch (mode) {
        case 1:  // challenge: dusk over dry hills
            return {.skyTop = {0.22f, 0.14f, 0.30f},
                    .skyBottom = {0.98f, 0.55f, 0.26f},
                    .sun = {1.0f, 0.42f, 0.22f},
                    .ridges = {{0.46f, 0.30f, 0.32f}, {0.32f, 0.21f, 0.20f}, {0.17f, 0.12f, 0.10f}},
                    .prop = {0.08f, 0.06f, 0.05f},
                    .stars = false,
                    .planet = false,
                    .trees = false,
                    .craters = false,
                    .towers = true};
        case 2:  // space: Mars under a black sky
            return {.skyTop = {0.02f, 0.02f, 0.06f},
                    .skyBottom = {0.30f, 0.13f, 0.10f},
                    .sun = {0.55f, 0.75f, 1.0f},
                    .ridges = {{0.55f, 0.24f, 0.14f}, {0.70f, 0.32f, 0.17f}, {0.45f, 0.18f, 0.10f}},
                    .prop = {0.30f, 0.11f, 0.06f},
                    .stars = true,
                    .planet = true,
                    .trees = false,
                    .craters = true,
                    .towers = false};
        default:  // classic: green ridges by day
            return {.skyTop = {0.28f, 0.52f, 0.86f},
                    .skyBottom = {0.80f, 0.90f, 0.96f},
                    .sun = {1.0f, 0.96f, 0.78f},
                    .ridges = {{0.46f, 0.60f, 0.62f}, {0.30f, 0.50f, 0.30f}, {0.16f, 0.34f, 0.16f}},
                    .prop = {0.08f, 0.22f, 0.10f},
                    .stars = false,
                    .planet = false,
                    .trees = true,
                    .craters = false,
                    .towers = false};
    }
}

Color Mix(Color a, Color b, float t) {
    return {engine::math::Lerp(a.r, b.r, t), engine::math::Lerp(a.g, b.g, t), engine::math::Lerp(a.b, b.b, t),
            engine::math::Lerp(a.a, b.a, t)};
}

// Height of a ridge at x, pixels from the top: a few waves of random phase.
struct Ridge {
    // Pixels; y grows downwards, so a smaller base is a higher ridge. The wave weights add up to
    // 1, which keeps Height within base ± amplitude.
    float base, amplitude;
    float phase[3];
    float Height(float x, float width) const {
        // 6.2832 is one full turn: the slowest wave runs once across the picture, whatever its
        // width.
        const float u = x / width * 6.2832f;
        return base -
               amplitude * (0.55f * std::sin(u * 1.0f + phase[0]) + 0.30f * std::sin(u * 2.3f + phase[1]) +
                            0.15f * std::sin(u * 5.1f + phase[2]));
    }
};

// The picture being made: opaque RGBA rows from the top. The sky, the sun and
// the ridges are written here directly; the props are drawn on a clear
// Painter and laid over (the painter's blending is too slow for whole pictures).
class Canvas {
  public:
    // Every byte starts at 255. Over, Row and Lay write colour bytes and leave alpha alone, so the
    // picture stays opaque until Finish cuts its corners.
    Canvas(int w, int h) : w_(w), h_(h), px_(static_cast<size_t>(w) * h * 4, 255) {}
    int width() const { return w_; }
    int height() const { return h_; }
    std::vector<uint8_t>& pixels() { return px_; }

    // Blends one pixel and ignores positions off the picture, so callers may draw across its
    // edges. The weight runs to 256, not 255, so that full cover gives exactly the new colour;
    // half cover (128) of 200 over 100 gives 150.
    void Over(int x, int y, Color c, float share) {
        if (x < 0 || y < 0 || x >= w_ || y >= h_ || share <= 0) return;
        const int a = static_cast<int>(std::min(share * c.a, 1.0f) * 256.0f);
        uint8_t* p = &px_[(static_cast<size_t>(y) * w_ + x) * 4];
        p[0] = Mixed(p[0], Byte(c.r), a);
        p[1] = Mixed(p[1], Byte(c.g), a);
        p[2] = Mixed(p[2], Byte(c.b), a);
    }
    /// A whole row of one colour.
    void Row(int y, Color c) {
        const uint8_t r = Byte(c.r), g = Byte(c.g), b = Byte(c.b);
        for (int x = 0; x < w_; ++x) {
            uint8_t* p = &px_[(static_cast<size_t>(y) * w_ + x) * 4];
            p[0] = r;
            p[1] = g;
            p[2] = b;
        }
    }
    /// An anti-aliased disc (sun, stars).
    void Disc(float cx, float cy, float radius, Color c) {
        // The box is a pixel wider than the disc on each side to hold its soft edge.
        const int x0 = static_cast<int>(std::floor(cx - radius - 1)),
                  x1 = static_cast<int>(std::ceil(cx + radius + 1));
        const int y0 = static_cast<int>(std::floor(cy - radius - 1)),
                  y1 = static_cast<int>(std::ceil(cy + radius + 1));
        for (int y = std::max(0, y0); y <= std::min(h_ - 1, y1); ++y)
            for (int x = std::max(0, x0); x <= std::min(w_ - 1, x1); ++x) {
                const float d =
                    std::hypot(static_cast<float>(x) + 0.5f - cx, static_cast<float>(y) + 0.5f - cy);
                // Cover falls from 1 to 0 over the one pixel around the rim: with radius 10, a
                // pixel centre at distance 10 gets half.
                Over(x, y, c, std::clamp(radius + 0.5f - d, 0.0f, 1.0f));
            }
    }
    /// Lays a painter of the same size over the picture.
    void Lay(const Painter& layer) {
        // Both buffers are walked with one index, so a smaller layer would be read past its end.
        const std::vector<uint8_t>& src = layer.pixels();
        for (size_t i = 0; i < px_.size(); i += 4) {
            const int a = src[i + 3];
            if (a == 0) continue;
            for (size_t k = 0; k < 3; ++k)
                px_[i + k] = static_cast<uint8_t>((src[i + k] * a + px_[i + k] * (255 - a) + 127) / 255);
        }
    }

  private:
    // Adding 0.5 rounds to the nearest byte: 0.5 becomes 128. The clamp comes first because a
    // float outside the byte's range must not be cast.
    static uint8_t Byte(float v) { return static_cast<uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); }
    // `share` of 256: dst + (src - dst) × share.
    static uint8_t Mixed(uint8_t dst, uint8_t src, int share) {
        return static_cast<uint8_t>(dst + (((static_cast<int>(src) - dst) * share) >> 8));
    }
    int w_, h_;
    std::vector<uint8_t> px_;
};

// `dusk` 0..1 lowers the sun and warms the light (later levels).
void PaintLandscape(Canvas& canvas, int mode, uint32_t seed, float dusk) {
    const Look look = LookOf(mode);
    // All random values come from this one generator in turn, so an added, dropped or moved draw
    // changes everything painted after it.
    std::mt19937 rng(seed);
    std::uniform_real_distribution<float> unit(0.0f, 1.0f);
    const int iw = canvas.width(), ih = canvas.height();
    const float w = static_cast<float>(iw), h = static_cast<float>(ih);

    const Color horizon = Mix(look.skyBottom, look.sun, dusk * 0.35f);
    // Dividing by h - 1 gives the top row the pure sky colour and the bottom row the pure horizon
    // colour.
    for (int y = 0; y < ih; ++y) canvas.Row(y, Mix(look.skyTop, horizon, static_cast<float>(y) / (h - 1)));

    // Stars keep to the upper 60% and come before the sun, which then covers those behind it.
    if (look.stars)
        for (int i = 0; i < 90; ++i)
            canvas.Disc(unit(rng) * w, unit(rng) * h * 0.6f, 0.6f + unit(rng) * 1.1f,
                        Color(1, 1, 1, 0.4f + unit(rng) * 0.6f));
    // The sun (Earth, seen from Mars) sinks towards the ridges level by level.
    const float sunX = w * (0.2f + unit(rng) * 0.6f);
    // At 360 pixels high the centre moves from about 58 at dusk 0 to about 166 at dusk 1.
    const float sunY = h * (0.16f + dusk * 0.30f);
    const float sunR = h * (look.planet ? 0.11f : 0.08f + dusk * 0.03f);
    canvas.Disc(sunX, sunY, sunR * 1.8f, Color(look.sun.r, look.sun.g, look.sun.b, 0.18f));
    canvas.Disc(sunX, sunY, sunR, look.sun);
    // A disc in the sky's colour, shifted right and up, covers part of the planet and leaves a
    // crescent.
    if (look.planet) canvas.Disc(sunX + sunR * 0.45f, sunY - sunR * 0.2f, sunR * 0.9f, look.skyTop);

    std::vector<Ridge> ridges;
    for (int layer = 0; layer < 3; ++layer) {
        Ridge r;
        // Far to near, the ridges sit at 52%, 65% and 78% of the height with shrinking waves; each
        // is filled to the bottom, so the nearer ones must come later.
        r.base = h * (0.52f + 0.13f * layer);
        r.amplitude = h * (0.10f - 0.02f * layer) * (0.6f + unit(rng) * 0.8f);
        for (float& ph : r.phase) ph = unit(rng) * 6.2832f;
        ridges.push_back(r);
        const Color c = Mix(look.ridges[layer], look.sun, dusk * 0.12f);
        // Column by column: the edge pixel takes the share the ridge covers.
        for (int x = 0; x < iw; ++x) {
            const float top = std::max(0.0f, r.Height(static_cast<float>(x) + 0.5f, w));
            const int first = static_cast<int>(std::floor(top));
            // With top at 200.3, row 200 takes 0.7 of the colour and the rows from 201 down take
            // all of it.
            canvas.Over(x, first, c, static_cast<float>(first + 1) - top);
            for (int y = first + 1; y < ih; ++y) canvas.Over(x, y, c, 1.0f);
        }
    }

    // Props stand on the front ridge.
    Painter ground(iw, ih);
    const Ridge& front = ridges.back();
    // 3 to 7 props. The loop also runs for a look with neither trees nor craters; its draws still
    // decide where the tower stands.
    const int count = 3 + static_cast<int>(unit(rng) * 5);
    for (int i = 0; i < count; ++i) {
        const float x = w * (0.05f + unit(rng) * 0.9f);
        // Two pixels below the crest, so that a foot on a slope shows no gap.
        const float base = front.Height(x, w) + 2;
        const float size = h * (0.07f + unit(rng) * 0.06f);
        if (look.trees) {
            ground.FillRect(x - size * 0.06f, base - size * 0.35f, size * 0.12f, size * 0.4f, look.prop);
            ground.FillTriangle({x, base - size * 1.4f}, {x - size * 0.4f, base - size * 0.3f},
                                {x + size * 0.4f, base - size * 0.3f}, look.prop);
            ground.FillTriangle({x, base - size * 1.8f}, {x - size * 0.3f, base - size * 0.9f},
                                {x + size * 0.3f, base - size * 0.9f}, look.prop);
        } else if (look.craters) {
            // The centre lies 0.6 of the size down and the radius is 0.45, which keeps the crater
            // below the ridge line at x.
            const float cy = base + size * 0.6f;
            ground.FillCircle(x, cy, size * 0.45f, look.prop);
            // A smaller disc in the ridge's colour, shifted right and down, leaves a dark rim that
            // is thickest at the upper left.
            ground.FillCircle(x + size * 0.08f, cy + size * 0.06f, size * 0.34f, look.ridges[2]);
        }
    }
    if (look.towers) {
        // A watch tower on the ridge: legs, a hut and its roof against the dusk.
        const float x = w * (0.25f + unit(rng) * 0.5f);
        const float base = front.Height(x, w) + 2;
        const float tall = h * 0.26f;
        // The legs lean inwards. The hut's floor, at 0.98 of their height, overlaps their tops,
        // and the roof starts where the hut ends.
        ground.Line({x - tall * 0.18f, base}, {x - tall * 0.08f, base - tall}, 3, look.prop);
        ground.Line({x + tall * 0.18f, base}, {x + tall * 0.08f, base - tall}, 3, look.prop);
        ground.FillRect(x - tall * 0.16f, base - tall * 1.2f, tall * 0.32f, tall * 0.22f, look.prop);
        ground.FillTriangle({x, base - tall * 1.42f}, {x - tall * 0.22f, base - tall * 1.2f},
                            {x + tall * 0.22f, base - tall * 1.2f}, look.prop);
    }
    canvas.Lay(ground);
}

// The picture as a texture; with a `radius`, its corners are cut round (alpha only).
engine::Texture2D Finish(Canvas& canvas, float radius) {
    engine::Texture2D t;
    t.width = canvas.width();
    t.height = canvas.height();
    // Takes the buffer without a copy; the canvas must not be painted on afterwards.
    t.pixels = std::move(canvas.pixels());
    const float w = static_cast<float>(t.width), h = static_cast<float>(t.height);
    if (radius > 0)
        for (int y = 0; y < t.height; ++y) {
            const float py = static_cast<float>(y) + 0.5f;
            if (py > radius && py < h - radius) continue;  // only the corner rows
            for (int x = 0; x < t.width; ++x) {
                const float px = static_cast<float>(x) + 0.5f;
                // The nearest point of the rectangle that joins the four corner centres. The
                // radius must not exceed half of either side, or the clamp's limits would cross.
                const float cx = std::clamp(px, radius, w - radius), cy = std::clamp(py, radius, h - radius);
                const float outside = std::hypot(px - cx, py - cy) - radius;
                // Fully inside. The outermost pixels of a straight edge come to exactly -0.5, so
                // they stay opaque.
                if (outside <= -0.5f) continue;
                const float keep = std::clamp(0.5f - outside, 0.0f, 1.0f);
                uint8_t& a = t.pixels[(static_cast<size_t>(y) * t.width + x) * 4 + 3];
                a = static_cast<uint8_t>(std::lround(a * keep));
            }
        }
    return t;
}

// An unknown mode becomes 0, the same mode for which LookOf falls to its default look.
int KnownMode(int mode) {
    return mode >= 0 && mode <= 2 ? mode : 0;
}

}  // namespace

PictureJob LevelCoverJob(int mode, int level) {
    // Done before the name is built, so an unknown mode shares the classic picture's name and
    // seed.
    mode = KnownMode(mode);
    return {"level-cover/" + std::to_string(mode) + "/" + std::to_string(level), [mode, level] {
                Canvas canvas(kLevelCoverWidth, kLevelCoverHeight);
                // Level 1 gives 0, level 4 a third, and level 10 and later 1.
                const float dusk = std::clamp((static_cast<float>(level) - 1.0f) / 9.0f, 0.0f, 1.0f);
                // The seed depends on mode and level alone, so a repainted card shows the same
                // landscape; mode 1, level 2 gives 16838.
                PaintLandscape(canvas, mode, static_cast<uint32_t>(mode * 1000 + level * 7919), dusk);
                return Finish(canvas, 26);
            }};
}

PictureJob LoadingArtJob(int mode) {
    mode = KnownMode(mode);
    return {"loading-art/" + std::to_string(mode), [mode] {
                Canvas canvas(kLoadingArtWidth, kLoadingArtHeight);
                // A fixed seed per mode and a half-sunk sun; the 0 passed to Finish keeps the
                // corners square.
                PaintLandscape(canvas, mode, static_cast<uint32_t>(mode * 1000 + 17), 0.5f);
                return Finish(canvas, 0);
            }};
}

engine::Sprite CardFrameSprite() {
    const std::string name = "ui/card-frame";
    // Looked up by name first, so the frame is painted again only when the store has no valid
    // handle for it.
    engine::TextureHandle h = engine::ImageStore::Find(name);
    if (!h.valid()) {
        Painter p(96, 96);
        p.StrokeRoundedRect(4, 4, 88, 88, 32, 8, Color::White());
        h = p.Store(name);
    }
    engine::Sprite s = engine::ImageStore::WholeSprite(h);
    // The corners end at 4 + 32 = 36 pixels, inside the 40 pixel border, so stretching the middle
    // does not bend them.
    s.border = {40, 40, 40, 40};
    return s;
}

}  // namespace scenes
