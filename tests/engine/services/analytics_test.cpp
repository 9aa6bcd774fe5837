// Analytics events as lines of analytics.jsonl: the exact line, appending,
// JSON escaping of any text, and a file that cannot be written.
#include "engine/services/analytics.h"

#include <gtest/gtest.h>

#include <chrono>
#include <vector>

#include "engine/core/log.h"
#include "engine/services/clock.h"
#include "engine/services/json_text.h"
#include "tests/engine/services/scratch_folder.h"

namespace engine {
namespace {

using engine::testing::ScratchFolder;
using namespace std::chrono_literals;

// 2024-05-14 10:22:03.250 UTC.
const Clock::TimePoint kStamp =
    std::chrono::sys_days{std::chrono::year{2024} / 5 / 14} + 10h + 22min + 3s + 250ms;

// Pins the clock to kStamp and points Analytics at a scratch folder, so that whole lines of the
// file can be compared, time included. Analytics, Clock and Log are set through static calls and
// would carry over into other tests, so TearDown resets all three.
class AnalyticsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        Log::SetStderr(false);
        Clock::SetTestNow(kStamp);
        Analytics::SetFolder(folder.Path());
    }
    void TearDown() override {
        // An empty path means no file, so later events cannot land in this test's folder.
        Analytics::SetFile({});
        Clock::ClearTest();
        Log::SetStderr(true);
    }
    ScratchFolder folder;
};

TEST_F(AnalyticsTest, EachEventIsOneLineAppendedToTheFile) {
    EXPECT_EQ(Analytics::File(), folder / "analytics.jsonl");
    // Put there after the folder was set but before the first event, to show that events are added
    // behind what a file already holds.
    folder.Write("analytics.jsonl", "{\"earlier\":\"run\"}\n");

    EXPECT_TRUE(Analytics::CustomEvent("Restart from GamePlay"));
    // Moves the pinned clock from 03.250 to 05.250, which shows that each line takes the time of
    // its own event.
    Clock::AdvanceTest(2s);
    // Given as mode, then level, but written as level, then mode: the parameters come out in key
    // order.
    EXPECT_TRUE(Analytics::CustomEvent("LevelComplet No# 3", {{"mode", "classic"}, {"level", "3"}}));

    EXPECT_EQ(folder.Read("analytics.jsonl"),
              "{\"earlier\":\"run\"}\n"
              "{\"time\":\"2024-05-14T10:22:03.250Z\",\"name\":\"Restart from GamePlay\",\"params\":{}}\n"
              "{\"time\":\"2024-05-14T10:22:05.250Z\",\"name\":\"LevelComplet No# 3\","
              "\"params\":{\"level\":\"3\",\"mode\":\"classic\"}}\n");
}

