// Interface geometry: where the vertices of plain, nine-slice, filled,
// turned and text commands land on the screen, and how they batch.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/desktop/font_atlas.h"
#include "engine/desktop/font_locator.h"
#include "engine/desktop/ui_geometry.h"

using namespace engine;

namespace {

// Hands small draw lists to UiGeometry and checks the vertices, indices and batches that come
// back, as plain numbers. The fixture owns the geometry and the sources it asks for picture
// places, the white texel and the font. A test adds commands through Quad or Label, sets further
// fields, calls Append with the screen height and then reads the result. The fill and text suites
// extend the fixture, the latter with one font atlas shared by its tests. Tests that append a
// second list call Clear first, so that they read only the new output.
constexpr uint32_t kAtlas = 7, kWhite = 1, kFont = 9;

class UiGeometryTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // Every picture sits in the quarter (0.5..0.75, 0.25..0.5) of atlas texture 7.
        sources.picture = [](TextureHandle) { return UiPicture{kAtlas, 0.5f, 0.25f, 0.75f, 0.5f}; };
        // Only the atlas has a white texel here. For another texture the answer is false, and a
        // solid quad has to fall back on the solid picture below.
        sources.whiteTexel = [](uint32_t texture, float& u, float& v) {
            if (texture != kAtlas) return false;
            u = v = 0.95f;
            return true;
        };
        // The place is a single point, so the whole quad samples one spot of the white picture.
        sources.solid = UiPicture{kWhite, 0.5f, 0.5f, 0.5f, 0.5f};
    }

    // Returns the command inside the list, so a test can set more fields on it before Append. The
    // picture source ignores its handle, so the default {1} matters only for being different from
    // the empty handle of a solid quad.
    DrawCommand& Quad(DrawList& list, Rect rect, TextureHandle texture = {1}) {
        DrawCommand& c = list.AddQuad();
        c.rect = rect;
        c.texture = texture;
        c.color = Color::White();
        return c;
    }

    // Area covered by the triangles (shoelace formula), pixels.
    double Area() const {
        // The absolute value makes the winding irrelevant, and overlapping triangles count twice.
        // Comparing i + 2 with the size, rather than subtracting from it, keeps an empty index
        // list from wrapping round.
        double area = 0;
        const auto& v = geometry.vertices();
        const auto& idx = geometry.indices();
        for (size_t i = 0; i + 2 < idx.size(); i += 3) {
            const UiVertex &a = v[idx[i]], &b = v[idx[i + 1]], &c = v[idx[i + 2]];
            area += std::abs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y)) * 0.5;
        }
        return area;
    }

    UiGeometry geometry;
    UiGeometry::Sources sources;
};

TEST_F(UiGeometryTest, WidgetQuadsFlipToTheScreenAndSampleThePicturesPlace) {
    DrawList list(DrawList::Origin::BottomLeft);
    Quad(list, {10, 20, 100, 50});
    geometry.Append(list, 200, sources);
    // Four corners, top left first and bottom right third. The rect spans y 20 to 70 from the
    // bottom, which becomes 200 − 70 = 130 to 200 − 20 = 180 on screen, and the picture's smaller
    // v goes with the upper edge.
    ASSERT_EQ(geometry.vertices().size(), 4u);
    // y up from the bottom in the list; y down from the top on screen: the quad's top is at 200 − 70.
    const UiVertex& topLeft = geometry.vertices()[0];
    EXPECT_FLOAT_EQ(topLeft.x, 10);
    EXPECT_FLOAT_EQ(topLeft.y, 130);
    EXPECT_FLOAT_EQ(topLeft.u, 0.5f);
    EXPECT_FLOAT_EQ(topLeft.v, 0.25f);
    const UiVertex& bottomRight = geometry.vertices()[2];
    EXPECT_FLOAT_EQ(bottomRight.x, 110);
    EXPECT_FLOAT_EQ(bottomRight.y, 180);
    EXPECT_FLOAT_EQ(bottomRight.u, 0.75f);
    EXPECT_FLOAT_EQ(bottomRight.v, 0.5f);
}

