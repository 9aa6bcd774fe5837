// The player's progress against a second copy of the game on the same data
// folder, a folder the game cannot write, and --prefs-dump, each through the
// real executable: a second copy refuses to start, a read-only folder plays
// from the saved progress and says on screen that nothing will be saved,
// and printing the store changes nothing in the folder.
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <iterator>
#include <map>
#include <thread>

#include "engine/core/log.h"
#include "engine/prefs/sqlite_prefs_store.h"
#include "tests/app/game_process.h"

namespace {

namespace fs = std::filesystem;
using ridgefire_test::FreshFolder;
using ridgefire_test::GameProcess;
using ridgefire_test::GameResult;
using ridgefire_test::RunGame;

std::string ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Every entry of `folder` with the bytes of the regular files: what a run
// that must not write is compared against.
std::map<std::string, std::string> Listing(const fs::path& folder) {
    std::map<std::string, std::string> files;
    for (const auto& entry : fs::directory_iterator(folder))
        files[entry.path().filename().string()] =
            entry.is_regular_file() ? ReadFile(entry.path()) : "<folder>";
    return files;
}

void SaveProgress(const fs::path& folder) {
    engine::Log::SetStderr(false);
    engine::SqlitePrefsStore store(folder);
    store.SetInt("totalCoins", 1234);
    store.SetInt("Sniper0", 1);
    engine::Log::SetStderr(true);
}

// A long headless run on `folder`, started and waited for until it holds the
// folder and has written the line a run starts with (its log is quiet after).
std::unique_ptr<GameProcess> StartLongRun(const fs::path& folder, const fs::path& output) {
    auto game =
        std::make_unique<GameProcess>(std::vector<std::string>{"--headless", "--scene", "Empty", "--frames",
                                                               "2000000000", "--data-dir", folder.string()},
                                      output);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (game->Running() &&
           ReadFile(folder / "ridgefire.log").find("ridgefire: running") == std::string::npos &&
           std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    return game;
}

class ProgressSafetyTest : public ::testing::Test {
  protected:
    void TearDown() override {
        std::error_code ignored;
        if (fs::exists(data)) fs::permissions(data, fs::perms::all, ignored);
        fs::remove_all(scratch, ignored);
    }
    fs::path scratch = FreshFolder(
        "progress-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    fs::path data = scratch / "data";
};

TEST_F(ProgressSafetyTest, ASecondCopyOnTheSameFolderSaysSoAndExitsWithoutWriting) {
    fs::create_directories(data);
    SaveProgress(data);
    std::unique_ptr<GameProcess> first = StartLongRun(data, scratch / "first.txt");
    ASSERT_TRUE(first->Running()) << first->Wait().Describe();
    const std::string saved = ReadFile(data / "prefs.db");
    const std::string log = ReadFile(data / "ridgefire.log");

    const fs::path secondScratch = scratch / "second";
    fs::create_directories(secondScratch);
    const GameResult second = RunGame(
        {"--headless", "--scene", "Empty", "--frames", "30", "--data-dir", data.string()}, secondScratch);
    EXPECT_EQ(second.exitCode, 2) << second.Describe();
    EXPECT_NE(second.output.find(data.string()), std::string::npos) << second.output;
    EXPECT_NE(second.output.find("in use by another copy"), std::string::npos) << second.output;
    EXPECT_TRUE(ReadFile(data / "prefs.db") == saved) << "the second copy wrote the save";
    // The first copy's log may grow; a second run's start line must not be in it.
    const std::string logAfter = ReadFile(data / "ridgefire.log");
    EXPECT_TRUE(logAfter.starts_with(log)) << logAfter;
    EXPECT_EQ(logAfter.find("ridgefire: running", log.find("ridgefire: running") + 1), std::string::npos)
        << "the second copy wrote the log: " << logAfter;
    EXPECT_TRUE(first->Running()) << "the first copy plays on";

    // However the first copy ends, the folder is free again.
    first->Kill();
    const GameResult third = RunGame(
        {"--headless", "--scene", "Empty", "--frames", "30", "--data-dir", data.string()}, secondScratch);
    EXPECT_EQ(third.exitCode, 0) << third.Describe();
}

TEST_F(ProgressSafetyTest, AReadOnlyFolderPlaysFromTheSavedProgressAndTheFirstScreenSaysItIsNotSaved) {
    fs::create_directories(data);
    SaveProgress(data);
    // r-x for everyone; the files stay root's (or the tester's), so that the
    // game, run as another user when the test runs as root, cannot write.
    fs::permissions(data, fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                              fs::perms::group_exec | fs::perms::others_read | fs::perms::others_exec);
    fs::permissions(scratch, fs::perms::all);
    const auto before = Listing(data);

    const fs::path script = scratch / "read_only.script";
    std::ofstream(script) << "expect-scene MainMenu\n"
                             "frames 2\n"
                             "expect-active SaveNotice\n"
                             "expect-text SaveNoticeText Progress will not be saved: the data folder "
                          << data.string()
                          << " cannot be written (Permission denied)\n"
                             "wait 3.1\n"
                             "expect-text totalCoins 1234\n"
                             "expect-pref Sniper0 1\n"
                             "wait 7\n"
                             "expect-inactive SaveNotice\n";
    GameProcess game({"--headless", "--seed", "1", "--data-dir", data.string(), "--script", script.string()},
                     scratch / "output.txt", /*withoutRoot=*/true);
    if (!game.started()) GTEST_SKIP() << "running as root and cannot start the game as the user nobody";
    const GameResult result = game.Wait();
    EXPECT_EQ(result.exitCode, 0) << result.Describe();
    EXPECT_NE(result.output.find("cannot be written"), std::string::npos) << result.output;
    EXPECT_TRUE(Listing(data) == before) << "the run changed the read-only folder";
}

// The reminders list is printed beside a running game too: it only reads.
TEST_F(ProgressSafetyTest, TheRemindersListPrintsBesideARunningGame) {
    fs::create_directories(data);
    SaveProgress(data);
    std::unique_ptr<GameProcess> running = StartLongRun(data, scratch / "running.txt");
    ASSERT_TRUE(running->Running()) << running->Wait().Describe();
    const GameResult list = RunGame({"--notifications", "--data-dir", data.string()}, scratch);
    EXPECT_EQ(list.exitCode, 0) << list.Describe();
    EXPECT_EQ(list.output.find("in use"), std::string::npos) << list.output;
    EXPECT_TRUE(running->Running());
}

// --prefs-dump prints; it never makes, moves or writes a file.
struct DumpCase {
    const char* name;
    std::function<void(const fs::path& data)> make;
    bool gameRunning;
    const char* printed;  // a line the dump prints; empty for none
};

void PrintTo(const DumpCase& c, std::ostream* out) {
    *out << c.name;
}

class PrefsDumpRunTest : public ProgressSafetyTest, public ::testing::WithParamInterface<DumpCase> {};

TEST_P(PrefsDumpRunTest, OnlyReads) {
    const DumpCase& c = GetParam();
    c.make(data);
    std::unique_ptr<GameProcess> running;
    if (c.gameRunning) {
        running = StartLongRun(data, scratch / "running.txt");
        ASSERT_TRUE(running->Running()) << running->Wait().Describe();
    }
    const bool existed = fs::exists(data);
    const auto before = existed ? Listing(data) : std::map<std::string, std::string>{};

    const GameResult dump = RunGame({"--prefs-dump", "--data-dir", data.string()}, scratch);
    EXPECT_EQ(dump.exitCode, 0) << dump.Describe();
    if (*c.printed) {
        EXPECT_NE(dump.output.find(c.printed), std::string::npos) << dump.output;
    }
    ASSERT_EQ(fs::exists(data), existed) << "the dump made the folder";
    if (!existed) return;
    const auto after = Listing(data);
    if (c.gameRunning) {
        // The running copy writes its own files; the dump must not have
        // moved or added any.
        std::vector<std::string> namesBefore, namesAfter;
        for (const auto& [name, bytes] : before) namesBefore.push_back(name);
        for (const auto& [name, bytes] : after) namesAfter.push_back(name);
        EXPECT_EQ(namesAfter, namesBefore);
        EXPECT_TRUE(running->Running());
    } else {
        EXPECT_TRUE(after == before) << "the dump changed the folder";
    }
}

INSTANTIATE_TEST_SUITE_P(Folders, PrefsDumpRunTest,
                         ::testing::Values(DumpCase{"MissingFolder", [](const fs::path&) {}, false, ""},
                                           DumpCase{"DamagedStore",
                                                    [](const fs::path& d) {
                                                        fs::create_directories(d);
                                                        std::ofstream(d / "prefs.db")
                                                            << std::string(4096, '\x33');
                                                    },
                                                    false, ""},
                                           DumpCase{"SavedStore",
                                                    [](const fs::path& d) {
                                                        fs::create_directories(d);
                                                        SaveProgress(d);
                                                    },
                                                    false, "totalCoins=1234"},
                                           DumpCase{"WhileTheGameRuns",
                                                    [](const fs::path& d) {
                                                        fs::create_directories(d);
                                                        SaveProgress(d);
                                                    },
                                                    true, "totalCoins=1234"}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
