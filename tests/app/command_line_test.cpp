// The command line: every flag's value checked, every mistake named.
#include <gtest/gtest.h>

#include "app/command_line.h"

using ridgefire::ParseCommandLine;

// The result tests false when parsing fails and the reason then lands in `error`, so each
// ASSERT_TRUE both stops the test before the result is dereferenced and prints that reason.
TEST(CommandLineTest, GoodFlagsAreRead) {
    std::string error;
    auto cl =
        ParseCommandLine({"--headless", "--scene", "Main_Menu", "--frames", "120", "--fixed-dt", "0.05",
                          "--data-dir", "/tmp/x", "--seed", "42", "--log-level", "error", "--prefs-dump"},
                         error);
    ASSERT_TRUE(cl) << error;
    EXPECT_TRUE(cl->headless);
    EXPECT_EQ(cl->scene, "Main_Menu");
    EXPECT_EQ(cl->frames, 120);
    EXPECT_FLOAT_EQ(cl->fixedDt, 0.05f);
    EXPECT_EQ(cl->dataDir, "/tmp/x");
    EXPECT_EQ(cl->seed, 42u);
    EXPECT_EQ(cl->logLevel, "error");
    EXPECT_TRUE(cl->prefsDump);
    auto window = ParseCommandLine({"--window-size", "2560x1080"}, error);
    ASSERT_TRUE(window) << error;
    EXPECT_EQ(window->windowWidth, 2560);
    EXPECT_EQ(window->windowHeight, 1080);
    // An empty argument list is valid. The limits not asked for test false instead of holding a
    // made-up number, which lets the caller tell "not given" from a value.
    auto plain = ParseCommandLine({}, error);
    ASSERT_TRUE(plain);
    EXPECT_EQ(plain->scene, "MainMenu");
    EXPECT_FALSE(plain->frames);
    EXPECT_FALSE(plain->monkey);
    EXPECT_FALSE(plain->windowWidth);
    auto monkey = ParseCommandLine({"--headless", "--monkey", "1000000", "--seed", "3"}, error);
    ASSERT_TRUE(monkey) << error;
    EXPECT_EQ(monkey->monkey, 1000000);
}

TEST(CommandLineTest, MistakesNameTheFlag) {
    struct Case {
        std::vector<std::string> args;
        const char* mentions;
    };
    // Several rows pin the whole value being checked: '12x' starts with a good number, so reading
    // only the leading digits would accept 12. A 'nan' compares false with both bounds, so a plain
    // "below the least or above the most" test would let it through.
    const Case cases[] = {
        {{"--frobnicate"}, "--frobnicate"},
        {{"--frames"}, "--frames needs a value"},
        {{"--frames", "ten"}, "'ten'"},
        {{"--frames", "-3"}, "'-3'"},
        {{"--frames", "12x"}, "'12x'"},
        {{"--fixed-dt", "0"}, "--fixed-dt"},
        {{"--fixed-dt", "nan"}, "--fixed-dt"},
        {{"--seed", "abc"}, "--seed"},
        {{"--log-level", "loud"}, "'loud'"},
        {{"--scene", ""}, "--scene"},
        {{"--monkey"}, "--monkey needs a value"},
        {{"--monkey", "0"}, "'0'"},
        {{"--monkey", "lots"}, "'lots'"},
        {{"--monkey", "10", "--script", "walk.script"}, "--script"},
        {{"--autoplay", "--monkey", "10"}, "--autoplay"},
        {{"--monkey", "10", "--frames", "5"}, "--frames"},
        // A step so small that the first screen never ends, or so large that physics skips.
        {{"--fixed-dt", "1e-30"}, "from 0.0001 to 1, not '1e-30'"},
        {{"--fixed-dt", "0.00009"}, "from 0.0001 to 1"},
        {{"--fixed-dt", "1.5"}, "from 0.0001 to 1"},
        // A window too small for the HUD, no height, a sign or a unit.
        {{"--window-size", "200x100"}, "'200x100'"},
        {{"--window-size", "1024"}, "WIDTHxHEIGHT"},
        {{"--window-size", "1024x-768"}, "'1024x-768'"},
        {{"--window-size", "1024x768px"}, "'1024x768px'"},
        {{"--window-size", "99999x768"}, "'99999x768'"},
    };
    for (const Case& c : cases) {
        // A fresh string for each row, so that a message left by an earlier row cannot satisfy
        // this one.
        std::string error;
        EXPECT_FALSE(ParseCommandLine(c.args, error)) << c.args[0];
        EXPECT_NE(error.find(c.mentions), std::string::npos) << error;
    }
}

// Both ends of the range belong to it, while 0.00009 and 1.5 in the test above fall outside. As a
// float 0.0001 is slightly less than the double 0.0001, so comparing one with the other would
// refuse the lower bound.
TEST(CommandLineTest, TheFixedStepBoundsAreAccepted) {
    for (const char* dt : {"0.0001", "1"}) {
        std::string error;
        EXPECT_TRUE(ParseCommandLine({"--fixed-dt", dt}, error)) << dt << ": " << error;
    }
}

TEST(CommandLineTest, ControlCharactersInAMistakeAreShownEscaped) {
    struct Case {
        std::vector<std::string> args;
        const char* shown;
    };
    // The left side holds the raw bytes, the right side the visible text: the one ESC byte must
    // come out as a backslash and an 'e', and the three bytes EF BB BF as the single code point
    // U+FEFF.
    const Case cases[] = {
        {{"--frames", "\x1b[2J\x1b[31m9"}, "'\\e[2J\\e[31m9'"},
        {{"--\x1b]0;owned\x07"}, "'--\\e]0;owned\\x07'"},
        {{"--log-level", "loud\r\n"}, "'loud\\r\\n'"},
        {{"--until", "\xEF\xBB\xBFlevels=2"}, "'\\u{FEFF}levels=2'"},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(ParseCommandLine(c.args, error));
        EXPECT_NE(error.find(c.shown), std::string::npos) << error;
        // Without the cast, a platform with signed char would see UTF-8 bytes from 0x80 up as
        // negative and count them as control characters.
        for (char ch : error) EXPECT_FALSE(static_cast<unsigned char>(ch) < 0x20 || ch == 0x7f) << error;
    }
}
