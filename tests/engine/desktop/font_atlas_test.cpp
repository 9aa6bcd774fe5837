// The widget font: found through fontconfig, baked into one atlas, and
// measured the same way by the widget layout and the text drawing.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/desktop/atlas_font_metrics.h"
#include "engine/desktop/font_atlas.h"
#include "engine/desktop/font_locator.h"

using namespace engine;

namespace {

// Bakes the regular and bold DejaVu Sans files into one FontAtlas and checks its glyphs, its
// measurements and the quads it places. The bake runs once for the suite, and the tests share the
// result through the static pointer, so none of them may rebuild or free it. Face 0 is the regular
// font and face 1 the bold one throughout. The locator and error tests stand outside the fixture,
// so they still run when the bake fails.
class FontAtlasTest : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        atlas = new FontAtlas();
        std::string error;
        const std::string regular = FontLocator::Find("DejaVu Sans", false);
        const std::string bold = FontLocator::Find("DejaVu Sans", true);
        // The order of the paths sets the face numbers the tests use. The result is kept rather
        // than asserted here, so that SetUp can fail each test with the error text.
        built = atlas->Build({regular, bold}, 48, 1024, error);
        buildError = error;
    }
    static void TearDownTestSuite() {
        delete atlas;
        atlas = nullptr;
    }
    // A fatal failure in SetUp makes GoogleTest skip the test body, so no test reads an atlas that
    // was not built.
    void SetUp() override { ASSERT_TRUE(built) << buildError; }

    static inline FontAtlas* atlas = nullptr;
    static inline bool built = false;
    static inline std::string buildError;
};

TEST(FontLocatorTest, FindsTheSystemFontAndItsBoldFace) {
    const std::string regular = FontLocator::Find("DejaVu Sans", false);
    const std::string bold = FontLocator::Find("DejaVu Sans", true);
    ASSERT_FALSE(regular.empty());
    EXPECT_TRUE(std::filesystem::exists(regular));
    EXPECT_EQ(std::filesystem::path(regular).extension(), ".ttf");
    EXPECT_NE(regular, bold);
    // A family nobody has still gives a usable file (fontconfig's best match or DejaVu Sans).
    EXPECT_TRUE(std::filesystem::exists(FontLocator::Find("No Such Family Anywhere", false)));
}

TEST_F(FontAtlasTest, BakesTheGameCharactersAndReplacesTheRest) {
    for (char32_t c : {U'A', U'z', U'0', U'?', U'é', U'€', U'…'})
        EXPECT_TRUE(atlas->HasGlyph(0, c)) << int(c);
    EXPECT_FALSE(atlas->HasGlyph(0, U'漢'));
    // A character outside the baked set falls back to the question mark, so text holding one still
    // has something to draw.
    EXPECT_EQ(atlas->Glyph(0, U'漢'), atlas->Glyph(0, U'?'));
    EXPECT_EQ(atlas->faceCount(), 2);
    // Coverage was written: the atlas is not empty.
    size_t inked = 0;
    // Each comparison adds 0 or 1, so this counts the texels that are more than half covered.
    for (uint8_t a : atlas->alpha()) inked += a > 128;
    EXPECT_GT(inked, 10000u);
}

TEST_F(FontAtlasTest, MetricsScaleWithTheSizeAndBoldIsWider) {
    EXPECT_NEAR(atlas->Advance(0, U'W', 64), 2 * atlas->Advance(0, U'W', 32), 1e-3);
    EXPECT_GT(atlas->LineHeight(0, 20), 20.0f);
    EXPECT_GT(atlas->Ascent(0, 20), atlas->Descent(0, 20));
    EXPECT_GT(atlas->MeasureLine(1, "RIDGEFIRE", 30), atlas->MeasureLine(0, "RIDGEFIRE", 30));
    // A line is as wide as the sum of its advances, with nothing added or taken away between this
    // pair of letters.
    EXPECT_NEAR(atlas->MeasureLine(0, "ab", 30), atlas->Advance(0, U'a', 30) + atlas->Advance(0, U'b', 30),
                1e-3);
}

