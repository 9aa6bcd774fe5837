// Reading play scripts: every verb with its arguments, comments, quoted names,
// and mistakes reported with their line.
#include <gtest/gtest.h>

#include "engine/script/script.h"

using namespace engine;

// Feeds small script texts to ParseScript and checks either the list of commands it hands back or
// the single mistake it reports through ScriptParseError. Nothing is run here: the parser alone
// must settle verbs, names, numbers, ranges and pref types, so that a bad script is refused before
// its first command. Commands are checked by index and share fields such as name, number and text,
// whose meaning depends on the verb. Accepted values sit right at the limits in one test, and
// values past them are refused in the tables of mistakes.
TEST(ScriptParse, EveryVerbWithItsArguments) {
    const char* text =
        "# a walk through the shop\n"
        "tap Play            # comment after a command\n"
        "hold FirePressed\n"
        "release FirePressed\n"
        "toggle Sound off\n"
        "slide ZoomSlider 0.75\n"
        "key Escape\n"
        "\n"
        "wait 1.5\n"
        "frames 10\n"
        "expect-scene GunSelection\n"
        "expect-active \"Main Camera\"\n"
        "expect-inactive splash\n"
        "expect-text priceText 1500 coins # not a comment\n"
        "expect-pref totalCoins 500\n"
        "expect-pref Mode \"Snow\"\n"
        "expect-no-pref Sniper4\n"
        "expect-timescale 0\n"
        "expect-log Video completed\n"
        "set-pref Mode \"Level\"\n"
        "set-date 24 12\n"
        "key W down\n"
        "key W up\n"
        "play-until level-complete 300\n"
        "look 12.5 -3 20\n"
        "expect-count HealthPickup 2\n"
        "play-until waves=3 200\n";
    ScriptParseError error;
    auto cmds = ParseScript(text, error);
    // ASSERT rather than EXPECT, because the lines below dereference the result and index into it.
    ASSERT_TRUE(cmds) << error.line << ": " << error.message;
    ASSERT_EQ(cmds->size(), 25u);
    const auto& c = *cmds;
    EXPECT_EQ(c[0].verb, ScriptVerb::Tap);
    EXPECT_EQ(c[0].name, "Play");
    EXPECT_EQ(c[0].line, 2);
    EXPECT_FALSE(c[3].on);
    EXPECT_EQ(c[3].name, "Sound");
    EXPECT_DOUBLE_EQ(c[4].number, 0.75);
    EXPECT_EQ(c[5].name, "Escape");
    EXPECT_DOUBLE_EQ(c[6].number, 1.5);
    EXPECT_EQ(c[6].line, 9);
    EXPECT_EQ(c[9].name, "Main Camera");
    EXPECT_EQ(c[11].name, "priceText");
    // The value of expect-text runs to the end of the line, so a # inside it is kept, while the #
    // after "tap Play" starts a comment.
    EXPECT_EQ(c[11].text, "1500 coins # not a comment");
    EXPECT_EQ(c[12].text, "500");
    // The raw text keeps its quotes, which is what tells the string "Snow" from a bare whole
    // number such as 500.
    EXPECT_EQ(c[13].text, "\"Snow\"");
    EXPECT_DOUBLE_EQ(c[15].number, 0);
    EXPECT_EQ(c[16].text, "Video completed");
    EXPECT_EQ(c[18].day, 24);
    EXPECT_EQ(c[18].month, 12);
    EXPECT_EQ(c[18].year, 0) << "no year: the run's own";
    EXPECT_EQ(c[5].press, 0);  // a plain key line presses and releases
    // Three states share one field: 1 holds the key down, -1 lets it go, and 0 is the full press
    // above.
    EXPECT_EQ(c[19].press, 1);
    EXPECT_EQ(c[20].press, -1);
    EXPECT_EQ(c[21].verb, ScriptVerb::PlayUntil);
    EXPECT_EQ(c[21].name, "level-complete");
    // The number is the time limit in seconds here, a count of frames for look and a count of
    // objects for expect-count.
    EXPECT_DOUBLE_EQ(c[21].number, 300);
    EXPECT_EQ(c[22].verb, ScriptVerb::Look);
    EXPECT_DOUBLE_EQ(c[22].lookX, 12.5);
    EXPECT_DOUBLE_EQ(c[22].lookY, -3);
    EXPECT_DOUBLE_EQ(c[22].number, 20);
    EXPECT_EQ(c[23].verb, ScriptVerb::ExpectCount);
    EXPECT_EQ(c[23].name, "HealthPickup");
    EXPECT_DOUBLE_EQ(c[23].number, 2);
    // The goal stays one word, with its count still inside it.
    EXPECT_EQ(c[24].name, "waves=3");
}

