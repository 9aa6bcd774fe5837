// Turns a frame's interface draw list (widgets or the immediate-mode pass)
// into triangles: plain, nine-slice and partly filled quads, glyph quads of
// text runs, each turned about its pivot, in screen pixels from the top-left,
// grouped into batches that share one texture. Plain CPU work, so the
// layout of panels and labels can be checked without a GPU.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "engine/desktop/font_atlas.h"
#include "engine/ui/draw_list.h"

namespace engine {

struct UiVertex {
    float x, y;  // screen pixels from the top-left
    float u, v;
    uint8_t color[4];
};

/// A run of indices drawn with one texture.
struct UiBatch {
    uint32_t texture = 0;
    uint32_t firstIndex = 0;
    uint32_t indexCount = 0;
};

/// Where a picture is: a texture and the picture's rectangle in it (v = 0 at its top row).
struct UiPicture {
    uint32_t texture = 0;
    float u0 = 0, v0 = 0, u1 = 1, v1 = 1;
};

class UiGeometry {
  public:
    struct Sources {
        /// The texture and rectangle of an image-store picture.
        std::function<UiPicture(TextureHandle)> picture;
        /// A texel of full white in `texture` (so solid quads join the current batch), if it has one.
        std::function<bool(uint32_t texture, float& u, float& v)> whiteTexel;
        /// The white picture used for a solid quad when the current texture has no white texel.
        UiPicture solid;
        const FontAtlas* font = nullptr;  // null: text runs draw nothing
        uint32_t fontTexture = 0;
    };

    /// Empties the geometry, keeping its memory.
    void Clear();
    /// Appends the commands of `list` for a screen of `screenHeight` pixels.
    void Append(const DrawList& list, float screenHeight, const Sources& sources);

    const std::vector<UiVertex>& vertices() const { return vertices_; }
    const std::vector<uint32_t>& indices() const { return indices_; }
    const std::vector<UiBatch>& batches() const { return batches_; }
    size_t triangleCount() const { return indices_.size() / 3; }

  private:
    struct Frame;  // box space (x right, y down from the rectangle's top-left) to the screen
    void UseTexture(uint32_t texture);
    void Quad(const Frame& f, const Vector2 p[4], const Vector2 uv[4], const uint8_t color[4]);
    void Box(const Frame& f, float x0, float y0, float x1, float y1, float u0, float v0, float u1, float v1,
             const uint8_t color[4]);
    void Triangle(const Frame& f, const Vector2 p[3], const Vector2 uv[3], const uint8_t color[4]);
    void AddQuadCommand(const DrawCommand& c, const Frame& f, const Sources& s);
    void AddRadial(const DrawCommand& c, const Frame& f, const Vector4& uv, const uint8_t color[4]);
    void AddText(const DrawCommand& c, std::string_view text, const Frame& f, const Sources& s);

    std::vector<UiVertex> vertices_;
    std::vector<uint32_t> indices_;
    std::vector<UiBatch> batches_;
};

}  // namespace engine
