// Anti-aliased shapes by signed distance: each pixel takes the share of the
// shape that covers its centre, within half a pixel of the edge.
#include "scenes/painter.h"

#include <algorithm>
#include <cmath>

namespace scenes {
namespace {

// Draws shapes into a byte RGBA buffer by asking, for each pixel centre near a shape, how far it
// lies from the edge. A distance function, negative inside, feeds Coverage, which turns -0.5 into
// 1, 0 into 0.5 and 0.5 into 0. FillBox walks the pixels around the shape and passes each share to
// Blend, where clipping and alpha mixing happen. Later calls paint over earlier ones, so
// backgrounds come first. Texture ends the work by moving the buffer out, while Store does so on a
// copy.
float Coverage(float distance) {
    return engine::math::Clamp01(0.5f - distance);
}

// The length of (x, y): std::hypot guards against overflow that picture sizes never reach, at several times
// the cost.
float Length(float x, float y) {
    return std::sqrt(x * x + y * y);
}

// Measures against the rectangle shrunk by r on each side, then subtracts r, which rounds the
// corners. The radius is held to half the shorter side: 100 by 40 with radius 30 uses 20 and gets
// semicircular ends.
float RoundedRectDistance(float px, float py, float x, float y, float w, float h, float r) {
    r = std::min({r, w * 0.5f, h * 0.5f});
    float cx = x + w * 0.5f, cy = y + h * 0.5f;
    float qx = std::fabs(px - cx) - (w * 0.5f - r);
    float qy = std::fabs(py - cy) - (h * 0.5f - r);
    float outside = Length(std::max(qx, 0.0f), std::max(qy, 0.0f));
    // Outside the shrunk rectangle the first term counts; inside it that is 0 and the larger,
    // negative q gives the depth.
    return outside + std::min(std::max(qx, qy), 0.0f) - r;
}

float SegmentDistance(engine::Vector2 p, engine::Vector2 a, engine::Vector2 b) {
    engine::Vector2 ab = b - a, ap = p - a;
    float len2 = glm::dot(ab, ab);
    // Clamping t keeps the nearest point between the ends. A segment of no length takes t = 0,
    // which avoids dividing by zero and measures from a.
    float t = len2 > 0 ? engine::math::Clamp01(glm::dot(ap, ab) / len2) : 0.0f;
    return glm::length(p - (a + ab * t));
}

// Relies on unsigned wrap-around, so negative lattice coordinates are valid input and the same
// cell and seed repeat the same value.
uint32_t Hash(uint32_t x, uint32_t y, uint32_t seed) {
    uint32_t h = x * 374761393u + y * 668265263u + seed * 2246822519u;
    h = (h ^ (h >> 13)) * 1274126177u;
    return h ^ (h >> 16);
}

float Lattice(int x, int y, uint32_t seed) {
    return (Hash(x, y, seed) & 0xffff) / 65535.0f;
}

// Mixes the values at the four lattice corners around the point.
float ValueNoise(float x, float y, uint32_t seed) {
    int x0 = static_cast<int>(std::floor(x)), y0 = static_cast<int>(std::floor(y));
    float fx = x - x0, fy = y - y0;
    // Eases the fraction so the slope is 0 at lattice lines, which hides the cell borders: 0.25
    // becomes 0.15625, while 0, 0.5 and 1 stay put.
    fx = fx * fx * (3 - 2 * fx);
    fy = fy * fy * (3 - 2 * fy);
    float a = Lattice(x0, y0, seed), b = Lattice(x0 + 1, y0, seed);
    float c = Lattice(x0, y0 + 1, seed), d = Lattice(x0 + 1, y0 + 1, seed);
    return engine::math::Lerp(engine::math::Lerp(a, b, fx), engine::math::Lerp(c, d, fx), fy);
}

}  // namespace

// Sizes below 1 become 1, so there is at least one pixel. The buffer's size is read from width_
// and height_, which must stay declared before pixels_.
Painter::Painter(int width, int height, engine::Color fill)
    : width_(std::max(1, width)),
      height_(std::max(1, height)),
      pixels_(static_cast<size_t>(width_) * height_ * 4) {
    Clear(fill);
}

// Replaces all four channels, alpha included, without blending. Adding 0.5 rounds to the nearest
// byte, so 0.5 becomes 128.
void Painter::Clear(engine::Color c) {
    auto byte = [](float v) { return static_cast<uint8_t>(engine::math::Clamp01(v) * 255 + 0.5f); };
    const uint8_t rgba[4] = {byte(c.r), byte(c.g), byte(c.b), byte(c.a)};
    for (size_t i = 0; i < pixels_.size(); i += 4) std::copy(rgba, rgba + 4, &pixels_[i]);
}

void Painter::Blend(int x, int y, engine::Color c, float alpha) {
    // Tested before the index is formed, so callers may pass positions off the canvas.
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    float a = engine::math::Clamp01(c.a * alpha);
    if (a <= 0) return;
    uint8_t* p = &pixels_[(static_cast<size_t>(y) * width_ + x) * 4];
    if (a >= 1) {  // fully covered by an opaque colour: the colour itself, as the blend below gives
        auto byte = [](float v) { return static_cast<uint8_t>(engine::math::Clamp01(v) * 255 + 0.5f); };
        p[0] = byte(c.r);
        p[1] = byte(c.g);
        p[2] = byte(c.b);
        p[3] = 255;
        return;
    }
    if (p[3] == 255) {  // over an opaque pixel: the result stays opaque and the mix is a plain lerp
        auto over = [a](uint8_t dst, float src) {
            return static_cast<uint8_t>(engine::math::Clamp01(src * a + dst / 255.0f * (1 - a)) * 255 + 0.5f);
        };
        p[0] = over(p[0], c.r);
        p[1] = over(p[1], c.g);
        p[2] = over(p[2], c.b);
        return;
    }
    // Colours are stored unmultiplied by alpha, so the weighted sum is divided by the resulting
    // alpha. Over a clear pixel with a = 0.5, outA is 0.5 and the source colour is kept whole
    // instead of darkening.
    float dstA = p[3] / 255.0f;
    float outA = a + dstA * (1 - a);
    auto mix = [&](uint8_t dst, float src) {
        float d = dst / 255.0f;
        float v = outA > 0 ? (src * a + d * dstA * (1 - a)) / outA : 0.0f;
        return static_cast<uint8_t>(engine::math::Clamp01(v) * 255 + 0.5f);
    };
    p[0] = mix(p[0], c.r);
    p[1] = mix(p[1], c.g);
    p[2] = mix(p[2], c.b);
    p[3] = static_cast<uint8_t>(outA * 255 + 0.5f);
}

// The box is widened by at least a pixel for the soft edge that spills outside the shape, then
// clipped to the canvas. Both ends are inclusive, and a box wholly off the canvas leaves the loops
// empty.
template <typename CoverageFn>
void Painter::FillBox(float x0, float y0, float x1, float y1, engine::Color c, CoverageFn coverage) {
    int ix0 = std::max(0, static_cast<int>(std::floor(x0)) - 1);
    int iy0 = std::max(0, static_cast<int>(std::floor(y0)) - 1);
    int ix1 = std::min(width_ - 1, static_cast<int>(std::ceil(x1)) + 1);
    int iy1 = std::min(height_ - 1, static_cast<int>(std::ceil(y1)) + 1);
    for (int y = iy0; y <= iy1; ++y)
        for (int x = ix0; x <= ix1; ++x) {
            float cov = coverage(x + 0.5f, y + 0.5f);
            if (cov > 0) Blend(x, y, c, cov);
        }
}

// Edges on whole pixels stay crisp: with x = 10, pixel 10 has its centre 0.5 inside and is full.
// With x = 10.5 it gets half.
void Painter::FillRect(float x, float y, float w, float h, engine::Color c) {
    FillRoundedRect(x, y, w, h, 0, c);
}

void Painter::FillRoundedRect(float x, float y, float w, float h, float radius, engine::Color c) {
    FillBox(x, y, x + w, y + h, c,
            [&](float px, float py) { return Coverage(RoundedRectDistance(px, py, x, y, w, h, radius)); });
}

void Painter::StrokeRoundedRect(float x, float y, float w, float h, float radius, float thickness,
                                engine::Color c) {
    FillBox(x, y, x + w, y + h, c, [&](float px, float py) {
        float d = RoundedRectDistance(px, py, x, y, w, h, radius);
        // The band lies wholly inside the rectangle, so the fill's box suffices. With thickness 4,
        // d = -2 is the middle of the band, and d = 0 and d = -4 are its edges.
        return Coverage(std::fabs(d + thickness * 0.5f) - thickness * 0.5f);
    });
}

void Painter::FillCircle(float cx, float cy, float r, engine::Color c) {
    FillBox(cx - r, cy - r, cx + r, cy + r, c,
            [&](float px, float py) { return Coverage(Length(px - cx, py - cy) - r); });
}

// The ring straddles r, unlike the rectangle's stroke: r = 10 with thickness 4 covers 8 to 12,
// hence the box built from the outer radius.
void Painter::StrokeCircle(float cx, float cy, float r, float thickness, engine::Color c) {
    float outer = r + thickness * 0.5f;
    FillBox(cx - outer, cy - outer, cx + outer, cy + outer, c, [&](float px, float py) {
        return Coverage(std::fabs(Length(px - cx, py - cy) - r) - thickness * 0.5f);
    });
}

// Intersects the half-planes of the edges, so the points must form a convex outline; a dent would
// be cut by the extended lines of its edges.
void Painter::FillPolygon(const std::vector<engine::Vector2>& pts, engine::Color color) {
    if (pts.size() < 3) return;
    float x0 = pts[0].x, x1 = pts[0].x, y0 = pts[0].y, y1 = pts[0].y;
    for (const auto& p : pts) {
        x0 = std::min(x0, p.x);
        x1 = std::max(x1, p.x);
        y0 = std::min(y0, p.y);
        y1 = std::max(y1, p.y);
    }
    // Winding-independent: inside when on the same side of every edge.
    float area = 0;
    for (size_t i = 0; i < pts.size(); ++i) {
        const auto& a = pts[i];
        const auto& b = pts[(i + 1) % pts.size()];
        // Sums twice the signed area. Only its sign is used, to turn the edge test the right way
        // for either point order.
        area += a.x * b.y - b.x * a.y;
    }
    const float sign = area >= 0 ? 1.0f : -1.0f;
    FillBox(x0, y0, x1, y1, color, [&](float px, float py) {
        float inside = 1e9f;
        for (size_t i = 0; i < pts.size(); ++i) {
            engine::Vector2 a = pts[i], b = pts[(i + 1) % pts.size()];
            engine::Vector2 e = b - a;
            float len = glm::length(e);
            // A repeated point makes an edge without direction, which would divide by zero.
            if (len <= 0) continue;
            float d = sign * ((px - a.x) * e.y - (py - a.y) * e.x) / len;  // > 0 outside
            // Keeps the smallest depth, that of the nearest edge line; one negative value puts the
            // point outside.
            inside = std::min(inside, -d);
        }
        return Coverage(-inside);
    });
}

void Painter::FillTriangle(engine::Vector2 a, engine::Vector2 b, engine::Vector2 c, engine::Color color) {
    FillPolygon({a, b, c}, color);
}

// Distance to the segment gives round ends reaching half the thickness past a and b, so the box
// grows by that much. Equal ends draw a disc.
void Painter::Line(engine::Vector2 a, engine::Vector2 b, float thickness, engine::Color c) {
    float r = thickness * 0.5f;
    FillBox(std::min(a.x, b.x) - r, std::min(a.y, b.y) - r, std::max(a.x, b.x) + r, std::max(a.y, b.y) + r, c,
            [&](float px, float py) {
                return Coverage(SegmentDistance({px, py}, a, b) - r);
            });
}

// Edges are cut to whole pixels without anti-aliasing.
void Painter::VerticalGradient(float x, float y, float w, float h, engine::Color top, engine::Color bottom) {
    int iy0 = std::max(0, static_cast<int>(y)), iy1 = std::min(height_, static_cast<int>(y + h));
    int ix0 = std::max(0, static_cast<int>(x)), ix1 = std::min(width_, static_cast<int>(x + w));
    for (int py = iy0; py < iy1; ++py) {
        // Dividing by h - 1 lets the last row reach the bottom colour: y = 10 and h = 5 give 0 at
        // row 10 and 1 at row 14. Measuring from y keeps the slope when the top is clipped.
        float t = h > 1 ? (py - y) / (h - 1) : 0.0f;
        engine::Color c(engine::math::Lerp(top.r, bottom.r, t), engine::math::Lerp(top.g, bottom.g, t),
                        engine::math::Lerp(top.b, bottom.b, t), engine::math::Lerp(top.a, bottom.a, t));
        for (int px = ix0; px < ix1; ++px) Blend(px, py, c);
    }
}

// Repaints the whole canvas opaquely, whatever alpha the two colours carry, so it must precede any
// shapes.
void Painter::Noise(float scale, engine::Color a, engine::Color b, uint32_t seed) {
    for (int y = 0; y < height_; ++y)
        for (int x = 0; x < width_; ++x) {
            // The scale is the widest lattice cell in pixels, at least 1. With 32, the four layers
            // use cells of 32, 16, 8 and 4.
            float n = 0, amp = 0.5f, f = 1.0f / std::max(scale, 1.0f);
            for (int o = 0; o < 4; ++o) {
                // Wrap the lattice so the texture tiles.
                n += amp * ValueNoise(x * f, y * f, seed + o);
                amp *= 0.5f;
                f *= 2;
            }
            // The weights 0.5, 0.25, 0.125 and 0.0625 sum to 0.9375; dividing restores the full 0
            // to 1 range.
            n = engine::math::Clamp01(n / 0.9375f);
            Blend(x, y,
                  engine::Color(engine::math::Lerp(a.r, b.r, n), engine::math::Lerp(a.g, b.g, n),
                                engine::math::Lerp(a.b, b.b, n), 1));
        }
}

// Texture gives the pixels away, so a copy is spent and this canvas can be painted further.
engine::TextureHandle Painter::Store(const std::string& name, bool repeat) const {
    engine::Texture2D t = Painter(*this).Texture(repeat);
    t.name = name;
    return engine::ImageStore::Add(std::move(t));
}

// Callable only on an expiring canvas: width_ and height_ keep their values after the pixels
// leave, so nothing may be painted afterwards.
engine::Texture2D Painter::Texture(bool repeat) && {
    engine::Texture2D t;
    t.width = width_;
    t.height = height_;
    t.pixels = std::move(pixels_);
    t.repeat = repeat;
    return t;
}

}  // namespace scenes
