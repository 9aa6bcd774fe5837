// Frame statistics of --stats: nearest-rank percentiles (short and long frames)
// and draw counts.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <random>

#include "engine/desktop/frame_stats.h"

using namespace engine;

namespace {

TEST(FrameStatsTest, PercentilesOfAKnownSpread) {
    // A hundred frames, `step` apart from `first`, in a shuffled order: short ones,
    // ones across the 65.5 ms edge of the flat table, and long ones only.
    const struct {
        double first, step;  // milliseconds
    } kSpreads[] = {{1, 1}, {0.01, 0.01}, {20, 1}, {500, 10}};
    for (const auto& c : kSpreads) {
        SCOPED_TRACE(c.first);
        std::vector<int> rank(100);
        for (int i = 0; i < 100; ++i) rank[static_cast<size_t>(i)] = i;
        std::shuffle(rank.begin(), rank.end(), std::mt19937(3));
        FrameStats stats;
        for (int r : rank) stats.Record((c.first + c.step * r) / 1000.0, 10, 1000);
        const FrameTimeSummary s = stats.Summary();
        auto at = [&](int r) { return c.first + c.step * (r - 1); };  // the r-th smallest
        EXPECT_EQ(s.frames, 100);
        EXPECT_NEAR(s.p50, at(50), 1e-3);
        EXPECT_NEAR(s.p95, at(95), 1e-3);
        EXPECT_NEAR(s.p99, at(99), 1e-3);
        EXPECT_NEAR(s.max, at(100), 1e-3);
        EXPECT_NEAR(s.mean, (at(1) + at(100)) / 2, 1e-3);
        EXPECT_DOUBLE_EQ(s.drawCallsPerFrame, 10);
        EXPECT_DOUBLE_EQ(s.trianglesPerFrame, 1000);
    }
}

TEST(FrameStatsTest, OneSlowFrameShowsInTheTopPercentilesOnly) {
    FrameStats stats;
    for (int i = 0; i < 199; ++i) stats.Record(0.016, 1, 1);
    stats.Record(0.250, 1, 1);
    const FrameTimeSummary s = stats.Summary();
    EXPECT_NEAR(s.p99, 16, 1e-3);
    EXPECT_NEAR(s.max, 250, 1e-3);
}

TEST(FrameStatsTest, NoFramesGiveZerosAndClearStartsOver) {
    FrameStats stats;
    EXPECT_EQ(stats.Summary().frames, 0);
    EXPECT_EQ(stats.Summary().p99, 0);
    stats.Record(0.02, 5, 7);
    stats.Clear();
    EXPECT_EQ(stats.frames(), 0);
    EXPECT_EQ(stats.Summary().drawCallsPerFrame, 0);
}

TEST(FrameStatsTest, TextNamesEveryFigure) {
    FrameStats stats;
    stats.Record(0.010, 12, 3400);
    stats.Record(0.030, 12, 3400);
    const std::string text = stats.Text();
    for (const char* part : {"frames 2", "p50 10.00 ms", "p95 30.00 ms", "p99 30.00 ms", "max 30.00 ms",
                             "12 draw calls", "3400 triangles"})
        EXPECT_THAT(text, ::testing::HasSubstr(part));
}

}  // namespace
