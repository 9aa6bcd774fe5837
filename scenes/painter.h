// Paints the game's pictures in code (icons, panels, gun cards, level covers):
// an RGBA canvas with anti-aliased shapes and gradients, added to the picture
// store when finished. Coordinates are pixels from the top-left.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/render/image_store.h"

namespace scenes {

class Painter {
  public:
    Painter(int width, int height, engine::Color fill = engine::Color::Clear());

    int width() const { return width_; }
    int height() const { return height_; }

    /// Blends `c` over the pixel with coverage `alpha` (0..1); outside the canvas nothing happens.
    void Blend(int x, int y, engine::Color c, float alpha = 1.0f);
    void Clear(engine::Color c);
    void FillRect(float x, float y, float w, float h, engine::Color c);
    /// Corners rounded by `radius` pixels, edges anti-aliased.
    void FillRoundedRect(float x, float y, float w, float h, float radius, engine::Color c);
    void StrokeRoundedRect(float x, float y, float w, float h, float radius, float thickness,
                           engine::Color c);
    void FillCircle(float cx, float cy, float r, engine::Color c);
    void StrokeCircle(float cx, float cy, float r, float thickness, engine::Color c);
    void FillTriangle(engine::Vector2 a, engine::Vector2 b, engine::Vector2 c, engine::Color color);
    /// A convex polygon (points in order).
    void FillPolygon(const std::vector<engine::Vector2>& points, engine::Color color);
    void Line(engine::Vector2 a, engine::Vector2 b, float thickness, engine::Color c);
    /// Top-to-bottom blend from `top` to `bottom` over the rectangle.
    void VerticalGradient(float x, float y, float w, float h, engine::Color top, engine::Color bottom);
    /// Value noise tinted between two colours (ground, rock, sand textures).
    void Noise(float scale, engine::Color a, engine::Color b, uint32_t seed);

    /// Adds a copy of the picture to the store under `name` (replacing one of that name).
    engine::TextureHandle Store(const std::string& name, bool repeat = false) const;
    /// The picture as an unnamed texture, the pixels handed over (for the picture warmer).
    engine::Texture2D Texture(bool repeat = false) &&;
    const std::vector<uint8_t>& pixels() const { return pixels_; }

  private:
    template <typename Coverage>
    void FillBox(float x0, float y0, float x1, float y1, engine::Color c, Coverage coverage);

    int width_, height_;
    std::vector<uint8_t> pixels_;
};

}  // namespace scenes