TEST_F(UiGeometryTest, NineSliceKeepsItsCornersAtTheirSize) {
    DrawList list(DrawList::Origin::TopLeft);
    DrawCommand& c = Quad(list, {0, 0, 300, 100});
    c.imageType = ImageType::Sliced;
    c.border = {10, 20, 30, 40};            // left, bottom, right, top, pixels
    c.uvBorder = {0.1f, 0.2f, 0.3f, 0.4f};  // of the whole picture
    geometry.Append(list, 100, sources);
    // Each of the nine cells has four vertices of its own; neighbours share none, although their
    // edges coincide.
    ASSERT_EQ(geometry.vertices().size(), 9u * 4);
    std::vector<float> xs, ys, us, vs;
    for (const UiVertex& v : geometry.vertices()) {
        xs.push_back(v.x);
        ys.push_back(v.y);
        us.push_back(v.u);
        vs.push_back(v.v);
    }
    // Reduces the 36 values to the grid lines they lie on. Sorting comes first because unique only
    // drops neighbours, and the tolerance joins values that differ by rounding.
    auto distinct = [](std::vector<float> a) {
        std::sort(a.begin(), a.end());
        a.erase(std::unique(a.begin(), a.end(), [](float p, float q) { return std::abs(p - q) < 1e-4f; }),
                a.end());
        return a;
    };
    // The cuts lie one border in from each edge: 10 and 300 − 30 = 270 across, 40 and 100 − 20 =
    // 80 down.
    EXPECT_THAT(distinct(xs), ::testing::ElementsAre(0, 10, 270, 300));
    EXPECT_THAT(distinct(ys), ::testing::ElementsAre(0, 40, 80, 100))
        << "top border 40 at the top, bottom 20 below";
    // The picture spans 0.25 of the atlas each way, so its borders shrink by the same.
    using ::testing::FloatNear;
    // Worked out: 0.5 + 0.1 × 0.25 = 0.525 and 0.75 − 0.3 × 0.25 = 0.675 for u. For v the top
    // border gives 0.25 + 0.4 × 0.25 = 0.35 and the bottom one 0.5 − 0.2 × 0.25 = 0.45.
    EXPECT_THAT(distinct(us), ::testing::ElementsAre(FloatNear(0.5f, 1e-5f), FloatNear(0.525f, 1e-5f),
                                                     FloatNear(0.675f, 1e-5f), FloatNear(0.75f, 1e-5f)));
    EXPECT_THAT(distinct(vs), ::testing::ElementsAre(FloatNear(0.25f, 1e-5f), FloatNear(0.35f, 1e-5f),
                                                     FloatNear(0.45f, 1e-5f), FloatNear(0.5f, 1e-5f)));
}

struct FillCase {
    const char* name;
    FillMethod method;
    int origin;
    float amount;
    bool clockwise;
    Rect covered;  // screen pixels (y down) the fill covers, for the straight fills
};

class UiFillTest : public UiGeometryTest, public ::testing::WithParamInterface<FillCase> {};

// Checks the area for each fill, and for the straight ones the bounding box too. Together they pin
// the shape: a quarter from the left must cover 5000 square pixels and reach from x 0 to 50.
TEST_P(UiFillTest, CoversItsShareFromItsOrigin) {
    const FillCase& f = GetParam();
    DrawList list(DrawList::Origin::BottomLeft);
    DrawCommand& c = Quad(list, {0, 0, 200, 100});
    c.imageType = ImageType::Filled;
    c.fillMethod = f.method;
    c.fillOrigin = f.origin;
    c.fillAmount = f.amount;
    c.fillClockwise = f.clockwise;
    geometry.Append(list, 100, sources);
    EXPECT_NEAR(Area(), 200 * 100 * f.amount, 1.0);
    // A radial fill is not a rectangle in general, so its cases leave the covered rect empty.
    if (f.method == FillMethod::Radial360) return;
    float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
    for (const UiVertex& v : geometry.vertices()) {
        x0 = std::min(x0, v.x);
        y0 = std::min(y0, v.y);
        x1 = std::max(x1, v.x);
        y1 = std::max(y1, v.y);
    }
    EXPECT_NEAR(x0, f.covered.xMin(), 1e-3);
    EXPECT_NEAR(y0, f.covered.yMin(), 1e-3);
    EXPECT_NEAR(x1, f.covered.xMax(), 1e-3);
    EXPECT_NEAR(y1, f.covered.yMax(), 1e-3);
}

// Covered rects are in screen pixels with y down, so 0.3 of the height from the bottom is y 70 to
// 100. The radial amounts are quarter, half and full turns: swept about the centre from the middle
// of a side, these cover the same share of the area as of the angle, so the area check holds for
// them as well.
INSTANTIATE_TEST_SUITE_P(
    Fills, UiFillTest,
    ::testing::Values(
        FillCase{"HorizontalFromLeft", FillMethod::Horizontal, kFillOriginLeft, 0.25f, true, {0, 0, 50, 100}},
        FillCase{
            "HorizontalFromRight", FillMethod::Horizontal, kFillOriginRight, 0.25f, true, {150, 0, 50, 100}},
        FillCase{"VerticalFromBottom", FillMethod::Vertical, kFillOriginBottom, 0.3f, true, {0, 70, 200, 30}},
        FillCase{"VerticalFromTop", FillMethod::Vertical, kFillOriginTop, 0.3f, true, {0, 0, 200, 30}},
        FillCase{"RadialHalf", FillMethod::Radial360, 0, 0.5f, true, {}},
        FillCase{"RadialQuarterPastACorner", FillMethod::Radial360, 1, 0.25f, false, {}},
        FillCase{"RadialFull", FillMethod::Radial360, 2, 1.0f, true, {}}),
    [](const auto& info) { return std::string(info.param.name); });

