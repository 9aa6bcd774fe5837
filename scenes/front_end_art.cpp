// The menus' painted pictures and their stroke lettering.
#include "scenes/front_end_art.h"

#include <cmath>
#include <string>
#include <vector>

#include "scenes/front_end_promotions.h"

namespace scenes {
namespace {

using engine::Color;
using engine::Vector2;

// Glyphs on a grid 4 units wide and 6 tall, y down: each a list of polylines.
using Stroke = std::vector<Vector2>;
using Glyph = std::vector<Stroke>;

// Sizes are in grid units and scale with the lettering height: at height 150 one unit is 150 / 6 =
// 25 pixels, so a glyph is 100 pixels wide and the gap after it 40.
constexpr float kGlyphWidth = 4.0f;
constexpr float kGlyphHeight = 6.0f;
constexpr float kGlyphGap = 1.6f;
constexpr float kSpaceWidth = 3.0f;

// The first point is repeated at the end because a stroke is drawn only between neighbouring
// points; without it the outline would stay open. O, Q and 0 share this ring, P and R the bowl
// below.
const Stroke kRing{{1, 0}, {3, 0}, {4, 1}, {4, 5}, {3, 6}, {1, 6}, {0, 5}, {0, 1}, {1, 0}};
const Stroke kBowl{{0, 6}, {0, 0}, {3, 0}, {4, 1}, {4, 2}, {3, 3}, {0, 3}};

// clang-format off
Glyph GlyphOf(char ch) {
    // Only capitals, digits and four punctuation marks have shapes, so callers must capitalise
    // their text first. A new character needs a case here, with points inside the 4 by 6 grid if
    // it is to match the measured width.
    switch (ch) {
        case 'A': return {{{0, 6}, {2, 0}, {4, 6}}, {{0.67f, 4}, {3.33f, 4}}};
        case 'B': return {{{0, 3}, {0, 0}, {3, 0}, {4, 1}, {4, 2}, {3, 3}, {0, 3}, {0, 6}, {3, 6}, {4, 5}, {4, 4}, {3, 3}}};
        case 'C': return {{{4, 1}, {3, 0}, {1, 0}, {0, 1}, {0, 5}, {1, 6}, {3, 6}, {4, 5}}};
        case 'D': return {{{0, 0}, {0, 6}, {2.5f, 6}, {4, 4.5f}, {4, 1.5f}, {2.5f, 0}, {0, 0}}};
        case 'E': return {{{4, 0}, {0, 0}, {0, 6}, {4, 6}}, {{0, 3}, {3, 3}}};
        case 'F': return {{{4, 0}, {0, 0}, {0, 6}}, {{0, 3}, {3, 3}}};
        case 'G': return {{{4, 1}, {3, 0}, {1, 0}, {0, 1}, {0, 5}, {1, 6}, {3, 6}, {4, 5}, {4, 3}, {2.2f, 3}}};
        case 'H': return {{{0, 0}, {0, 6}}, {{4, 0}, {4, 6}}, {{0, 3}, {4, 3}}};
        case 'I': return {{{1, 0}, {3, 0}}, {{2, 0}, {2, 6}}, {{1, 6}, {3, 6}}};
        case 'J': return {{{4, 0}, {4, 5}, {3, 6}, {1, 6}, {0, 5}}};
        case 'K': return {{{0, 0}, {0, 6}}, {{4, 0}, {0, 3.5f}}, {{1.3f, 2.6f}, {4, 6}}};
        case 'L': return {{{0, 0}, {0, 6}, {4, 6}}};
        case 'M': return {{{0, 6}, {0, 0}, {2, 3}, {4, 0}, {4, 6}}};
        case 'N': return {{{0, 6}, {0, 0}, {4, 6}, {4, 0}}};
        case 'O': return {kRing};
        case 'P': return {kBowl};
        case 'Q': return {kRing, {{2.5f, 4.5f}, {4, 6.2f}}};
        case 'R': return {kBowl, {{2, 3}, {4, 6}}};
        case 'S': return {{{4, 1}, {3, 0}, {1, 0}, {0, 1}, {0, 2}, {1, 3}, {3, 3}, {4, 4}, {4, 5}, {3, 6}, {1, 6}, {0, 5}}};
        case 'T': return {{{0, 0}, {4, 0}}, {{2, 0}, {2, 6}}};
        case 'U': return {{{0, 0}, {0, 5}, {1, 6}, {3, 6}, {4, 5}, {4, 0}}};
        case 'V': return {{{0, 0}, {2, 6}, {4, 0}}};
        case 'W': return {{{0, 0}, {1, 6}, {2, 2.5f}, {3, 6}, {4, 0}}};
        case 'X': return {{{0, 0}, {4, 6}}, {{4, 0}, {0, 6}}};
        case 'Y': return {{{0, 0}, {2, 3}, {4, 0}}, {{2, 3}, {2, 6}}};
        case 'Z': return {{{0, 0}, {4, 0}, {0, 6}, {4, 6}}};
        case '0': return {kRing, {{3.4f, 0.8f}, {0.6f, 5.2f}}};
        case '1': return {{{1, 1}, {2, 0}, {2, 6}}, {{1, 6}, {3, 6}}};
        case '2': return {{{0, 1}, {1, 0}, {3, 0}, {4, 1}, {4, 2}, {0, 6}, {4, 6}}};
        case '3': return {{{0, 1}, {1, 0}, {3, 0}, {4, 1}, {4, 2}, {3, 3}, {4, 4}, {4, 5}, {3, 6}, {1, 6}, {0, 5}},
                          {{1.5f, 3}, {3, 3}}};
        case '4': return {{{3, 6}, {3, 0}, {0, 4}, {4, 4}}};
        case '5': return {{{4, 0}, {0, 0}, {0, 3}, {3, 3}, {4, 4}, {4, 5}, {3, 6}, {0, 6}}};
        case '6': return {{{3.5f, 0}, {1, 0}, {0, 1}, {0, 5}, {1, 6}, {3, 6}, {4, 5}, {4, 4}, {3, 3}, {0, 3}}};
        case '7': return {{{0, 0}, {4, 0}, {1.5f, 6}}};
        case '8': return {{{1, 0}, {3, 0}, {4, 1}, {4, 2}, {3, 3}, {1, 3}, {0, 2}, {0, 1}, {1, 0}},
                          {{1, 3}, {0, 4}, {0, 5}, {1, 6}, {3, 6}, {4, 5}, {4, 4}, {3, 3}}};
        case '9': return {{{4, 3}, {1, 3}, {0, 2}, {0, 1}, {1, 0}, {3, 0}, {4, 1}, {4, 5}, {3, 6}, {0.5f, 6}}};
        case '-': return {{{0.5f, 3}, {3.5f, 3}}};
        // Dots are strokes only 0.2 units long, so their visible size comes mainly from the line
        // thickness.
        case '.': return {{{2, 5.7f}, {2, 5.9f}}};
        case '!': return {{{2, 0}, {2, 4.2f}}, {{2, 5.7f}, {2, 5.9f}}};
        case ':': return {{{2, 1.8f}, {2, 2.0f}}, {{2, 5.7f}, {2, 5.9f}}};
        // An unknown character has no strokes: it draws nothing but still takes a full glyph's
        // advance, so it shows as a hole in the word.
        default: return {};
    }
}
// clang-format on

float AdvanceOf(char ch) {
    // A glyph's advance includes the gap after it, 5.6 units in all, while a space is 3 units with
    // no gap added. Measuring and drawing both go through here, which keeps centred text centred.
    return ch == ' ' ? kSpaceWidth : kGlyphWidth + kGlyphGap;
}

// Blends all four channels, alpha included: t = 0 gives a, t = 1 gives b. t is not clamped, so
// callers keep it between 0 and 1.
Color Mix(Color a, Color b, float t) {
    return Color(a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t);
}

// The crest height (pixels from the top) of ridge `layer` at column x.
float RidgeTop(float x, float width, float base, float amplitude, float seed) {
    // The three sine weights add up to 1, so the crest stays within `amplitude` of `base` on
    // either side. x enters only as a share of the width, so the outline stretches with the
    // picture, and the seed shifts the waves to give each ridge its own shape.
    const float u = x / width;
    return base - amplitude * (0.55f * std::sin(u * 6.1f + seed) + 0.3f * std::sin(u * 13.7f + seed * 2.3f) +
                               0.15f * std::sin(u * 29.0f + seed * 0.7f));
}

// One ridge silhouette filled from its crest to the bottom of the picture.
void PaintRidge(Painter& p, float base, float amplitude, float seed, Color color) {
    // Works column by column, sampling the crest at the pixel's centre. Callers keep base +
    // amplitude below the picture's height, 0.98 of it at the most, so the fill under the crest
    // never gets a negative height.
    const float w = static_cast<float>(p.width());
    for (int x = 0; x < p.width(); ++x) {
        const float top = RidgeTop(x + 0.5f, w, base, amplitude, seed);
        // With a crest at 100.25 the row is 100, that pixel gets 0.75 of the colour, and the solid
        // fill starts at row 101.
        const int row = static_cast<int>(std::floor(top));
        // The crest pixel takes the covered share, for a smooth edge.
        p.Blend(x, row, color, 1.0f - (top - row));
        p.FillRect(static_cast<float>(x), static_cast<float>(row + 1), 1, p.height() - row - 1.0f, color);
    }
}

void PaintStars(Painter& p, int count, float maxY, uint32_t seed) {
    // A small generator of its own, so the same seed paints the same sky and no shared random
    // state is touched. The unsigned product wraps at 32 bits by design; the top 24 bits divided
    // by 2^24 give a value from 0 up to but not including 1.
    uint32_t s = seed;
    auto next = [&s] {
        s = s * 1664525u + 1013904223u;
        return (s >> 8) / 16777216.0f;
    };
    for (int i = 0; i < count; ++i) {
        // Each star takes four draws in a fixed order: x, y, radius, opacity. Adding or reordering
        // a draw moves every star that follows. Radii run from 0.6 to 2 pixels.
        const float x = next() * p.width(), y = next() * maxY, r = 0.6f + next() * 1.4f;
        p.FillCircle(x, y, r, Color(1, 1, 1, 0.5f + next() * 0.5f));
    }
}

// All measures are shares of r. The arms run from 0.2 r to 1.15 r, leaving the centre open and
// poking past the ring, so the whole reticle needs 1.15 r of room on each side.
void PaintReticle(Painter& p, float cx, float cy, float r, Color c) {
    p.StrokeCircle(cx, cy, r, r * 0.06f, c);
    p.StrokeCircle(cx, cy, r * 0.08f, r * 0.03f, c);
    const float t = r * 0.035f;
    p.Line({cx - r * 1.15f, cy}, {cx - r * 0.2f, cy}, t, c);
    p.Line({cx + r * 0.2f, cy}, {cx + r * 1.15f, cy}, t, c);
    p.Line({cx, cy - r * 1.15f}, {cx, cy - r * 0.2f}, t, c);
    p.Line({cx, cy + r * 0.2f}, {cx, cy + r * 1.15f}, t, c);
    // Three short marks on the lower arm, at 0.2, 0.4 and 0.6 of r below the centre.
    for (int i = 1; i <= 3; ++i)
        p.Line({cx - r * 0.08f, cy + r * 0.2f * i}, {cx + r * 0.08f, cy + r * 0.2f * i}, t, c);
}

// Painted from back to front: knob and neck, rim, face, ticks, sweep, hands, and the cap over the
// point where the hands meet. The knob reaches 1.32 r above the centre.
void PaintStopwatch(Painter& p, float cx, float cy, float r) {
    const Color steel(0.86f, 0.88f, 0.9f), face(0.97f, 0.95f, 0.9f), ink(0.12f, 0.12f, 0.14f);
    p.FillRoundedRect(cx - r * 0.16f, cy - r * 1.32f, r * 0.32f, r * 0.26f, r * 0.05f, steel);
    p.Line({cx - r * 0.12f, cy - r * 1.02f}, {cx + r * 0.12f, cy - r * 1.02f}, r * 0.12f, steel);
    p.FillCircle(cx, cy, r, steel);
    p.FillCircle(cx, cy, r * 0.86f, face);
    for (int i = 0; i < 12; ++i) {
        // 0.5236 radians is 30 degrees, one hour. Tick 0 lies at three o'clock, so every third
        // tick falls on a quarter and starts further in, at 0.66 r instead of 0.74 r.
        const float a = i * 0.5236f;
        const float inner = i % 3 == 0 ? 0.66f : 0.74f;
        p.Line({cx + std::cos(a) * r * inner, cy + std::sin(a) * r * inner},
               {cx + std::cos(a) * r * 0.8f, cy + std::sin(a) * r * 0.8f}, r * 0.04f, ink);
    }
    // Most of the time gone: a red sweep from twelve o'clock round to ten.
    for (int i = 0; i < 60; ++i) {
        // -1.5708 radians points straight up, and since y runs down, growing angles turn
        // clockwise. Steps of 5 degrees put the last of the 60 dots at 205 degrees, just short of
        // the hand at 210. The dots lie closer together than their own radius, so they merge into
        // a band.
        const float a = -1.5708f + i * 0.0873f;
        p.FillCircle(cx + std::cos(a) * r * 0.5f, cy + std::sin(a) * r * 0.5f, r * 0.05f,
                     Color(0.85f, 0.2f, 0.15f, 0.8f));
    }
    // 3.67 radians is about 210 degrees, ten o'clock on this dial. It has to match the end of the
    // sweep above if either is changed.
    p.Line({cx, cy}, {cx + std::cos(3.67f) * r * 0.62f, cy + std::sin(3.67f) * r * 0.62f}, r * 0.06f, ink);
    p.Line({cx, cy}, {cx, cy - r * 0.45f}, r * 0.07f, ink);
    p.FillCircle(cx, cy, r * 0.07f, ink);
}

void PaintFlag(Painter& p, float x, float groundY, float h) {
    p.Line({x, groundY}, {x, groundY - h}, h * 0.04f, Color(0.25f, 0.2f, 0.15f));
    p.FillPolygon({{x, groundY - h}, {x + h * 0.5f, groundY - h * 0.86f}, {x, groundY - h * 0.7f}},
                  Color(0.9f, 0.3f, 0.15f));
}

// The faint halo goes first so that the disc covers its middle. The lighter disc is shifted up and
// left, which leaves a darker crescent at the lower right, and the craters go over both.
void PaintMars(Painter& p, float cx, float cy, float r) {
    p.FillCircle(cx, cy, r * 1.08f, Color(0.95f, 0.45f, 0.2f, 0.18f));
    p.FillCircle(cx, cy, r, Color(0.78f, 0.33f, 0.16f));
    p.FillCircle(cx - r * 0.2f, cy - r * 0.2f, r * 0.78f, Color(0.86f, 0.42f, 0.2f));
    p.FillCircle(cx - r * 0.35f, cy + r * 0.25f, r * 0.14f, Color(0.62f, 0.25f, 0.12f));
    p.FillCircle(cx + r * 0.3f, cy - r * 0.35f, r * 0.1f, Color(0.62f, 0.25f, 0.12f));
    p.FillCircle(cx + r * 0.42f, cy + r * 0.38f, r * 0.18f, Color(0.6f, 0.24f, 0.12f));
}

struct Lettering {
    const char* headline;
    const char* line;
};

// Words must keep to the characters GlyphOf can draw. A new Artwork value needs a case here, in
// KeyOf and in PaintScene; otherwise it gets empty words, the key "?" and no scene.
Lettering LetteringOf(Artwork art) {
    switch (art) {
        case Artwork::Classic:
            return {"CLASSIC", "CLEAR THE RIDGE"};
        case Artwork::Challenge:
            return {"CHALLENGE", "BEAT THE CLOCK"};
        case Artwork::SpaceMode:
            return {"SPACE MODE", "FIGHT ON MARS"};
        case Artwork::Snipers:
            return {"SNIPER ARSENAL", "13 RIFLES IN THE SHOP"};
    }
    return {"", ""};
}

// Becomes part of the job name in ArtworkJob, so each artwork needs a key of its own to be told
// apart from the others.
const char* KeyOf(Artwork art) {
    switch (art) {
        case Artwork::Classic:
            return "classic";
        case Artwork::Challenge:
            return "challenge";
        case Artwork::SpaceMode:
            return "space";
        case Artwork::Snipers:
            return "snipers";
    }
    return "?";
}

// Each scene is painted back to front, sky first and nearest ridge last, with sizes given as
// shares of the picture so they follow its dimensions. Reordering the calls changes what hides
// what.
void PaintScene(Painter& p, Artwork art) {
    const float w = static_cast<float>(p.width()), h = static_cast<float>(p.height());
    switch (art) {
        case Artwork::Classic:
            p.VerticalGradient(0, 0, w, h, Color(0.38f, 0.62f, 0.86f), Color(0.82f, 0.9f, 0.93f));
            p.FillCircle(w * 0.8f, h * 0.22f, h * 0.09f, Color(1.0f, 0.96f, 0.8f));
            PaintRidge(p, h * 0.62f, h * 0.12f, 1.3f, Color(0.45f, 0.58f, 0.5f));
            PaintRidge(p, h * 0.76f, h * 0.09f, 4.1f, Color(0.27f, 0.45f, 0.27f));
            // The pole's foot is found by asking RidgeTop with the same base, amplitude and seed
            // as the ridge painted just before; change them together or the flag floats or sinks.
            // The extra 2 pixels set the foot into the ground.
            PaintFlag(p, w * 0.62f, RidgeTop(w * 0.62f, w, h * 0.76f, h * 0.09f, 4.1f) + 2, h * 0.28f);
            PaintRidge(p, h * 0.9f, h * 0.05f, 2.2f, Color(0.17f, 0.3f, 0.17f));
            break;
        case Artwork::Challenge:
            p.VerticalGradient(0, 0, w, h, Color(0.2f, 0.14f, 0.32f), Color(0.95f, 0.52f, 0.22f));
            PaintRidge(p, h * 0.68f, h * 0.1f, 0.4f, Color(0.32f, 0.2f, 0.25f));
            PaintRidge(p, h * 0.84f, h * 0.07f, 3.3f, Color(0.16f, 0.1f, 0.14f));
            PaintStopwatch(p, w * 0.78f, h * 0.62f, h * 0.24f);
            break;
        case Artwork::SpaceMode:
            p.VerticalGradient(0, 0, w, h, Color(0.02f, 0.02f, 0.07f), Color(0.3f, 0.09f, 0.07f));
            PaintStars(p, 120, h * 0.75f, 7);
            // Painted after the stars so that none shine through the disc, and before the ridges
            // so that they stand in front of it.
            PaintMars(p, w * 0.78f, h * 0.58f, h * 0.24f);
            PaintRidge(p, h * 0.78f, h * 0.08f, 5.2f, Color(0.55f, 0.22f, 0.12f));
            PaintRidge(p, h * 0.9f, h * 0.05f, 1.7f, Color(0.33f, 0.12f, 0.08f));
            break;
        case Artwork::Snipers:
            p.VerticalGradient(0, 0, w, h, Color(0.05f, 0.08f, 0.16f), Color(0.2f, 0.3f, 0.38f));
            PaintStars(p, 60, h * 0.5f, 3);
            PaintRidge(p, h * 0.7f, h * 0.1f, 2.6f, Color(0.12f, 0.17f, 0.22f));
            PaintRidge(p, h * 0.86f, h * 0.06f, 0.9f, Color(0.06f, 0.08f, 0.11f));
            PaintReticle(p, w * 0.8f, h * 0.66f, h * 0.22f, Color(0.4f, 0.95f, 0.5f));
            break;
    }
}

}  // namespace

// Empty text measures 0. The gap after the last glyph is taken off, but not after a closing space,
// which has none: "A B" is 5.6 + 3 + 5.6 - 1.6 = 12.6 units, or 63 pixels at height 30. Stroke
// thickness is not counted, so the ink reaches slightly past both ends.
float LetteringWidth(std::string_view text, float height) {
    float units = 0;
    for (char ch : text) units += AdvanceOf(ch);
    if (!text.empty() && text.back() != ' ') units -= kGlyphGap;
    return units * height / kGlyphHeight;
}

void PaintLettering(Painter& p, std::string_view text, float x, float y, float height, float thickness,
                    Color color, Color outline) {
    // x and y are the top-left corner of the first glyph's grid. Strokes are centred on the grid
    // lines, so half the thickness falls outside it.
    const float unit = height / kGlyphHeight;
    // Outline first for the whole text, so a letter's outline never covers its neighbour's stroke.
    for (int pass = outline.a > 0 ? 0 : 1; pass < 2; ++pass) {
        const Color c = pass == 0 ? outline : color;
        // The wider outline shows 0.3 of the thickness on each side: a stroke of 8 lies on an
        // outline of 12.8, leaving a rim of 2.4. With an outline alpha of 0 the loop starts at the
        // second pass and draws the letters alone.
        const float t = pass == 0 ? thickness * 1.6f : thickness;
        // The pen goes back to the start for each pass, so that the strokes land exactly on their
        // outlines.
        float penX = x;
        for (char ch : text) {
            for (const Stroke& stroke : GlyphOf(ch))
                for (size_t i = 0; i + 1 < stroke.size(); ++i)
                    p.Line({penX + stroke[i].x * unit, y + stroke[i].y * unit},
                           {penX + stroke[i + 1].x * unit, y + stroke[i + 1].y * unit}, t, c);
            penX += AdvanceOf(ch) * unit;
        }
    }
}

// Only names the picture and wraps the painting; no pixel is drawn until the job is run. The
// closure captures nothing, so it can run at any later time.
PictureJob TitleCardJob() {
    return {"menu/title-card", [] {
                constexpr int kW = 1280, kH = 360;
                Painter p(kW, kH);
                p.VerticalGradient(0, 0, kW, kH, Color(0.16f, 0.08f, 0.2f), Color(0.98f, 0.5f, 0.16f));
                p.FillCircle(kW * 0.5f, kH * 0.78f, kH * 0.3f, Color(1.0f, 0.78f, 0.35f, 0.9f));
                PaintRidge(p, kH * 0.8f, kH * 0.1f, 2.0f, Color(0.35f, 0.13f, 0.12f));
                PaintRidge(p, kH * 0.92f, kH * 0.06f, 5.0f, Color(0.12f, 0.05f, 0.07f));
                PaintReticle(p, kW * 0.9f, kH * 0.3f, kH * 0.16f, Color(1, 1, 1, 0.35f));
                const float letterH = 150, stroke = 24;
                // Nine letters measure 9 * 5.6 - 1.6 = 48.8 units, or 1220 pixels at 25 per unit,
                // so the title starts at x = 30. The outline takes about 19 pixels of that margin;
                // larger letters would soon run off the card.
                const float textW = LetteringWidth("RIDGEFIRE", letterH);
                PaintLettering(p, "RIDGEFIRE", (kW - textW) / 2, 70, letterH, stroke,
                               Color(1.0f, 0.93f, 0.78f), Color(0.16f, 0.06f, 0.05f, 0.95f));
                return std::move(p).Texture();
            }};
}

// Builds the job afresh for each request, which costs little, and relies on its constant name to
// mean the same picture each time.
engine::Sprite TitleCardSprite() {
    return engine::ImageStore::WholeSprite(PictureWarmer::Get(TitleCardJob()));
}

// The name carries both the artwork and whether it is lettered, for example
// "menu/art-space-lettered", because both change the pixels. Anything else that alters the picture
// must enter the name too. The arguments are captured by value, so the job may run after this call
// has returned.
PictureJob ArtworkJob(Artwork art, bool lettered) {
    return {std::string("menu/art-") + KeyOf(art) + (lettered ? "-lettered" : ""), [art, lettered] {
                Painter p(kArtworkWidth, kArtworkHeight);
                PaintScene(p, art);
                if (lettered) {
                    const Lettering words = LetteringOf(art);
                    const Color ink(1.0f, 0.96f, 0.88f), shade(0.05f, 0.04f, 0.06f, 0.85f);
                    // The headline fills rows 34 to 80 and the line rows 100 to 124, before
                    // outlines. Neither is wrapped or shrunk: "SNIPER ARSENAL" already takes about
                    // 569 pixels, so longer words have to be measured against the artwork's width.
                    PaintLettering(p, words.headline, 32, 34, 46, 8, ink, shade);
                    PaintLettering(p, words.line, 34, 100, 24, 4.5f, Mix(ink, Color(1, 0.75f, 0.3f), 0.6f),
                                   shade);
                }
                return std::move(p).Texture();
            }};
}

engine::Sprite ArtworkSprite(Artwork art, bool lettered) {
    return engine::ImageStore::WholeSprite(PictureWarmer::Get(ArtworkJob(art, lettered)));
}

// Queues the plain pictures of the three modes and the lettered picture of each promotion. The
// names match those ArtworkSprite asks for, which ties the early work to the later request. Two
// promotions with the same art add two jobs of the same name.
void PrepareModeSelectionPictures() {
    std::vector<PictureJob> jobs;
    for (Artwork art : {Artwork::Classic, Artwork::Challenge, Artwork::SpaceMode})
        jobs.push_back(ArtworkJob(art, false));
    for (const Promotion& promo : FrontEndPromotions()) jobs.push_back(ArtworkJob(promo.art, true));
    PictureWarmer::Start(std::move(jobs));
}

}  // namespace scenes
