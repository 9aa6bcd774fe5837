// The picture painter: shapes land where they are asked, edges are smooth,
// nothing is written outside the canvas.
#include <gtest/gtest.h>

#include "engine/render/image_store.h"
#include "scenes/painter.h"

using engine::Color;
using scenes::Painter;

namespace {

// Paints simple shapes on small canvases and reads single pixels back to check fill, smoothing,
// clipping and storing. Pixels lie row by row, four bytes each, with red first and alpha last; the
// two readers below depend on that layout and do no bounds check of their own.
int Alpha(const Painter& p, int x, int y) {
    return p.pixels()[(static_cast<size_t>(y) * p.width() + x) * 4 + 3];
}
// At width 64, pixel (32, 10) starts at byte (10 * 64 + 32) * 4 = 2688, with its alpha at 2691.
int Red(const Painter& p, int x, int y) {
    return p.pixels()[(static_cast<size_t>(y) * p.width() + x) * 4];
}

}  // namespace

TEST(PainterTest, ShapesCoverTheirInsideAndLeaveTheRest) {
    struct Case {
        const char* shape;
        void (*paint)(Painter&);
        int insideX, insideY, outsideX, outsideY;
    };
    // The outside points lie close to the shapes. (32, 45) is 13 from the centre of a circle of
    // radius 10. (9, 9) is inside the rectangle's box but about 21 from the corner's centre at
    // (24, 24), beyond its radius of 16.
    const Case cases[] = {
        {"circle", [](Painter& p) { p.FillCircle(32, 32, 10, Color::Red()); }, 32, 32, 32, 45},
        {"rounded rect", [](Painter& p) { p.FillRoundedRect(8, 8, 48, 48, 16, Color::Red()); }, 32, 10, 9, 9},
        {"triangle",
         [](Painter& p) {
             p.FillTriangle({10, 10}, {54, 10}, {32, 54}, Color::Red());
         },
         32, 20, 12, 50},
        {"line",
         [](Painter& p) {
             p.Line({4, 32}, {60, 32}, 6, Color::Red());
         },
         30, 32, 30, 40},
    };
    for (const Case& c : cases) {
        Painter p(64, 64);
        c.paint(p);
        EXPECT_EQ(Alpha(p, c.insideX, c.insideY), 255) << c.shape;
        EXPECT_EQ(Red(p, c.insideX, c.insideY), 255) << c.shape;
        EXPECT_EQ(Alpha(p, c.outsideX, c.outsideY), 0) << c.shape;
    }
}

TEST(PainterTest, EdgesAreBlendedAndShapesOffTheCanvasAreClipped) {
    Painter p(64, 64);
    p.FillCircle(32, 32, 20.0f, Color::White());
    int partial = 0;
    // Row 32 runs through the centre, so it crosses the circle's edge twice, near x = 12 and x =
    // 52.
    for (int x = 0; x < 64; ++x) {
        int a = Alpha(p, x, 32);
        if (a > 0 && a < 255) ++partial;
    }
    EXPECT_GE(partial, 2) << "both edges of the row are smoothed";
    Painter q(16, 16);
    // This circle reaches no further than -50, so it misses the canvas entirely, while the
    // rectangle below starts inside and runs past the far edges.
    q.FillCircle(-100, -100, 50, Color::White());
    q.FillRect(10, 10, 100, 100, Color::White());
    EXPECT_EQ(Alpha(q, 15, 15), 255);
    EXPECT_EQ(Alpha(q, 0, 0), 0);
}

TEST(PainterTest, StoringReplacesAPictureOfTheSameName) {
    Painter a(4, 4, Color::Red());
    engine::TextureHandle h1 = a.Store("test/painter-same-name");
    Painter b(8, 8, Color::Blue());
    engine::TextureHandle h2 = b.Store("test/painter-same-name");
    // The handle stays the same, so whoever already holds it gets the new picture.
    EXPECT_EQ(h1, h2);
    const engine::Texture2D* t = engine::ImageStore::Get(h2);
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->width, 8);
    // Byte 2 is the first pixel's blue, which the red picture would have left at 0.
    EXPECT_EQ(t->pixels[2], 255) << "blue now";
}