// Every case must fail, on the right line and with words that help. Only a part of each message is
// compared, so the rest of its wording can change without touching the table.
TEST(ScriptParse, MistakesNameTheLine) {
    struct Case {
        const char* text;
        int line;
        const char* mentions;
    };
    // The limits on waiting agree with each other: 216000 frames at 60 a second are 3600 seconds.
    // A day is checked against its month even without a year, but 29 2 is refused only when a year
    // that lacks it is given. In the byte-order mark case the literal is split before "fly", since
    // the f would otherwise be read as one more hex digit of \xBF.
    const Case cases[] = {
        {"tap A\nfly B\n", 2, "unknown command 'fly'"},
        {"tap\n", 1, "tap needs a name"},
        {"toggle Sound maybe\n", 1, "on or off"},
        {"slide Zoom lots\n", 1, "'lots'"},
        {"wait -1\n", 1, "0 or more"},
        {"frames 2.5\n", 1, "whole number"},
        {"set-date 32 1\n", 1, "day"},
        {"set-date 3 13\n", 1, "month"},
        {"expect-pref totalCoins\n", 1, "needs a value"},
        {"tap \"Main Camera\n", 1, "closing quote"},
        {"tap A B\n", 1, "more on its line"},
        {"wait-active TabToContinue\n", 1, "seconds"},
        {"wait-active TabToContinue 0\n", 1, "above 0"},
        {"key W sideways\n", 1, "down or up"},
        {"play-until victory 60\n", 1, "level-complete, level-failed or waves=N"},
        {"play-until waves=0 60\n", 1, "waves=N"},
        {"play-until waves=2x 60\n", 1, "waves=N"},
        {"expect-count HealthPickup\n", 1, "a count"},
        {"expect-count HealthPickup 1.5\n", 1, "whole number"},
        {"expect-count HealthPickup -1\n", 1, "0 or more"},
        {"expect-count HealthPickup 1e9\n", 1, "at most"},
        {"play-until level-failed\n", 1, "seconds"},
        {"play-until level-failed 0\n", 1, "above 0"},
        // Values that would hold a run for ever, or do nothing, are refused when read.
        {"frames 9e18\n", 1, "at most 216000 frames"},
        {"frames 1e300\n", 1, "at most 216000 frames"},
        {"frames -1\n", 1, "0 or more"},
        {"wait 1e15\n", 1, "at most 3600 seconds"},
        {"wait 1e300\n", 1, "at most 3600 seconds"},
        {"wait-active X 1e300\n", 1, "at most 3600 seconds"},
        {"play-until level-complete 1e300\n", 1, "at most 3600 seconds"},
        {"wait inf\n", 1, "'inf'"},
        {"set-date 31 2\n", 1, "month 2 has no day 31"},
        {"set-date 30 2\n", 1, "month 2 has no day 30"},
        {"set-date 31 4\n", 1, "month 4 has no day 31"},
        {"set-date 29 2 2027\n", 1, "2027 has no 29 2"},
        {"set-date 1 1 1969\n", 1, "the year must be 1970 to 9999"},
        {"set-date 1 1 10000\n", 1, "the year must be 1970 to 9999"},
        {"set-date 1 1 twenty\n", 1, "the year must be"},
        {"set-date 1 1 2027 12\n", 1, "more on its line"},
        {"set-pref totalCoins 99999999999\n", 1,
         "outside the whole numbers a pref holds (-2147483648 to 2147483647)"},
        {"expect-pref totalCoins -99999999999\n", 1, "outside the whole numbers"},
        {"set-pref totalCoins 12coins\n", 1, "neither a whole number"},
        {"set-pref Mode \"Snow\n", 1, "no closing quote"},
        {"expect-pref Mode \"Snow\\\"\n", 1, "no closing quote"},
        {"set-pref Mode \"Snow\" x\n", 1, "more after its closing quote"},
        {"tap A\nkey Sparkle\n", 2, "unknown key 'Sparkle'"},
        {"screenshot\n", 1, "screenshot needs a file"},
        {"look 10\n", 1, "an upward move"},
        {"look 10 0 0\n", 1, "above 0"},
        {"look 10 0 2.5\n", 1, "whole number"},
        {"look 6000 0 1\n", 1, "between -5000 and 5000"},
        {"look 0 -1e300 1\n", 1, "between -5000 and 5000"},
        {"look 1 1 1e300\n", 1, "at most 216000 frames"},
        {"screenshot a.png b.png\n", 1, "more on its line"},
        // What cannot be seen is shown escaped.
        {"tap A\n\xEF\xBB\xBF"
         "fly\n",
         2, "unknown command '\\u{FEFF}fly'"},
        {"\x1b[31mtap A\n", 1, "unknown command '\\e[31mtap'"},
    };
    for (const Case& c : cases) {
        // A new error for each case, so a line or message left by the case before cannot make this
        // one pass.
        ScriptParseError error;
        EXPECT_FALSE(ParseScript(c.text, error)) << c.text;
        EXPECT_EQ(error.line, c.line) << c.text;
        EXPECT_NE(error.message.find(c.mentions), std::string::npos) << error.message;
    }
}

