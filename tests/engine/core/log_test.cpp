// The log sink as a player reads it: each file line with its time and level,
// control characters escaped, and the files of earlier runs kept but bounded.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/log_file.h"
#include "engine/core/printable_text.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

// Checks the log files on disk by writing messages and reading the lines back, in a folder made
// fresh for each test. Some tests go through the process-wide Log, which has to be closed before
// its file is read; the others use LogFile directly, with small limits, so that moving on to a new
// file happens within a few lines. The last test needs no files and compares PrintableText with a
// table of inputs and expected output.
class LogFileTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The process id and the test name together keep test programs that run at the same time
        // out of each other's folders.
        dir = fs::temp_directory_path() / ("ridgefire-log-" + std::to_string(::getpid()) + "-" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        fs::create_directories(dir);
        path = (dir / "ridgefire.log").string();
    }
    // Runs even when an ASSERT ends the test early, so the shared Log never carries an open file
    // or a silenced stderr into the next test.
    void TearDown() override {
        Log::CloseFile();
        Log::SetStderr(true);
        fs::remove_all(dir);
    }
    // A file that cannot be opened gives an empty list, the same as an empty file.
    static std::vector<std::string> Lines(const std::string& file) {
        std::ifstream in(file);
        std::vector<std::string> lines;
        for (std::string line; std::getline(in, line);) lines.push_back(line);
        return lines;
    }
    fs::path dir;
    std::string path;
};

TEST_F(LogFileTest, EveryFileLineHasItsTimeAndLevel) {
    Log::SetStderr(false);
    ASSERT_TRUE(Log::OpenFile(path));
    Log::Info("ridgefire: running 'MainMenu'");
    Log::Warning("PREFS: ignoring something");
    Log::Error("PREFS: cannot create something");
    Log::CloseFile();
    const std::vector<std::string> lines = Lines(path);
    ASSERT_EQ(lines.size(), 3u);
    // regex_match has to cover the whole line: date, time to the millisecond, one of three levels,
    // and a message that is not empty.
    const std::regex stamped(R"(\d{4}-\d\d-\d\d \d\d:\d\d:\d\d\.\d{3} (info|warning|error): .+)");
    for (const std::string& line : lines) EXPECT_TRUE(std::regex_match(line, stamped)) << line;
    EXPECT_NE(lines[0].find(" info: ridgefire: running"), std::string::npos) << lines[0];
    EXPECT_NE(lines[1].find(" warning: PREFS:"), std::string::npos) << lines[1];
    EXPECT_NE(lines[2].find(" error: PREFS:"), std::string::npos) << lines[2];
}

TEST_F(LogFileTest, ControlCharactersAreWrittenEscaped) {
    Log::SetStderr(false);
    ASSERT_TRUE(Log::OpenFile(path));
    // Holds a real escape byte and a real line feed; the file must show them as the two-character
    // texts \e and \n.
    Log::Info("scene '\x1b[31mred\nsecond line'");
    Log::CloseFile();
    const std::vector<std::string> lines = Lines(path);
    ASSERT_EQ(lines.size(), 1u) << "a line feed in a message starts no new line";
    EXPECT_NE(lines[0].find("scene '\\e[31mred\\nsecond line'"), std::string::npos) << lines[0];
}

TEST_F(LogFileTest, EachRunStartsAFileAndKeepsTheLastFew) {
    const LogFile::Limits limits{.keptFiles = 3, .maxBytes = 1 << 20};
    // Each pass stands for one run of the game. Opening moves the earlier files up a number, so
    // after six runs the plain path holds run 6, numbers 1 to 3 hold runs 5 to 3, and runs 1 and 2
    // are gone.
    for (int run = 1; run <= 6; ++run) {
        LogFile file;
        std::string why;
        ASSERT_TRUE(file.Open(path, limits, why)) << why;
        file.WriteLine("run " + std::to_string(run));
    }
    EXPECT_EQ(Lines(path), std::vector<std::string>{"run 6"});
    EXPECT_EQ(Lines(LogFile::NumberedPath(path, 1)), std::vector<std::string>{"run 5"});
    EXPECT_EQ(Lines(LogFile::NumberedPath(path, 3)), std::vector<std::string>{"run 3"});
    EXPECT_FALSE(fs::exists(LogFile::NumberedPath(path, 4)));
}

TEST_F(LogFileTest, ALongRunMovesOnToAFreshFileAndTheTotalStaysBounded) {
    const LogFile::Limits limits{.keptFiles = 2, .maxBytes = 1000};
    LogFile file;
    std::string why;
    ASSERT_TRUE(file.Open(path, limits, why)) << why;
    const std::string line(99, 'x');  // 100 bytes with its newline
    for (int i = 0; i < 100; ++i) file.WriteLine(line + std::to_string(i % 10));
    file.Close();
    uintmax_t total = 0;
    for (const auto& entry : fs::directory_iterator(dir)) {
        EXPECT_LE(entry.file_size(), limits.maxBytes) << entry.path();
        total += entry.file_size();
    }
    // The current file plus two kept ones: at most 3000 of the 10100 bytes written remain.
    EXPECT_LE(total, (limits.keptFiles + 1) * limits.maxBytes);
    EXPECT_FALSE(fs::exists(LogFile::NumberedPath(path, 3)));
    // The newest lines are the ones kept.
    ASSERT_FALSE(Lines(path).empty());
    EXPECT_EQ(Lines(path).back(), line + "9");
}

TEST(PrintableTextTest, EscapesWhatWouldSteerATerminal) {
    struct Case {
        const char* text;
        const char* shown;
    };
    // Some inputs are split into two literals because a \x escape takes in every hex digit that
    // follows: "\x9B31m" would be read as one oversized character.
    const Case cases[] = {
        {"MainMenu", "MainMenu"},
        {"\x1b[2J\x1b[31mX", "\\e[2J\\e[31mX"},
        {"a\tb\r\n", "a\\tb\\r\\n"},
        {"bell\x07", "bell\\x07"},
        {"del\x7f", "del\\x7F"},
        {"\xEF\xBB\xBFtap", "\\u{FEFF}tap"},  // byte-order mark
        {"\xC2\x9B"
         "31m",
         "\\u{009B}31m"},  // the one-byte form of ESC [
        {"a\xE2\x80\xAE"
         "b",
         "a\\u{202E}b"},                   // right-to-left override
        {"bad\xFF\xC3", "bad\\xFF\\xC3"},  // not UTF-8
        {"Ünïcödé ok", "Ünïcödé ok"},
    };
    // A failure is labelled with the expected text, since the raw input could act on the terminal
    // that shows it.
    for (const Case& c : cases) EXPECT_EQ(PrintableText(c.text), c.shown) << c.shown;
}

}  // namespace
}  // namespace engine