TEST(JsonTextTest, QuotesAnyTextAsValidJson) {
    struct Case {
        std::string text;
        std::string json;
    };
    // The nul case needs its length of 7, or the string would end at the nul. Replacement goes
    // byte by byte: the cut \xe2\x80 gives two marks, while \xc3( gives one and keeps the bracket.
    // \xf4\x8f\xbf\xbf is U+10FFFF, the last valid code point, and the sequence just past it gives
    // four marks.
    const std::vector<Case> cases = {
        {"", R"("")"},
        {"plain text 123", R"("plain text 123")"},
        {"say \"hi\"", R"("say \"hi\"")"},
        {"back\\slash", R"("back\\slash")"},
        {"line\nfeed\r\ttab", R"("line\nfeed\r\ttab")"},
        {"\b\f", R"("\b\f")"},
        {std::string("nul\0end", 7), R"("nul\u0000end")"},
        {"\x01\x1f\x7f", R"("\u0001\u001f\u007f")"},
        {"</script>/", R"("</script>/")"},
        {"caf\xc3\xa9 \xe2\x80\x94 \xf0\x9f\x94\xa5 \xf4\x8f\xbf\xbf",
         "\"caf\xc3\xa9 \xe2\x80\x94 \xf0\x9f\x94\xa5 \xf4\x8f\xbf\xbf\""},
        {"bad \xff byte", R"("bad \ufffd byte")"},
        {"cut \xc3", R"("cut \ufffd")"},
        {"cut \xe2\x80", R"("cut \ufffd\ufffd")"},
        {"\xc3(", R"("\ufffd(")"},
        {"\xc0\xaf", R"("\ufffd\ufffd")"},                      // overlong '/'
        {"\xe0\x80\xaf", R"("\ufffd\ufffd\ufffd")"},            // overlong '/'
        {"\xed\xa0\x80", R"("\ufffd\ufffd\ufffd")"},            // a surrogate half
        {"\xf4\x90\x80\x80", R"("\ufffd\ufffd\ufffd\ufffd")"},  // above U+10FFFF
        {"\x80", R"("\ufffd")"},
    };
    for (const Case& c : cases) EXPECT_EQ(JsonText::Quote(c.text), c.json) << c.json;
}

TEST_F(AnalyticsTest, NamesAndParametersAreEscapedInTheFile) {
    const std::string name = "quote\" back\\ line\nbreak \xff";
    const Analytics::Params params = {{"key\"\n", "value\t\x01"}, {"level", "LevelFailed No# 7"}};
    EXPECT_TRUE(Analytics::CustomEvent(name, params));
    EXPECT_TRUE(Analytics::CustomEvent("second"));

    const std::string text = folder.Read("analytics.jsonl");
    // The file is compared with FormatLine, and FormatLine with a written-out line below, so a
    // mistake common to both paths still shows.
    EXPECT_EQ(text, Analytics::FormatLine(kStamp, name, params) + "\n" +
                        Analytics::FormatLine(kStamp, "second", {}) + "\n");
    EXPECT_EQ(Analytics::FormatLine(kStamp, name, params),
              "{\"time\":\"2024-05-14T10:22:03.250Z\",\"name\":\"quote\\\" back\\\\ line\\nbreak \\ufffd\","
              "\"params\":{\"key\\\"\\n\":\"value\\t\\u0001\",\"level\":\"LevelFailed No# 7\"}}");
}

TEST_F(AnalyticsTest, AnUnwritableFileIsLoggedOnceAndPlayGoesOn) {
    LogCapture log;
    // The folder is not created, so opening the file fails for each event.
    Analytics::SetFile(folder / "missing-folder" / "analytics.jsonl");
    EXPECT_FALSE(Analytics::CustomEvent("User Pressed Pause Button"));
    EXPECT_FALSE(Analytics::CustomEvent("User Pressed Pause Button"));
    EXPECT_FALSE(Analytics::CustomEvent("Back To MainMenu from Gameplay"));
    // Three events failed but one error was logged, so a long game does not fill the log.
    EXPECT_EQ(log.Count(LogLevel::Error), 1u);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "SERVICES: cannot write analytics to"));

    Analytics::SetFolder(folder.Path());
    EXPECT_TRUE(Analytics::CustomEvent("Restart from GamePlay"));
    EXPECT_NE(folder.Read("analytics.jsonl").find("Restart from GamePlay"), std::string::npos);
    // Setting another file starts the count afresh: its first failure brings the total to 2.
    Analytics::SetFile(folder / "missing-folder" / "other.jsonl");
    EXPECT_FALSE(Analytics::CustomEvent("Restart from GamePlay"));
    EXPECT_EQ(log.Count(LogLevel::Error), 2u) << "a newly set file logs its own failure";
}

TEST_F(AnalyticsTest, EventsWithoutANameOrWithoutAFileAreNotWritten) {
    LogCapture log;
    EXPECT_FALSE(Analytics::CustomEvent(""));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "no name"));
    Analytics::SetFile({});
    EXPECT_FALSE(Analytics::CustomEvent("Restart from GamePlay"));
    // With no file set the event is not lost without trace: its name goes to the log as
    // information, not as an error.
    EXPECT_TRUE(log.Contains(LogLevel::Info, "Restart from GamePlay"));
    // Neither setting the folder nor the nameless event created the file.
    EXPECT_FALSE(std::filesystem::exists(folder / "analytics.jsonl"));
}

}  // namespace
}  // namespace engine
