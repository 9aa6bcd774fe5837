// Interface geometry. Every command is built in its own box space (origin at
// the rectangle's top-left as seen on screen, y down, v down), then mapped
// through one affine transform that places, turns and flips it onto the
// screen, so nine-slice, fill and text code never deals with rotation or the
// list's y direction.
#include "engine/desktop/ui_geometry.h"

#include <algorithm>
#include <cmath>

#include "engine/desktop/atlas_font_metrics.h"
#include "engine/ui/font_metrics.h"
#include "engine/ui/matrix2d.h"

namespace engine {

// Turns a DrawList into vertices, indices and batches that each use one texture. Append gives each
// visible command a Frame and passes it to AddQuadCommand or AddText, which work out boxes, fans
// or glyphs and end in Quad or Triangle, where points are mapped and stored. The three arrays are
// shared state that grows until Clear. A texture must be chosen with UseTexture before geometry is
// added, because Quad and Triangle count their indices into the last batch.
struct UiGeometry::Frame {
    Matrix2D toScreen;
    Vector2 Map(Vector2 p) const { return toScreen.Apply(p); }
};

namespace {

uint8_t Byte(float v) {
    return static_cast<uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f);
}

// Takes uv as two corners, (x, y) at s = t = 0 and (z, w) at s = t = 1.
Vector2 Lerp2(const Vector4& uv, float s, float t) {
    return {uv.x + (uv.z - uv.x) * s, uv.y + (uv.w - uv.y) * t};
}

// A line of a text run: its bytes in the run and its width in pixels.
struct TextLine {
    // Offsets into the whole run, not into its paragraph; end is one past the last byte.
    size_t begin, end;
    float width;
};

// The same breaking as FontMetrics::Measure (with the atlas's advances, which
// AtlasFontMetrics gives the widgets): '\n' ends a line; with a wrap
// width, words (split at single spaces) join a line while it still fits.
float LineWidth(const FontAtlas& font, int face, std::string_view s, float size) {
    float w = 0;
    // NextCodepoint moves i past the bytes it reads, so the loop has no step of its own.
    for (size_t i = 0; i < s.size();) w += font.Advance(face, NextCodepoint(s, i), size);
    return w;
}

void BreakLines(std::string_view text, float size, const FontAtlas& font, int face, float wrapWidth,
                std::vector<TextLine>& out) {
    out.clear();
    size_t start = 0;
    while (true) {
        // Without a further newline, find returns npos and min turns it into the end of the text.
        // A text ending in a newline still gets one last empty line: "a\n" gives the ranges 0–1
        // and 2–2.
        const size_t end = std::min(text.find('\n', start), text.size());
        std::string_view para = text.substr(start, end - start);
        if (wrapWidth <= 0) {
            out.push_back({start, end, LineWidth(font, face, para, size)});
        } else {
            float width = 0;
            const float space = font.Advance(face, U' ', size);
            bool any = false;
            size_t lineBegin = 0, lineEnd = 0, i = 0;
            // The <= lets an empty paragraph run once with an empty word, so a blank line still
            // takes up a line.
            while (i <= para.size()) {
                const size_t wordEnd = std::min(para.find(' ', i), para.size());
                const float word = LineWidth(font, face, para.substr(i, wordEnd - i), size);
                // With a wrap width of 50, words of 20 and a space of 5, the second word fits (45)
                // but the third would make 70 and starts a new line. The test on any keeps a first
                // word wider than the limit on its line instead of pushing an empty line before
                // it.
                if (any && width + space + word > wrapWidth) {
                    out.push_back({start + lineBegin, start + lineEnd, width});
                    width = word;
                    lineBegin = i;
                } else {
                    width += (any ? space : 0) + word;
                }
                // Ends at the word, so the space where a line breaks belongs to neither line.
                lineEnd = wordEnd;
                any = true;
                i = wordEnd + 1;
            }
            out.push_back({start + lineBegin, start + lineEnd, width});
        }
        if (end >= text.size()) break;
        start = end + 1;
    }
}

}  // namespace

void UiGeometry::Clear() {
    vertices_.clear();
    indices_.clear();
    batches_.clear();
}

void UiGeometry::UseTexture(uint32_t texture) {
    if (!batches_.empty() && batches_.back().texture == texture) return;
    // A batch without indices is retargeted instead of left behind empty; its start is still
    // right, as no indices have been added since.
    if (!batches_.empty() && batches_.back().indexCount == 0) {
        batches_.back().texture = texture;
        return;
    }
    batches_.push_back(UiBatch{texture, static_cast<uint32_t>(indices_.size()), 0});
}

