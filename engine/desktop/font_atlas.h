// The glyph atlas that widget text is drawn from: the game's fonts (regular
// and bold) baked once at start with stb_truetype into one alpha texture,
// with the glyph metrics the widget layout measures text with.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace engine {

/// One glyph's place in the atlas and its metrics at the baked size.
struct AtlasGlyph {
    float u0 = 0, v0 = 0, u1 = 0, v1 = 0;  // texture coordinates (0..1, v down)
    float x0 = 0, y0 = 0, x1 = 0, y1 = 0;  // quad relative to the pen on the baseline, y down, baked pixels
    float advance = 0;                     // pen advance in baked pixels
};

/// A glyph quad placed on the screen (pixels, y down) with its texture coordinates.
struct GlyphQuad {
    float x0, y0, x1, y1;
    float u0, v0, u1, v1;
};

class FontAtlas {
  public:
    static constexpr float kDefaultBakeSize = 48;
    static constexpr int kDefaultAtlasSize = 1024;

    FontAtlas();
    ~FontAtlas();
    FontAtlas(const FontAtlas&) = delete;
    FontAtlas& operator=(const FontAtlas&) = delete;

    /// Bakes every face (face 0 first; the widgets use 0 for regular and 1
    /// for bold) at `bakeSize` pixels into one `atlasSize` × `atlasSize`
    /// texture, growing the texture's height when the glyphs do not fit.
    /// False with the cause in `error` when a file is missing or unreadable.
    bool Build(const std::vector<std::string>& facePaths, float bakeSize, int atlasSize, std::string& error);
    bool loaded() const { return !faces_.empty(); }
    int faceCount() const { return static_cast<int>(faces_.size()); }

    int width() const { return width_; }
    int height() const { return height_; }
    /// Coverage per texel, rows from the top; the atlas never changes after Build.
    const std::vector<uint8_t>& alpha() const { return alpha_; }
    float bakeSize() const { return bakeSize_; }

    // Metrics at a text size of `size` pixels (the em height). An unknown
    // face index uses face 0; a character the atlas lacks measures as '?'.
    float Ascent(int face, float size) const;
    /// Below the baseline, as a positive number.
    float Descent(int face, float size) const;
    /// Baseline to baseline.
    float LineHeight(int face, float size) const;
    /// Pen advance. Text is laid out and drawn without kerning, so that the
    /// widgets' measurements (FontMetrics) and the drawn glyphs agree exactly.
    float Advance(int face, char32_t c, float size) const;
    /// Width of one line of UTF-8 text.
    float MeasureLine(int face, std::string_view utf8, float size) const;
    /// The glyph, or '?' for a character the atlas lacks, or null before Build.
    const AtlasGlyph* Glyph(int face, char32_t c) const;
    /// True when the character was baked (not replaced by '?').
    bool HasGlyph(int face, char32_t c) const;
    /// Places `c` with its pen at (`penX`, `baselineY`) and advances the pen.
    /// False (pen still advanced) for glyphs that draw nothing (space).
    bool PlaceGlyph(int face, char32_t c, float size, float& penX, float baselineY, GlyphQuad& out) const;

    /// A texel of full coverage (texture coordinates of its centre), so that
    /// solid quads can share a batch with text; false when the atlas had no room.
    bool WhiteTexel(float& u, float& v) const;

  private:
    struct Face;
    const Face& FaceAt(int face) const;

    std::vector<std::unique_ptr<Face>> faces_;
    std::vector<uint8_t> alpha_;
    int width_ = 0;
    int height_ = 0;
    float bakeSize_ = 0;
    bool hasWhite_ = false;
    float whiteU_ = 0, whiteV_ = 0;
};

}  // namespace engine