// The direction is left at the command's default, so this test also depends on that default being
// clockwise.
TEST_F(UiGeometryTest, RadialFillSweepsClockwiseFromTheBottom) {
    DrawList list(DrawList::Origin::TopLeft);
    DrawCommand& c = Quad(list, {0, 0, 100, 100});
    c.imageType = ImageType::Filled;
    c.fillMethod = FillMethod::Radial360;
    c.fillOrigin = 0;
    c.fillAmount = 0.25f;
    geometry.Append(list, 100, sources);
    // A quarter turn clockwise from straight down covers the lower-left quarter of the box.
    for (const UiVertex& v : geometry.vertices()) {
        EXPECT_LE(v.x, 50.001f);
        EXPECT_GE(v.y, 49.999f);
    }
}

TEST_F(UiGeometryTest, TurnedQuadsLandOnTheCommandsCorners) {
    DrawList list(DrawList::Origin::TopLeft);
    DrawCommand& c = Quad(list, {100, 50, 80, 20});
    c.rotation = 90;
    // The pivot is the centre of the bar, so the turn keeps it in place: 80 × 20 becomes x 130 to
    // 150 and y 20 to 100.
    c.pivot = {140, 60};
    geometry.Append(list, 400, sources);
    std::vector<Vector2> got;
    for (const UiVertex& v : geometry.vertices()) got.push_back({v.x, v.y});
    // The command's own Corners() is the reference. Each corner may match any vertex, so the order
    // of the vertices is left free.
    for (const Vector2& corner : c.Corners()) {
        const bool found =
            std::any_of(got.begin(), got.end(), [&](Vector2 p) { return glm::length(p - corner) < 1e-3f; });
        EXPECT_TRUE(found) << corner.x << ", " << corner.y;
    }
    // A quarter turn makes the wide bar tall.
    float y0 = 1e9f, y1 = -1e9f;
    for (const Vector2& p : got) {
        y0 = std::min(y0, p.y);
        y1 = std::max(y1, p.y);
    }
    EXPECT_NEAR(y1 - y0, 80, 1e-3);
}

TEST_F(UiGeometryTest, SolidQuadsJoinTheBatchOfPicturesAndTextStartsItsOwn) {
    DrawList list(DrawList::Origin::BottomLeft);
    Quad(list, {0, 0, 10, 10});
    Quad(list, {20, 0, 10, 10}, TextureHandle{});  // a plain coloured panel
    Quad(list, {40, 0, 10, 10});
    geometry.Append(list, 100, sources);
    ASSERT_EQ(geometry.batches().size(), 1u);
    EXPECT_EQ(geometry.batches()[0].texture, kAtlas);
    // Three quads of two triangles, six indices each. Vertices 0 to 3 belong to the first quad, so
    // vertex 4 is the first of the solid one.
    EXPECT_EQ(geometry.batches()[0].indexCount, 18u);
    EXPECT_FLOAT_EQ(geometry.vertices()[4].u, 0.95f) << "the solid quad samples the atlas's white texel";

    geometry.Clear();
    DrawList solidFirst(DrawList::Origin::BottomLeft);
    Quad(solidFirst, {0, 0, 10, 10}, TextureHandle{});
    geometry.Append(solidFirst, 100, sources);
    ASSERT_EQ(geometry.batches().size(), 1u);
    EXPECT_EQ(geometry.batches()[0].texture, kWhite) << "with nothing to join, the white picture";
}

TEST_F(UiGeometryTest, TransparentCommandsDrawNothing) {
    DrawList list(DrawList::Origin::BottomLeft);
    Quad(list, {0, 0, 10, 10}).color = Color::Clear();
    // Opaque but of zero width, whereas the quad before it has a size and is hidden by its colour
    // alone.
    Quad(list, {0, 0, 0, 10});
    geometry.Append(list, 100, sources);
    EXPECT_TRUE(geometry.indices().empty());
}