void UiGeometry::Quad(const Frame& f, const Vector2 p[4], const Vector2 uv[4], const uint8_t color[4]) {
    const auto base = static_cast<uint32_t>(vertices_.size());
    for (int i = 0; i < 4; ++i) {
        Vector2 s = f.Map(p[i]);
        vertices_.push_back({s.x, s.y, uv[i].x, uv[i].y, {color[0], color[1], color[2], color[3]}});
    }
    // Corners must come in order around the outline, since the two triangles share the diagonal
    // from 0 to 2. With base 8 the indices are 8, 9, 10, 8, 10, 11.
    for (uint32_t k : {0u, 1u, 2u, 0u, 2u, 3u}) indices_.push_back(base + k);
    batches_.back().indexCount += 6;
}

void UiGeometry::Triangle(const Frame& f, const Vector2 p[3], const Vector2 uv[3], const uint8_t color[4]) {
    const auto base = static_cast<uint32_t>(vertices_.size());
    for (int i = 0; i < 3; ++i) {
        Vector2 s = f.Map(p[i]);
        vertices_.push_back({s.x, s.y, uv[i].x, uv[i].y, {color[0], color[1], color[2], color[3]}});
        indices_.push_back(base + static_cast<uint32_t>(i));
    }
    batches_.back().indexCount += 3;
}

void UiGeometry::Box(const Frame& f, float x0, float y0, float x1, float y1, float u0, float v0, float u1,
                     float v1, const uint8_t color[4]) {
    // Callers rely on this to drop empty parts, such as the border cells of a sliced picture whose
    // border is 0.
    if (x1 <= x0 || y1 <= y0) return;
    const Vector2 p[4] = {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}};
    const Vector2 uv[4] = {{u0, v0}, {u1, v0}, {u1, v1}, {u0, v1}};
    Quad(f, p, uv, color);
}

void UiGeometry::Append(const DrawList& list, float screenHeight, const Sources& sources) {
    const bool bottomLeft = list.origin() == DrawList::Origin::BottomLeft;
    const Matrix2D listToScreen = bottomLeft ? Matrix2D{1, 0, 0, -1, 0, screenHeight} : Matrix2D{};
    for (const DrawCommand& c : list.commands()) {
        // Leaves before any texture is chosen, so an invisible command doesn't split a batch.
        if (c.color.a <= 0) continue;
        // Box space to the list: the box's top-left is the rectangle's top on screen.
        const Matrix2D boxToList = bottomLeft ? Matrix2D{1, 0, 0, -1, c.rect.x, c.rect.yMax()}
                                              : Matrix2D{1, 0, 0, 1, c.rect.x, c.rect.y};
        const Matrix2D turn = c.rotation != 0 ? Matrix2D::RotationAbout(c.rotation, c.pivot) : Matrix2D{};
        // Applied right to left: box to list, rotation, list to screen. The rotation sits in the
        // middle because the pivot is in list coordinates. For a bottom-left list on a 600 high
        // screen, a rectangle from y = 100 to 150 has its box top at list y 150, which lands at
        // screen y 450.
        const Frame frame{listToScreen * turn * boxToList};
        if (c.type == DrawCommandType::Quad)
            AddQuadCommand(c, frame, sources);
        else
            AddText(c, list.TextOf(c), frame, sources);
    }
}

