// The seeded generator: reproducible, and inside the bounds the game relies on.
#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "engine/core/random.h"
#include "engine/core/random_stream.h"

using engine::Random;

// Checks the seeded generator by what it returns: each test sets a seed, through Random::InitState
// or a RandomStream's constructor, then draws numbers and compares them. Random is one shared
// sequence, so every test seeds it before drawing; otherwise its numbers would depend on the draws
// made before it.
TEST(RandomTest, SameSeedSameNumbers) {
    Random::InitState(7);
    std::vector<int> a;
    for (int i = 0; i < 50; ++i) a.push_back(Random::Range(0, 1000));
    Random::InitState(7);
    for (int i = 0; i < 50; ++i) EXPECT_EQ(Random::Range(0, 1000), a[i]);
    // Two unrelated sequences still agree by chance about once in 1000 draws, or 0.05 times in 50,
    // so the limit of 5 leaves wide room.
    Random::InitState(8);
    int same = 0;
    for (int i = 0; i < 50; ++i) same += Random::Range(0, 1000) == a[i];
    EXPECT_LT(same, 5);
}

TEST(RandomTest, IntRangeExcludesTheUpperBoundAndCoversTheRest) {
    Random::InitState(1);
    std::set<int> seen;
    for (int i = 0; i < 2000; ++i) {
        int v = Random::Range(-2, 3);
        ASSERT_GE(v, -2);
        ASSERT_LT(v, 3);
        seen.insert(v);
    }
    // The five values are -2, -1, 0, 1 and 2. An empty or reversed range gives back its first
    // argument instead of failing.
    EXPECT_EQ(seen.size(), 5u);
    EXPECT_EQ(Random::Range(4, 4), 4);
    EXPECT_EQ(Random::Range(5, 2), 5);
}

TEST(RandomTest, FloatRangeStaysInsideBothEnds) {
    Random::InitState(3);
    // Starts the pair inside out so that the first draw replaces both.
    float lo = 1, hi = 0;
    for (int i = 0; i < 5000; ++i) {
        float v = Random::Range(0.25f, 0.75f);
        ASSERT_GE(v, 0.25f);
        ASSERT_LE(v, 0.75f);
        lo = std::min(lo, v);
        hi = std::max(hi, v);
    }
    EXPECT_LT(lo, 0.26f);
    EXPECT_GT(hi, 0.74f);
    for (int i = 0; i < 1000; ++i) EXPECT_LE(glm::length(Random::insideUnitSphere()), 1.0f);
}

// A stream of its own: the game's numbers from the same seed, and drawing from it
// leaves the game's shared sequence where it was.
TEST(RandomTest, AStreamOfItsOwnMatchesTheSharedOneAndLeavesItAlone) {
    for (uint64_t seed : {0ull, 1ull, 7ull, 1799999999ull}) {
        SCOPED_TRACE(seed);
        Random::InitState(seed);
        std::vector<int> shared;
        for (int i = 0; i < 20; ++i) shared.push_back(Random::Range(0, 1000));

        engine::RandomStream own(seed);
        // Rewinds the shared sequence; if the stream drew from it too, the interleaved draws would
        // skip numbers and differ.
        Random::InitState(seed);
        std::vector<int> interleaved, fromOwn;
        for (int i = 0; i < 20; ++i) {
            fromOwn.push_back(own.Range(0, 1000));
            interleaved.push_back(Random::Range(0, 1000));
        }
        EXPECT_EQ(fromOwn, shared) << "the same numbers from the same seed";
        EXPECT_EQ(interleaved, shared) << "the shared sequence did not move";
    }
    engine::RandomStream a(1), b(2);
    int same = 0;
    for (int i = 0; i < 50; ++i) same += a.Range(0, 1000) == b.Range(0, 1000);
    EXPECT_LT(same, 5) << "another seed, other numbers";
}