class UiTextTest : public UiGeometryTest {
  protected:
    // The atlas is built once for the suite. An error from Build is not reported here; the
    // loaded() assertion in SetUp then fails each test before its body runs.
    static void SetUpTestSuite() {
        font = new FontAtlas();
        std::string error;
        font->Build({FontLocator::Find("DejaVu Sans", false)}, 48, 1024, error);
    }
    static void TearDownTestSuite() {
        delete font;
        font = nullptr;
    }
    void SetUp() override {
        UiGeometryTest::SetUp();
        ASSERT_TRUE(font->loaded());
        sources.font = font;
        sources.fontTexture = kFont;
    }
    DrawCommand& Label(DrawList& list, std::string_view text, Rect rect, TextAnchor anchor,
                       bool wrap = false) {
        DrawCommand& c = list.AddText(text);
        c.rect = rect;
        c.color = Color::White();
        c.fontSize = 20;
        c.alignment = anchor;
        c.wrap = wrap;
        return c;
    }
    // The extent of the glyph quads.
    Rect Ink() const {
        // The bounds start inverted, so the first vertex replaces all four. Without glyphs they
        // stay far outside the screen, and the position and height checks fail.
        float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
        for (const UiVertex& v : geometry.vertices()) {
            x0 = std::min(x0, v.x);
            y0 = std::min(y0, v.y);
            x1 = std::max(x1, v.x);
            y1 = std::max(y1, v.y);
        }
        return Rect::MinMax(x0, y0, x1, y1);
    }
    static inline FontAtlas* font = nullptr;
};

TEST_F(UiTextTest, AlignmentPlacesTheLineInItsBox) {
    struct Case {
        TextAnchor anchor;
        float expectedCentreX, expectedCentreY;  // screen pixels, y down; box 100..300 × 50..150
    };
    // The expected centre is used for MiddleCenter only; the −1 values of the corner cases are
    // never read. Those cases compare the ink with the box edges instead, with more room
    // vertically because capitals do not fill the whole line height.
    for (const Case& c : {Case{TextAnchor::MiddleCenter, 200, 100}, Case{TextAnchor::UpperLeft, -1, -1},
                          Case{TextAnchor::LowerRight, -1, -1}}) {
        geometry.Clear();
        DrawList list(DrawList::Origin::TopLeft);
        Label(list, "HUD", {100, 50, 200, 100}, c.anchor);
        geometry.Append(list, 400, sources);
        const Rect ink = Ink();
        if (c.anchor == TextAnchor::MiddleCenter) {
            EXPECT_NEAR(ink.center().x, c.expectedCentreX, 2.0f);
            EXPECT_NEAR(ink.center().y, c.expectedCentreY, 4.0f);
        } else if (c.anchor == TextAnchor::UpperLeft) {
            EXPECT_NEAR(ink.xMin(), 100, 3.0f);
            EXPECT_NEAR(ink.yMin(), 50, 8.0f);
        } else {
            EXPECT_NEAR(ink.xMax(), 300, 3.0f);
            EXPECT_NEAR(ink.yMax(), 150, 8.0f);
        }
        for (const UiBatch& b : geometry.batches()) EXPECT_EQ(b.texture, kFont);
    }
}

TEST_F(UiTextTest, WrappedTextBreaksWhereTheWidgetLayoutDoes) {
    const std::string text = "Kill twelve enemies before the helicopter arrives";
    DrawList list(DrawList::Origin::TopLeft);
    Label(list, text, {0, 0, 150, 400}, TextAnchor::UpperLeft, true);
    geometry.Append(list, 400, sources);
    // The lines as the widget layout counts them with the same glyph widths.
    int lines = 1;
    float width = 0;
    const float space = font->Advance(0, U' ', 20);
    bool first = true;
    // The last word has no space after it: find returns npos, min turns that into the text's
    // length, and start then passes the end and stops the loop.
    for (size_t start = 0; start <= text.size();) {
        const size_t end = std::min(text.find(' ', start), text.size());
        const float word = font->MeasureLine(0, std::string_view(text).substr(start, end - start), 20);
        // Greedy breaking: a word that does not fit together with its space starts a new line, and
        // that space is dropped. The first word never breaks, however wide it is.
        if (!first && width + space + word > 150) {
            ++lines;
            width = word;
        } else {
            width += (first ? 0 : space) + word;
        }
        first = false;
        start = end + 1;
    }
    // Makes sure the text really wraps more than once; otherwise the height check would say little
    // about line breaks.
    ASSERT_GT(lines, 2);
    // Ink stops short of the full height of the first and last lines, hence the tolerance of one
    // line.
    EXPECT_NEAR(Ink().height, font->LineHeight(0, 20) * static_cast<float>(lines), font->LineHeight(0, 20))
        << "one line height per laid-out line";
    EXPECT_LE(Ink().width, 150.5f);
}

}  // namespace