void UiGeometry::AddQuadCommand(const DrawCommand& c, const Frame& f, const Sources& s) {
    const uint8_t color[4] = {Byte(c.color.r), Byte(c.color.g), Byte(c.color.b), Byte(c.color.a)};
    const float w = c.rect.width, h = c.rect.height;
    if (w <= 0 || h <= 0) return;
    // The command's uv (0..1 of the picture, v from its top) inside the picture's place in its texture.
    Vector4 uv = c.uv;
    float du = 1, dv = 1;  // the whole picture's span in its texture
    if (c.texture.valid()) {
        UiPicture p = s.picture(c.texture);
        UseTexture(p.texture);
        du = p.u1 - p.u0;
        dv = p.v1 - p.v0;
        // Example: a picture spanning u 0.25 to 0.5 has du = 0.25, so a command u of 0.5 becomes
        // 0.25 + 0.5 · 0.25 = 0.375.
        uv = {p.u0 + c.uv.x * du, p.v0 + c.uv.y * dv, p.u0 + c.uv.z * du, p.v0 + c.uv.w * dv};
    } else {
        float u = 0, v = 0;
        // A solid box stays in the current batch when that texture has a white texel. All four
        // corners then get the same coordinate, so the box shows the plain colour.
        if (!batches_.empty() && s.whiteTexel && s.whiteTexel(batches_.back().texture, u, v)) {
            uv = {u, v, u, v};
        } else {
            UseTexture(s.solid.texture);
            uv = {s.solid.u0, s.solid.v0, s.solid.u1, s.solid.v1};
        }
        // Returns before the switch, so a command without a picture is one full box whatever its
        // image type.
        Box(f, 0, 0, w, h, uv.x, uv.y, uv.z, uv.w, color);
        return;
    }
    const float uSpan = uv.z - uv.x, vSpan = uv.w - uv.y;
    switch (c.imageType) {
        case ImageType::Simple:
            Box(f, 0, 0, w, h, uv.x, uv.y, uv.z, uv.w, color);
            break;
        case ImageType::Sliced: {
            // Border widths: screen pixels (left, bottom, right, top) and the same edges of the picture in
            // uv.
            const float L = c.border.x, B = c.border.y, R = c.border.z, T = c.border.w;
            const float scaleU = du, scaleV = dv;  // uv borders are fractions of the whole picture
            // Cuts the box at the borders: w = 100, L = 10 and R = 20 give 0, 10, 80, 100. The
            // corners keep their pixel size and the middle takes up the rest.
            const float xs[4] = {0, L, w - R, w};
            const float ys[4] = {0, T, h - B, h};
            const float us[4] = {uv.x, uv.x + c.uvBorder.x * scaleU, uv.z - c.uvBorder.z * scaleU, uv.z};
            // Rows run from the top down, so the top border (w) comes first and the bottom one (y)
            // second, matching ys.
            const float vs[4] = {uv.y, uv.y + c.uvBorder.w * scaleV, uv.w - c.uvBorder.y * scaleV, uv.w};
            for (int row = 0; row < 3; ++row)
                for (int col = 0; col < 3; ++col)
                    Box(f, xs[col], ys[row], xs[col + 1], ys[row + 1], us[col], vs[row], us[col + 1],
                        vs[row + 1], color);
            break;
        }
        case ImageType::Filled: {
            const float a = std::clamp(c.fillAmount, 0.0f, 1.0f);
            if (a <= 0) break;
            // Box and uv are cut by the same share, so the picture is uncovered rather than
            // squeezed: from the right with w = 200 and a = 0.25, the box covers 150 to 200 and
            // shows the last quarter of the uv span.
            if (c.fillMethod == FillMethod::Horizontal) {
                if (c.fillOrigin == kFillOriginRight)
                    Box(f, w * (1 - a), 0, w, h, uv.z - uSpan * a, uv.y, uv.z, uv.w, color);
                else
                    Box(f, 0, 0, w * a, h, uv.x, uv.y, uv.x + uSpan * a, uv.w, color);
            } else if (c.fillMethod == FillMethod::Vertical) {
                if (c.fillOrigin == kFillOriginTop)
                    Box(f, 0, 0, w, h * a, uv.x, uv.y, uv.z, uv.y + vSpan * a, color);
                else
                    Box(f, 0, h * (1 - a), w, h, uv.x, uv.w - vSpan * a, uv.z, uv.w, color);
            } else {
                // Any method other than horizontal or vertical is drawn as a radial fill.
                AddRadial(c, f, uv, color);
            }
            break;
        }
    }
}

void UiGeometry::AddRadial(const DrawCommand& c, const Frame& f, const Vector4& uv, const uint8_t color[4]) {
    // Angles on the screen, clockwise from straight up; origins bottom, right, top, left.
    static constexpr float kStart[4] = {180, 90, 0, 270};
    const float start = kStart[std::clamp(c.fillOrigin, 0, 3)];
    // The sign carries the direction: positive runs clockwise, negative the other way. It isn't
    // zero here, since the caller drops an empty fill.
    const float sweep = 360.0f * std::clamp(c.fillAmount, 0.0f, 1.0f) * (c.fillClockwise ? 1.0f : -1.0f);
    const float w = c.rect.width, h = c.rect.height;
    // Where the ray at `deg` leaves the unit box centred on (0.5, 0.5).
    auto edge = [](float deg) {
        const float r = deg * math::kDeg2Rad;
        Vector2 d{std::sin(r), -std::cos(r)};
        // Scales the direction until its longer component is 0.5. At 45° that is (0.5, -0.5),
        // which gives (1, 0), the top right corner.
        return Vector2{0.5f, 0.5f} + d * (0.5f / std::max(std::abs(d.x), std::abs(d.y)));
    };
    std::vector<float> angles{start};
    // The box's corners sit at 45° + k·90°; each one crossed bends the fan's edge.
    for (int k = -8; k <= 8; ++k) {
        float corner = 45.0f + 90.0f * static_cast<float>(k);
        // Strict comparisons leave out a corner that falls exactly on the start or end, which
        // would add a triangle without area. From 180 with half a turn clockwise, 225 and 315 are
        // inside, so the angles are 180, 225, 315, 360 and make three triangles.
        bool inside = sweep > 0 ? (corner > start && corner < start + sweep)
                                : (corner < start && corner > start + sweep);
        if (inside) angles.push_back(corner);
    }
    angles.push_back(start + sweep);
    // Corners were collected in rising order, so a negative sweep needs them sorted downwards for
    // neighbours in the list to be neighbours on the edge.
    if (sweep > 0)
        std::sort(angles.begin(), angles.end());
    else
        std::sort(angles.begin(), angles.end(), std::greater<>());
    const Vector2 centre{0.5f, 0.5f};
    for (size_t i = 0; i + 1 < angles.size(); ++i) {
        const Vector2 n[3] = {centre, edge(angles[i]), edge(angles[i + 1])};
        Vector2 p[3], t[3];
        for (int k = 0; k < 3; ++k) {
            // Angles are taken in the unit box and stretched only here, so 45° points at the
            // corner of a wide box too, and the uv below follows the same point.
            p[k] = {n[k].x * w, n[k].y * h};
            t[k] = Lerp2(uv, n[k].x, n[k].y);
        }
        Triangle(f, p, t, color);
    }
}

