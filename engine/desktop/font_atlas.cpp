// Font baking with stb_truetype's packer; metrics from the font's own tables.
#include "engine/desktop/font_atlas.h"

#include <stb/stb_rect_pack.h>
#include <stb/stb_truetype.h>

#include <array>
#include <fstream>
#include <iterator>

#include "engine/core/log.h"
#include "engine/ui/font_metrics.h"

namespace engine {
namespace {

// What the game's text uses: ASCII, Latin-1 (player names, currency signs)
// and the typographic marks of dialog texts.
std::vector<int> BakedCodePoints() {
    std::vector<int> cps;
    for (int c = 32; c <= 126; ++c) cps.push_back(c);
    // Code points 127 to 159 are left out because they are control codes with no shape to draw.
    for (int c = 160; c <= 255; ++c) cps.push_back(c);
    for (int c : {0x2013, 0x2014, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2026, 0x20AC, 0x2122, 0x2190,
                  0x2191, 0x2192, 0x2193, 0x2713, 0x2605})
        cps.push_back(c);
    return cps;
}

// An empty file counts as a failure too, so Build does not hand the font parser an empty buffer.
bool ReadFile(const std::string& path, std::vector<unsigned char>& out) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    out.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return !out.empty();
}

}  // namespace

// What is kept of one font. The metrics stay in font units beside emScale, so values for whatever
// text size is asked can be derived later. Code points below 256 are found by direct index, with
// latinBaked telling a baked entry from a default one; the rest go through the hash map.
struct FontAtlas::Face {
    std::vector<unsigned char> data;
    stbtt_fontinfo info{};
    float emScale = 0;                           // font units to pixels at a 1-pixel em
    float ascent = 0, descent = 0, lineGap = 0;  // font units
    std::array<AtlasGlyph, 256> latin{};
    std::array<bool, 256> latinBaked{};
    std::unordered_map<char32_t, AtlasGlyph> others;
};

// Defined here, where Face is complete: the header only declares it, and destroying the unique_ptr
// elements needs the full type.
FontAtlas::FontAtlas() = default;
FontAtlas::~FontAtlas() = default;

// Callers check loaded() first: the fallback to face 0 still dereferences faces_[0], which does
// not exist before a successful Build.
const FontAtlas::Face& FontAtlas::FaceAt(int face) const {
    if (face < 0 || face >= static_cast<int>(faces_.size())) face = 0;
    return *faces_[static_cast<size_t>(face)];
}

