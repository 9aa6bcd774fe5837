// The surface pictures made in code: repeatable, seamless when tiled, and
// kept in the image store under their names.
#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "engine/desktop/procedural_textures.h"

using namespace engine;

namespace {

// Checks the pictures made in code for each surface: that they come out the same every time, tile
// without a seam, can be told apart by colour and are stored once. This list feeds both the
// parameterised test and the comparison between surfaces, so a surface left out of it is tested by
// neither. LineDifference supplies the measure of a seam.
constexpr SurfaceTexture kAll[] = {SurfaceTexture::Ground, SurfaceTexture::Walls, SurfaceTexture::Metal,
                                   SurfaceTexture::Sand,   SurfaceTexture::Snow,  SurfaceTexture::MarsRock};

// Mean colour difference between two columns (or rows) of a picture, 0..255.
double LineDifference(const Texture2D& t, int a, int b, bool columns) {
    double sum = 0;
    for (int i = 0; i < t.width; ++i) {
        // For columns, a and b are x positions and i runs down the picture; for rows the roles
        // swap. Both directions run to the width, so the picture must be square.
        const int xa = columns ? a : i, ya = columns ? i : a, xb = columns ? b : i, yb = columns ? i : b;
        for (int ch = 0; ch < 3; ++ch)
            sum += std::abs(static_cast<int>(t.pixels[(static_cast<size_t>(ya) * t.width + xa) * 4 + ch]) -
                            static_cast<int>(t.pixels[(static_cast<size_t>(yb) * t.width + xb) * 4 + ch]));
    }
    // Three colour channels per pixel are averaged and alpha is left out. If every channel differs
    // by 6, the result is 6.
    return sum / (t.width * 3.0);
}

class ProceduralTextureTest : public ::testing::TestWithParam<SurfaceTexture> {};

TEST_P(ProceduralTextureTest, IsARepeatingPictureThatTilesWithoutASeam) {
    const Texture2D t = ProceduralTextures::Make(GetParam());
    ASSERT_EQ(t.width, ProceduralTextures::kSize);
    ASSERT_EQ(t.pixels.size(), static_cast<size_t>(t.width * t.height * 4));
    EXPECT_TRUE(t.repeat);
    EXPECT_EQ(t.name, ProceduralTextures::Name(GetParam()));
    EXPECT_EQ(ProceduralTextures::Make(GetParam()).pixels, t.pixels) << "the same picture every time";
    // Across the wrap (last column to first) the picture changes no more than
    // between neighbouring columns inside it.
    const int last = t.width - 1;
    double inside = 0;
    for (int x = 0; x < last; ++x) inside += LineDifference(t, x, x + 1, true);
    // There is one neighbouring pair fewer than there are columns, so the sum is divided by the
    // last index.
    inside /= last;
    // The limit follows the picture's own roughness: an inside mean of 2 allows 10 at the wrap.
    // The added 4 leaves some room when the picture is almost flat.
    EXPECT_LE(LineDifference(t, last, 0, true), inside * 3 + 4);
    EXPECT_LE(LineDifference(t, last, 0, false), inside * 3 + 4);
}

INSTANTIATE_TEST_SUITE_P(Surfaces, ProceduralTextureTest, ::testing::ValuesIn(kAll), [](const auto& info) {
    // Drops the eight characters of "Texture/", as GoogleTest names may not contain a slash:
    // "Texture/Snow" becomes "Snow".
    return std::string(ProceduralTextures::Name(info.param).substr(8));
});

TEST(ProceduralTexturesTest, EverySurfaceLooksDifferentAndIsStoredOnce) {
    std::set<std::vector<int>> meanColours;
    for (SurfaceTexture s : kAll) {
        const Texture2D t = ProceduralTextures::Make(s);
        long r = 0, g = 0, b = 0;
        for (size_t i = 0; i < t.pixels.size(); i += 4) {
            r += t.pixels[i];
            g += t.pixels[i + 1];
            b += t.pixels[i + 2];
        }
        const long n = static_cast<long>(t.pixels.size() / 4);
        // Dividing by 8 puts mean colours into steps, so tiny differences mostly do not count: 100
        // and 103 both give 12, while 104 gives 13. Two surfaces with the same three steps would
        // merge in the set and fail the count below.
        meanColours.insert(
            {static_cast<int>(r / n / 8), static_cast<int>(g / n / 8), static_cast<int>(b / n / 8)});
    }
    EXPECT_EQ(meanColours.size(), std::size(kAll));

    ProceduralTextures::AddAll();
    const TextureHandle snow = ImageStore::Find("Texture/Snow");
    ASSERT_TRUE(snow.valid());
    // The version is noted before the second AddAll, which must leave both the handle and the
    // version as they were.
    const uint32_t version = ImageStore::Get(snow)->version;
    ProceduralTextures::AddAll();
    EXPECT_EQ(ProceduralTextures::Get(SurfaceTexture::Snow), snow);
    EXPECT_EQ(ImageStore::Get(snow)->version, version) << "stored once: no re-upload of an unchanged picture";
}

}  // namespace