TEST_F(FontAtlasTest, WidgetMetricsMeasureWhatIsDrawn) {
    // The deleter does nothing because the suite owns the atlas. An ordinary shared_ptr would free
    // it here, and TearDownTestSuite would then free it a second time.
    auto shared = std::shared_ptr<const FontAtlas>(atlas, [](const FontAtlas*) {});
    AtlasFontMetrics metrics(shared);
    EXPECT_FLOAT_EQ(metrics.LineWidth("Kill 12 enemies", 24, FontStyle::Normal),
                    atlas->MeasureLine(0, "Kill 12 enemies", 24));
    EXPECT_FLOAT_EQ(metrics.LineWidth("Kill 12 enemies", 24, FontStyle::Bold),
                    atlas->MeasureLine(1, "Kill 12 enemies", 24));
    EXPECT_FLOAT_EQ(metrics.LineHeight(24), atlas->LineHeight(0, 24));
    // A narrow "i" and a wide "W": real glyph widths, not one guess for every character.
    EXPECT_LT(metrics.Advance(U'i', 24, FontStyle::Normal) * 2, metrics.Advance(U'W', 24, FontStyle::Normal));
}

TEST_F(FontAtlasTest, PlacesGlyphsOnTheBaselineAndAdvancesThePen) {
    float pen = 10;
    GlyphQuad q{};
    ASSERT_TRUE(atlas->PlaceGlyph(0, U'H', 48, pen, 100, q));
    EXPECT_NEAR(pen, 10 + atlas->Advance(0, U'H', 48), 1e-3);
    EXPECT_NEAR(q.y1, 100, 1.5f) << "an H stands on the baseline";
    // Y grows downwards, so the top of the H has the smaller value: below 70 for a baseline at
    // 100.
    EXPECT_LT(q.y0, 100 - 30) << "and rises about a cap height above it";
    EXPECT_GT(q.u1, q.u0);
    float spacePen = 0;
    // False means there is no quad to draw, not that the call failed. The pen has moved all the
    // same, which keeps the gap between words.
    EXPECT_FALSE(atlas->PlaceGlyph(0, U' ', 48, spacePen, 0, q)) << "a space draws nothing";
    EXPECT_GT(spacePen, 0) << "but moves the pen";
}

TEST_F(FontAtlasTest, KeepsAWhiteTexelForSolidQuads) {
    float u = 0, v = 0;
    ASSERT_TRUE(atlas->WhiteTexel(u, v));
    // Texture coordinates run from 0 to 1, so scaling by the size and cutting off the fraction
    // gives the texel. In an atlas 1024 wide, u = 2.5/1024 lands in column 2.
    const int x = static_cast<int>(u * static_cast<float>(atlas->width()));
    const int y = static_cast<int>(v * static_cast<float>(atlas->height()));
    EXPECT_EQ(
        atlas->alpha()[static_cast<size_t>(y) * static_cast<size_t>(atlas->width()) + static_cast<size_t>(x)],
        255);
}

TEST(FontAtlasErrorTest, AMissingOrBrokenFileIsRefusedWithItsName) {
    FontAtlas a;
    std::string error;
    EXPECT_FALSE(a.Build({"/nonexistent/font.ttf"}, 32, 512, error));
    EXPECT_THAT(error, ::testing::HasSubstr("/nonexistent/font.ttf"));
    EXPECT_FALSE(a.loaded());
    EXPECT_EQ(a.Advance(0, U'A', 20), 0) << "an unbuilt atlas measures nothing rather than reading garbage";
    // On Linux this is normally a short text file, so it is refused for its contents rather than
    // for being absent. The same atlas object is used again after the first failure.
    EXPECT_FALSE(a.Build({"/etc/hostname"}, 32, 512, error));
    EXPECT_THAT(error, ::testing::HasSubstr("not a TrueType font"));
}

}  // namespace