bool FontAtlas::Build(const std::vector<std::string>& facePaths, float bakeSize, int atlasSize,
                      std::string& error) {
    // The old atlas goes before anything can fail, so after a failed call loaded() is false and
    // the metrics read as 0. New faces collect in a local vector and are moved in only at the end.
    // Pointers returned by earlier Glyph calls become invalid here.
    faces_.clear();
    alpha_.clear();
    width_ = height_ = 0;
    if (facePaths.empty() || bakeSize <= 0 || atlasSize <= 0) {
        error = "no font to bake";
        return false;
    }
    std::vector<std::unique_ptr<Face>> faces;
    for (const std::string& path : facePaths) {
        auto f = std::make_unique<Face>();
        if (!ReadFile(path, f->data)) {
            error = "cannot read the font file '" + path + "'";
            return false;
        }
        int offset = stbtt_GetFontOffsetForIndex(f->data.data(), 0);
        if (offset < 0 || !stbtt_InitFont(&f->info, f->data.data(), offset)) {
            error = "'" + path + "' is not a TrueType font";
            return false;
        }
        // The scale for a 1-pixel em, so that multiplying by a text size gives that size's scale.
        // With 2048 units per em, an ascent of 1536 units at size 20 comes to 15 pixels.
        f->emScale = stbtt_ScaleForMappingEmToPixels(&f->info, 1.0f);
        int a = 0, d = 0, g = 0;
        stbtt_GetFontVMetrics(&f->info, &a, &d, &g);
        f->ascent = static_cast<float>(a);
        // stb_truetype gives the descent as a negative number when it lies below the baseline; the
        // sign is flipped so that LineHeight can simply add the three metrics.
        f->descent = static_cast<float>(-d);
        f->lineGap = static_cast<float>(g);
        faces.push_back(std::move(f));
    }

    std::vector<int> cps = BakedCodePoints();
    std::vector<std::vector<stbtt_packedchar>> packed(faces.size(),
                                                      std::vector<stbtt_packedchar>(cps.size()));
    int height = atlasSize;
    std::vector<uint8_t> pixels;
    bool fitted = false;
    // Up to three tries, each in a zeroed buffer twice as high as the last: 1024, 2048, then 4096
    // rows for an atlasSize of 1024. The break on success skips the doubling, so height still
    // matches the pixels when the texture coordinates are divided by it.
    for (int attempt = 0; attempt < 3 && !fitted; ++attempt, height *= 2) {
        pixels.assign(static_cast<size_t>(atlasSize) * static_cast<size_t>(height), 0);
        stbtt_pack_context pc;
        if (!stbtt_PackBegin(&pc, pixels.data(), atlasSize, height, 0, 1, nullptr)) break;
        // Must come before the ranges are packed. It doubles the horizontal resolution of the
        // glyph images only; the offsets and advances stay in baked pixels.
        stbtt_PackSetOversampling(&pc, 2, 1);
        fitted = true;
        for (size_t i = 0; i < faces.size() && fitted; ++i) {
            stbtt_pack_range range{};
            // STBTT_POINT_SIZE makes the size mean the em height, the same measure emScale uses. A
            // plain number would mean ascent to descent, and the glyphs would no longer match the
            // line metrics.
            range.font_size = STBTT_POINT_SIZE(bakeSize);
            range.array_of_unicode_codepoints = cps.data();
            range.num_chars = static_cast<int>(cps.size());
            range.chardata_for_range = packed[i].data();
            fitted = stbtt_PackFontRanges(&pc, faces[i]->data.data(), 0, &range, 1) != 0;
        }
        stbtt_PackEnd(&pc);
        if (fitted) break;
    }
    if (!fitted) {
        error = fmt::format("the glyphs at {} px do not fit a {} × {} atlas", bakeSize, atlasSize, height);
        return false;
    }

    const float w = static_cast<float>(atlasSize), h = static_cast<float>(height);
    for (size_t i = 0; i < faces.size(); ++i) {
        Face& f = *faces[i];
        for (size_t k = 0; k < cps.size(); ++k) {
            const stbtt_packedchar& p = packed[i][k];
            AtlasGlyph g;
            g.u0 = p.x0 / w;
            g.v0 = p.y0 / h;
            g.u1 = p.x1 / w;
            g.v1 = p.y1 / h;
            g.x0 = p.xoff;
            g.y0 = p.yoff;
            g.x1 = p.xoff2;
            g.y1 = p.yoff2;
            g.advance = p.xadvance;
            auto c = static_cast<char32_t>(cps[k]);
            if (c < 256) {
                f.latin[c] = g;
                f.latinBaked[c] = true;
            } else {
                f.others.emplace(c, g);
            }
        }
    }
    // Shelf packing fills from the top, so the bottom-right corner is the
    // likeliest free spot for the 4 × 4 white block that solid quads sample.
    hasWhite_ = false;
    // Tests 5 × 5 cells but fills 4 × 4, leaving an empty column on the right and an empty row
    // below. The stored point is the block's middle, two texels from each edge, so linear
    // filtering at full size reads only filled texels. With x = 1019 in a 1024-wide atlas, whiteU_
    // is 1021 / 1024.
    for (int y = height - 5; y >= 0 && !hasWhite_; y -= 5) {
        for (int x = atlasSize - 5; x >= 0 && !hasWhite_; x -= 5) {
            bool free = true;
            for (int dy = 0; dy < 5 && free; ++dy)
                for (int dx = 0; dx < 5 && free; ++dx)
                    free = pixels[static_cast<size_t>(y + dy) * static_cast<size_t>(atlasSize) +
                                  static_cast<size_t>(x + dx)] == 0;
            if (!free) continue;
            for (int dy = 0; dy < 4; ++dy)
                for (int dx = 0; dx < 4; ++dx)
                    pixels[static_cast<size_t>(y + dy) * static_cast<size_t>(atlasSize) +
                           static_cast<size_t>(x + dx)] = 255;
            hasWhite_ = true;
            whiteU_ = (static_cast<float>(x) + 2.0f) / w;
            whiteV_ = (static_cast<float>(y) + 2.0f) / h;
        }
    }
    // Everything later asked of a face was taken from its file above: the file's bytes go.
    for (std::unique_ptr<Face>& f : faces) {
        std::vector<unsigned char>().swap(f->data);
        // The font info holds a raw pointer into the bytes just freed, so it is reset with them.
        f->info = {};
    }
    faces_ = std::move(faces);
    alpha_ = std::move(pixels);
    width_ = atlasSize;
    height_ = height;
    bakeSize_ = bakeSize;
    return true;
}