// The largest and smallest accepted values: both ends of a 32-bit pref, 216000 frames and 3600
// seconds. Tightening a limit by one breaks this test.
TEST(ScriptParse, ValuesAreReadWhenTheScriptIsRead) {
    const char* text =
        "\xEF\xBB\xBF"
        "tap Play\n"  // an editor's byte-order mark before the first command
        "set-pref totalCoins -2147483648\n"
        "set-pref Mode \"say \\\"hi\\\"\"\n"
        "expect-pref totalCoins 2147483647\n"
        "set-date 29 2\n"
        "frames 216000\n"
        "wait 3600\n"
        "screenshot \"shots/main menu.png\"\n";
    ScriptParseError error;
    auto cmds = ParseScript(text, error);
    ASSERT_TRUE(cmds) << error.line << ": " << error.message;
    ASSERT_EQ(cmds->size(), 8u);
    const auto& c = *cmds;
    EXPECT_EQ(c[0].name, "Play");
    // This flag says which field holds the value: prefInt when false, prefString when true.
    EXPECT_FALSE(c[1].prefIsString);
    EXPECT_EQ(c[1].prefInt, INT32_MIN);
    EXPECT_TRUE(c[2].prefIsString);
    // Unlike the raw text, this value has lost its outer quotes, and each \" within has become a
    // plain quote.
    EXPECT_EQ(c[2].prefString, "say \"hi\"");
    EXPECT_EQ(c[3].prefInt, INT32_MAX);
    // Accepted without a year, because whether the day exists depends on the year in force when
    // the line runs.
    EXPECT_EQ(c[4].day, 29);
    EXPECT_EQ(c[7].verb, ScriptVerb::Screenshot);
    // Quotes let a path hold a space and are not part of it.
    EXPECT_EQ(c[7].text, "shots/main menu.png");
}

// Turning the view and checking where a widget is and how it is turned (the markers' play script).
TEST(ScriptParse, LookAndTheWidgetChecksTakeTheirNumbers) {
    ScriptParseError error;
    auto cmds = ParseScript(
        "look -400 25.5\n"
        "expect-angle \"OffScreenDisplay - Scout > DirectionArrow\" -67.4 0.5\n"
        "expect-position Minimap_Marker 107.2 511.8 0.5\n",
        error);
    ASSERT_TRUE(cmds) << error.line << ": " << error.message;
    ASSERT_EQ(cmds->size(), 3u);
    const auto& c = *cmds;
    EXPECT_EQ(c[0].verb, ScriptVerb::Look);
    EXPECT_DOUBLE_EQ(c[0].lookX, -400);
    EXPECT_DOUBLE_EQ(c[0].lookY, 25.5);
    EXPECT_DOUBLE_EQ(c[0].number, 1) << "one frame when no count is given";
    EXPECT_EQ(c[1].verb, ScriptVerb::ExpectAngle);
    // Inside quotes, spaces and the > sign belong to the one name, so the angle is still read as
    // the first number after it.
    EXPECT_EQ(c[1].name, "OffScreenDisplay - Scout > DirectionArrow");
    EXPECT_DOUBLE_EQ(c[1].number, -67.4);
    EXPECT_DOUBLE_EQ(c[1].tolerance, 0.5);
    EXPECT_EQ(c[2].verb, ScriptVerb::ExpectPosition);
    EXPECT_DOUBLE_EQ(c[2].number, 107.2);
    // A position needs two numbers, x in number and y in number2; an angle uses number alone. Both
    // keep the allowed difference in tolerance.
    EXPECT_DOUBLE_EQ(c[2].number2, 511.8);
    EXPECT_DOUBLE_EQ(c[2].tolerance, 0.5);

    // No line field here, as each script is a single line. An angle's tolerance is bounded on both
    // sides: -1 is told "0 or more", and 200 gets the range -180 to 180.
    const struct {
        const char* text;
        const char* mentions;
    } mistakes[] = {
        {"look 10\n", "an upward move"},
        {"look 1e9 0\n", "between -5000 and 5000"},
        {"look 0 -6000\n", "between -5000 and 5000"},
        {"look 1 2 3 4\n", "more on its line"},
        {"expect-angle Arrow 400 1\n", "between -360 and 360"},
        {"expect-angle Arrow 90 -1\n", "0 or more"},
        {"expect-angle Arrow 90 200\n", "between -180 and 180"},
        {"expect-angle Arrow 90\n", "a tolerance"},
        {"expect-position Icon 1 2\n", "a tolerance"},
        {"expect-position Icon 1e6 2 1\n", "between -16384 and 16384"},
        {"expect-position Icon 1 2 -3\n", "0 or more"},
    };
    for (const auto& m : mistakes) {
        ScriptParseError e;
        EXPECT_FALSE(ParseScript(m.text, e)) << m.text;
        EXPECT_NE(e.message.find(m.mentions), std::string::npos) << m.text << " -> " << e.message;
    }
}
