// Shelf packing of widget pictures into atlas pages.
#include <gtest/gtest.h>

#include <random>

#include "engine/desktop/atlas_packer.h"

using namespace engine;

namespace {

// Fills atlas pages with rectangles and checks where they land and when they are refused. Two
// pieces clash unless they are at least the gap apart on one axis: with a gap of 2, a piece at x 1
// and 10 wide lets its neighbour start at 13. One test packs many random sizes, the other exact
// fits on a small page.
bool Overlap(const AtlasRect& a, const AtlasRect& b, int gap) {
    return a.x < b.x + b.width + gap && b.x < a.x + a.width + gap && a.y < b.y + b.height + gap &&
           b.y < a.y + a.height + gap;
}

TEST(AtlasPackerTest, PiecesStayInsideThePageAndApartByTheirPadding) {
    AtlasPacker packer(512, 512, 1);
    // The fixed seed repeats the same sizes on every run.
    std::mt19937 rng(11);
    std::uniform_int_distribution<int> size(4, 80);
    std::vector<AtlasRect> placed;
    for (int i = 0; i < 400; ++i) {
        AtlasRect r;
        const int w = size(rng), h = size(rng);
        // A refusal doesn't end the loop, as a later, smaller piece may still fit.
        if (!packer.Insert(w, h, r)) continue;
        EXPECT_EQ(r.width, w);
        EXPECT_EQ(r.height, h);
        EXPECT_GE(r.x, 1);
        EXPECT_GE(r.y, 1);
        EXPECT_LE(r.x + r.width, 511);
        EXPECT_LE(r.y + r.height, 511);
        placed.push_back(r);
    }
    ASSERT_GT(placed.size(), 40u);
    // Two pixels between neighbours: each keeps one pixel of its own border.
    for (size_t i = 0; i < placed.size(); ++i)
        for (size_t j = i + 1; j < placed.size(); ++j)
            EXPECT_FALSE(Overlap(placed[i], placed[j], 2)) << i << " and " << j;
    EXPECT_GT(packer.occupancy(), 0.5f);
}

TEST(AtlasPackerTest, RefusesWhatCannotFit) {
    AtlasPacker packer(64, 64, 1);
    AtlasRect r;
    EXPECT_FALSE(packer.Insert(0, 10, r));
    EXPECT_FALSE(packer.Insert(63, 10, r)) << "with its padding it is wider than the page";
    EXPECT_TRUE(packer.Insert(62, 30, r));
    // Each piece takes 30 + 2 rows with its padding, so two fill all 64.
    EXPECT_TRUE(packer.Insert(62, 30, r));
    EXPECT_FALSE(packer.Insert(10, 10, r)) << "the page is full";
    packer.Reset();
    EXPECT_TRUE(packer.Insert(10, 10, r));
    EXPECT_EQ(r.x, 1);
    EXPECT_EQ(r.y, 1);
}

}  // namespace