float FontAtlas::Ascent(int face, float size) const {
    if (!loaded()) return 0;
    const Face& f = FaceAt(face);
    return f.ascent * f.emScale * size;
}

float FontAtlas::Descent(int face, float size) const {
    if (!loaded()) return 0;
    const Face& f = FaceAt(face);
    return f.descent * f.emScale * size;
}

float FontAtlas::LineHeight(int face, float size) const {
    if (!loaded()) return 0;
    const Face& f = FaceAt(face);
    return (f.ascent + f.descent + f.lineGap) * f.emScale * size;
}

bool FontAtlas::HasGlyph(int face, char32_t c) const {
    if (!loaded()) return false;
    const Face& f = FaceAt(face);
    if (c < 256) return f.latinBaked[c];
    return f.others.count(c) != 0;
}

// '?' lies within 32 to 126 and is therefore baked for every face, which makes it a sure fallback.
// The pointer refers to storage inside the face and lasts until the next Build or the atlas's
// destruction.
const AtlasGlyph* FontAtlas::Glyph(int face, char32_t c) const {
    if (!loaded()) return nullptr;
    const Face& f = FaceAt(face);
    if (c < 256 && f.latinBaked[c]) return &f.latin[c];
    if (c >= 256) {
        auto it = f.others.find(c);
        if (it != f.others.end()) return &it->second;
    }
    return &f.latin['?'];
}

// Scales linearly from the baked size: an advance of 30 baked at 48 pixels becomes 10 at size 16.
float FontAtlas::Advance(int face, char32_t c, float size) const {
    const AtlasGlyph* g = Glyph(face, c);
    return g ? g->advance * size / bakeSize_ : 0;
}

float FontAtlas::MeasureLine(int face, std::string_view utf8, float size) const {
    float width = 0;
    // The loop has no increment of its own; it relies on NextCodepoint to move i past each
    // character.
    for (size_t i = 0; i < utf8.size();) width += Advance(face, NextCodepoint(utf8, i), size);
    return width;
}

bool FontAtlas::PlaceGlyph(int face, char32_t c, float size, float& penX, float baselineY,
                           GlyphQuad& out) const {
    const AtlasGlyph* g = Glyph(face, c);
    if (!g) return false;
    const float s = size / bakeSize_;
    out = GlyphQuad{penX + g->x0 * s,
                    baselineY + g->y0 * s,
                    penX + g->x1 * s,
                    baselineY + g->y1 * s,
                    g->u0,
                    g->v0,
                    g->u1,
                    g->v1};
    // The same scaling as in Advance, so a run of placed glyphs moves the pen by what MeasureLine
    // reports for it, apart from float rounding.
    penX += g->advance * s;
    return g->x1 > g->x0 && g->y1 > g->y0;
}

bool FontAtlas::WhiteTexel(float& u, float& v) const {
    u = whiteU_;
    v = whiteV_;
    return hasWhite_;
}

}  // namespace engine
