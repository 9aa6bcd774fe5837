// The no-display decision: when the desktop run may open its window, and the
// one line it prints otherwise.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/desktop/display_check.h"

using namespace engine;
using ::testing::HasSubstr;

namespace {

// Checks the decision to open a window in its two stages: first from the environment alone, then
// from the driver SDL ended up with. Each case gives the inputs and the expected answer of both
// stages, and one parameterised test runs them all. A refusal at either stage must leave a
// message.
struct DisplayCase {
    const char* name;
    DisplayEnvironment env;
    bool allowInvisible;
    const char* sdlDriver;  // what SDL picked
    bool canOpen;
    bool accepted;
};

class DisplayCheckTest : public ::testing::TestWithParam<DisplayCase> {};

TEST_P(DisplayCheckTest, DecidesAndExplains) {
    const DisplayCase& c = GetParam();
    std::string error;
    EXPECT_EQ(DisplayCheck::CanOpen(c.env, c.allowInvisible, error), c.canOpen);
    // The message doubles as the sign of refusal: it stays empty exactly when opening is allowed.
    EXPECT_EQ(error.empty(), c.canOpen);
    // Without leave to open a window, there is no driver to judge.
    if (!c.canOpen) return;
    EXPECT_EQ(DisplayCheck::AcceptDriver(c.sdlDriver, c.env, c.allowInvisible, error), c.accepted);
    if (c.accepted) return;
    // One line: what is missing and how to play without a window.
    EXPECT_THAT(error, HasSubstr("--headless"));
    EXPECT_THAT(error, HasSubstr("xvfb-run"));
    EXPECT_EQ(error.find('\n'), std::string::npos);
}

// The first stage can't tell whether a display answers: ':99' passes it, and the refusal comes
// only when SDL has fallen back to "offscreen". That same driver is accepted when invisible runs
// are allowed or it was asked for by name.
INSTANTIATE_TEST_SUITE_P(
    Cases, DisplayCheckTest,
    ::testing::Values(
        DisplayCase{"X11", {":0", "", ""}, false, "x11", true, true},
        DisplayCase{"Wayland", {"", "wayland-0", ""}, false, "wayland", true, true},
        DisplayCase{"NothingToOpen", {"", "", ""}, false, "", false, false},
        DisplayCase{"TestsMayRunInvisible", {"", "", ""}, true, "offscreen", true, true},
        DisplayCase{"OffscreenAskedForByName", {"", "", "offscreen"}, false, "offscreen", true, true},
        DisplayCase{"UnreachableDisplayFellBack", {":99", "", ""}, false, "offscreen", true, false},
        DisplayCase{"DummyDriverShowsNothing", {":0", "", ""}, false, "dummy", true, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(DisplayCheckMessageTest, SaysWhatIsMissing) {
    EXPECT_THAT(DisplayCheck::NoDisplayMessage({"", "", ""}),
                HasSubstr("neither DISPLAY nor WAYLAND_DISPLAY is set"));
    // Given the driver too, the message names both the display that was tried and what SDL chose
    // in its place.
    const std::string fellBack = DisplayCheck::NoDisplayMessage({":99", "", ""}, "offscreen");
    EXPECT_THAT(fellBack, HasSubstr("':99'"));
    EXPECT_THAT(fellBack, HasSubstr("'offscreen'"));
}

}  // namespace
