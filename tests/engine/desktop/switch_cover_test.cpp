// The black a scene switch waits behind: when it lets the switch go, how it
// fades, and that no frame time (a slow one, the switch's own) skips the black.
#include <gtest/gtest.h>

#include "engine/desktop/switch_cover.h"

using namespace engine;

namespace {

// The runtime's part, frame by frame: move the fade, draw (still when opaque),
// ask at the end of the engine frame, present.
struct Window {
    SwitchCover cover;
    bool shownStill = false;
    bool stillPicture = false;  // a splash or loading screen of the game's own

    /// Draws and shows one frame of `seconds`; true when a due switch was let go at its end.
    bool Frame(float seconds, bool switchDue) {
        cover.Advance(seconds);
        const bool drawnStill = stillPicture || cover.opaque();
        const bool allowed = switchDue && cover.AllowSwitch(shownStill);
        if (allowed) cover.Switched();
        shownStill = drawnStill;
        return allowed;
    }
};

TEST(SwitchCoverTest, ASwitchFromAMovingPictureWaitsUntilTheOpaqueCoverHasBeenShown) {
    for (const float frame : {1.0f / 300, 1.0f / 60, 0.5f}) {
        SCOPED_TRACE(testing::Message() << "frames of " << frame << " s");
        Window w;
        float lastAlpha = 0;
        bool sawPartCover = false, allowed = false;
        for (int i = 0; i < 1000 && !allowed; ++i) {
            const bool shownBefore = w.shownStill;
            allowed = w.Frame(frame, true);
            if (allowed) {
                EXPECT_TRUE(shownBefore) << "let go while a moving picture was on screen";
                EXPECT_GT(i, 0) << "the first ask must wait";
            } else {
                EXPECT_GE(w.cover.alpha(), lastAlpha) << "closing never opens";
                sawPartCover |= w.cover.alpha() > 0 && w.cover.alpha() < 1;
            }
            lastAlpha = w.cover.alpha();
        }
        ASSERT_TRUE(allowed);
        EXPECT_TRUE(sawPartCover) << "the black fades in rather than cutting to it";
    }
}

TEST(SwitchCoverTest, BehindAStillPictureTheSwitchGoesAtOnceAndTheCoverStaysAway) {
    Window w;
    w.stillPicture = true;
    w.Frame(1.0f / 60, false);  // the splash is on screen
    EXPECT_TRUE(w.Frame(1.0f / 60, true));
    w.Frame(1.0f / 60, false);
    EXPECT_EQ(w.cover.alpha(), 0.0f);
    EXPECT_TRUE(w.cover.clear());
}

TEST(SwitchCoverTest, TheNewSceneFirstFrameIsBlackAndThenItShowsThroughEvenAfterASlowFrame) {
    for (const float frame : {1.0f / 60, 2.0f}) {
        SCOPED_TRACE(testing::Message() << "frames of " << frame << " s");
        Window w;
        bool allowed = false;
        for (int i = 0; i < 1000 && !allowed; ++i) allowed = w.Frame(1.0f / 60, true);
        ASSERT_TRUE(allowed);
        w.Frame(frame, false);
        EXPECT_TRUE(w.cover.opaque()) << "the new scene's first frame (its starts and uploads) is black";
        w.Frame(frame, false);
        EXPECT_LT(w.cover.alpha(), 1.0f) << "then the cover opens";
        EXPECT_GT(w.cover.alpha(), 0.0f) << "over several frames, however long one took";
        for (int i = 0; i < 1000 && !w.cover.clear(); ++i) w.Frame(frame, false);
        EXPECT_TRUE(w.cover.clear());
        EXPECT_EQ(w.cover.alpha(), 0.0f);
    }
}

TEST(SwitchCoverTest, ASwitchAskedWhileOpeningClosesAgainFromWhereTheFadeWas) {
    Window w;
    bool allowed = false;
    for (int i = 0; i < 1000 && !allowed; ++i) allowed = w.Frame(1.0f / 60, true);
    ASSERT_TRUE(allowed);
    for (int i = 0; i < 5; ++i) w.Frame(1.0f / 60, false);
    const float halfOpen = w.cover.alpha();
    ASSERT_GT(halfOpen, 0.0f);
    ASSERT_LT(halfOpen, 1.0f);
    EXPECT_FALSE(w.Frame(1.0f / 60, true)) << "part of the new scene shows: the switch waits";
    w.Frame(1.0f / 60, true);
    EXPECT_GT(w.cover.alpha(), halfOpen);
    EXPECT_LT(w.cover.alpha(), 1.0f) << "no jump to black";
}

}  // namespace
