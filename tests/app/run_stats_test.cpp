// What --stats prints about memory: binary units, named as such.
#include <gtest/gtest.h>

#include <string>

#include "app/run_stats.h"

TEST(RunStatsTest, MemoryFiguresAreInMebibytesAndSaySo) {
    ridgefire::RunStats stats;
    bool found = false;
    // Every line with a memory figure, the per-scene ones included.
    for (const std::string& line : stats.Lines(true)) {
        if (line.rfind("stats: resident ", 0) != 0) continue;
        found = true;
        EXPECT_NE(line.find(" MiB at the end, peak "), std::string::npos) << line;
        EXPECT_EQ(line.find(" MB"), std::string::npos) << line;
    }
    EXPECT_TRUE(found);
}