void UiGeometry::AddText(const DrawCommand& c, std::string_view text, const Frame& f, const Sources& s) {
    const FontAtlas* font = s.font;
    if (!font || !font->loaded() || text.empty() || c.fontSize <= 0) return;
    const uint8_t color[4] = {Byte(c.color.r), Byte(c.color.g), Byte(c.color.b), Byte(c.color.a)};
    const int face = AtlasFontMetrics::FaceFor(*font, c.fontStyle);
    const bool italic = c.fontStyle == FontStyle::Italic || c.fontStyle == FontStyle::BoldAndItalic;
    const float size = c.fontSize;
    static thread_local std::vector<TextLine> lines;
    // A wrap width of 0 makes BreakLines split at newlines only. It also clears lines, which keeps
    // its memory from one call to the next.
    BreakLines(text, size, *font, face, c.wrap ? c.rect.width : 0, lines);

    const float lineHeight = font->LineHeight(0, size);
    const float ascent = font->Ascent(face, size), descent = font->Descent(face, size);
    const float total = lineHeight * static_cast<float>(lines.size());
    const int vertical = VerticalOf(c.alignment), horizontal = HorizontalOf(c.alignment);
    float top = 0;
    // Text taller than its box gives a negative top: 40 high with 60 of text starts at -10 and
    // sticks out equally at both ends.
    if (vertical == 1) top = (c.rect.height - total) * 0.5f;
    if (vertical == 2) top = c.rect.height - total;
    UseTexture(s.fontTexture);
    for (size_t li = 0; li < lines.size(); ++li) {
        const TextLine& line = lines[li];
        float pen = 0;
        if (horizontal == 1) pen = (c.rect.width - line.width) * 0.5f;
        if (horizontal == 2) pen = c.rect.width - line.width;
        // Spare line height is split evenly above and below the glyphs: a line height of 20 with
        // ascent 12 and descent 4 puts the baseline at 2 + 12 = 14 below the line's top.
        const float baseline =
            top + lineHeight * static_cast<float>(li) + (lineHeight - ascent - descent) * 0.5f + ascent;
        std::string_view part = text.substr(line.begin, line.end - line.begin);
        for (size_t i = 0; i < part.size();) {
            const char32_t cp = NextCodepoint(part, i);
            GlyphQuad g;
            // A character that yields no quad is skipped; i has already moved on, so the loop
            // still advances.
            if (!font->PlaceGlyph(face, cp, size, pen, baseline, g)) continue;
            // Italic is the regular face leaned right by a fifth of the height above the baseline.
            const float lean0 = italic ? (baseline - g.y0) * 0.2f : 0,
                        lean1 = italic ? (baseline - g.y1) * 0.2f : 0;
            // Each edge shifts by its own height above the baseline: with the baseline at 100, a
            // top at 90 moves 2 right and a bottom at 105 moves 1 left.
            const Vector2 p[4] = {
                {g.x0 + lean0, g.y0}, {g.x1 + lean0, g.y0}, {g.x1 + lean1, g.y1}, {g.x0 + lean1, g.y1}};
            const Vector2 uv[4] = {{g.u0, g.v0}, {g.u1, g.v0}, {g.u1, g.v1}, {g.u0, g.v1}};
            Quad(f, p, uv, color);
        }
    }
}

}  // namespace engine
