// The frame-rate cap's schedule (what it waits for, not how long sleeping takes).
#include <gtest/gtest.h>

#include "engine/desktop/frame_pacer.h"

using namespace engine;
using Clock = FramePacer::Clock;

namespace {

TEST(FramePacerTest, TheNextSlotIsOneFrameOfTheCapAway) {
    struct Case {
        int cap;
        double seconds;  // between slots; 0 for no cap
    };
    for (const Case& c : {Case{60, 1.0 / 60}, Case{30, 1.0 / 30}, Case{0, 0}, Case{-5, 0}}) {
        FramePacer pacer;
        pacer.SetCap(c.cap);
        const Clock::time_point t0 = Clock::now();
        pacer.Restart(t0);
        if (c.seconds == 0) {
            EXPECT_EQ(pacer.cap(), 0);
            EXPECT_EQ(pacer.nextSlot(), Clock::time_point{}) << "uncapped frames never wait";
        } else {
            EXPECT_EQ(pacer.cap(), c.cap);
            EXPECT_NEAR(std::chrono::duration<double>(pacer.nextSlot() - t0).count(), c.seconds, 1e-6);
        }
    }
}

TEST(FramePacerTest, ALateFrameDoesNotMakeTheNextOnesHurry) {
    FramePacer pacer;
    pacer.SetCap(30);
    // The schedule says a frame was due a second ago; the next slot is one frame after now, not a backlog.
    pacer.Restart(Clock::now() - std::chrono::seconds(1));
    const Clock::time_point before = Clock::now();
    pacer.Wait();
    EXPECT_GT(pacer.nextSlot(), before);
}

}  // namespace
