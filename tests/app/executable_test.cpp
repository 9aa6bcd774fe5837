// The ridgefire executable as a player or a script starts it: exit statuses,
// messages, and the saved-progress dump.
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/prefs/prefs.h"
#include "engine/prefs/sqlite_prefs_store.h"
#include "engine/services/notifications.h"

namespace {

struct RunResult {
    int status = -1;
    std::string output;  // stdout and stderr together
};

RunResult RunGame(const std::string& args) {
    std::string cmd = std::string(RIDGEFIRE_EXE) + " " + args + " 2>&1";
    RunResult r;
    FILE* pipe = popen(cmd.c_str(), "r");
    if (!pipe) return r;
    std::array<char, 4096> buf{};
    size_t n;
    while ((n = fread(buf.data(), 1, buf.size(), pipe)) > 0) r.output.append(buf.data(), n);
    int raw = pclose(pipe);
    r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    return r;
}

class Executable : public ::testing::Test {
protected:
    void SetUp() override {
        dir = std::filesystem::temp_directory_path() /
              ("ridgefire-exe-" + std::to_string(::getpid()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
    }
    void TearDown() override { std::filesystem::remove_all(dir); }
    std::string DataDir() const { return "--data-dir " + dir.string(); }
    std::filesystem::path dir;
};

}  // namespace

TEST_F(Executable, HeadlessRunOfARegisteredSceneExitsZero) {
    RunResult r = RunGame("--headless --scene Empty --frames 30 " + DataDir());
    EXPECT_EQ(r.status, 0) << r.output;
    EXPECT_TRUE(std::filesystem::exists(dir / "prefs.db"));
    EXPECT_TRUE(std::filesystem::exists(dir / "ridgefire.log"));
}

// A run started in a level that never leaves it has no memory figure after the
// first level: the stats line says so instead of printing a zero.
TEST_F(Executable, StatsOfARunThatNeverLeftALevelSayThereIsNoFigureAfterIt) {
    RunResult r = RunGame("--headless --scene GamePlay --frames 30 --stats --log-level error " + DataDir());
    ASSERT_EQ(r.status, 0) << r.output;
    EXPECT_EQ(r.output.find("MB after the first level"), std::string::npos) << r.output;
    EXPECT_NE(r.output.find("no level was left, so none after the first level"), std::string::npos) << r.output;
    EXPECT_NE(r.output.find("MB at the end, peak "), std::string::npos) << r.output;
}

TEST_F(Executable, UsageMistakesExitTwoNamingTheProblem) {
    struct Case {
        std::string args;
        const char* mentions;
    };
    const Case cases[] = {
        {"--headless --no-such-flag", "--no-such-flag"},
        {"--headless --scene NoSuchScene --frames 1", "NoSuchScene"},
        {"--headless --frames many", "'many'"},
    };
    for (const Case& c : cases) {
        RunResult r = RunGame(c.args + " " + DataDir());
        EXPECT_EQ(r.status, 2) << c.args;
        EXPECT_NE(r.output.find(c.mentions), std::string::npos) << r.output;
    }
}

TEST_F(Executable, HelpAndVersion) {
    RunResult help = RunGame("--help");
    EXPECT_EQ(help.status, 0);
    EXPECT_NE(help.output.find("--prefs-dump"), std::string::npos);
    RunResult version = RunGame("--version");
    EXPECT_EQ(version.status, 0);
    EXPECT_EQ(version.output.rfind("ridgefire ", 0), 0u) << version.output;
}

TEST_F(Executable, PrefsDumpPrintsSortedKeyValueLines) {
    {
        engine::SqlitePrefsStore store(dir);
        store.SetInt("totalCoins", 1500);
        store.SetString("Mode", "Snow");
        store.SetInt("LastLevelUnlockClassicMode", 3);
        store.SetString("Quote", "say \"hi\"");
    }
    RunResult r = RunGame("--prefs-dump " + DataDir());
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.output,
              "LastLevelUnlockClassicMode=3\n"
              "Mode=\"Snow\"\n"
              "Quote=\"say \\\"hi\\\"\"\n"
              "totalCoins=1500\n");
}

TEST_F(Executable, NotificationsListsTheScheduledRemindersInDueOrder) {
    engine::Prefs::SetStore(std::make_unique<engine::SqlitePrefsStore>(dir));
    engine::Notifications::Schedule("Later", "second", 48 * 3600.0, "bell", "icon", engine::Color::Yellow());
    engine::Notifications::Schedule("CLAIM YOUR REWARD NOW!", "first", 24 * 3600.0, "bell", "icon", engine::Color::Yellow());
    engine::Prefs::SetStore(nullptr);
    RunResult r = RunGame("--notifications " + DataDir());
    EXPECT_EQ(r.status, 0);
    size_t first = r.output.find("CLAIM YOUR REWARD NOW!");
    size_t second = r.output.find("Later");
    ASSERT_NE(first, std::string::npos) << r.output;
    ASSERT_NE(second, std::string::npos) << r.output;
    EXPECT_LT(first, second);
    EXPECT_EQ(std::count(r.output.begin(), r.output.end(), '\n'), 2);
}

TEST_F(Executable, ScriptPassesExitsZeroAndAFailedCheckExitsOneWithItsLine) {
    auto write = [&](const char* name, const char* text) {
        std::filesystem::path p = dir / name;
        FILE* f = std::fopen(p.c_str(), "w");
        std::fputs(text, f);
        std::fclose(f);
        return p.string();
    };
    std::string good = write("good.script",
                             "# tap the counter twice\n"
                             "expect-text countText 0\n"
                             "tap Count\n"
                             "tap Count\n"
                             "expect-text countText 2\n");
    RunResult pass = RunGame("--headless --scene WidgetTest --script " + good + " " + DataDir());
    EXPECT_EQ(pass.status, 0) << pass.output;

    std::string bad = write("bad.script", "tap Count\nexpect-text countText 5\n");
    RunResult fail = RunGame("--headless --scene WidgetTest --script " + bad + " " + DataDir());
    EXPECT_EQ(fail.status, 1) << fail.output;
    EXPECT_NE(fail.output.find("line 2"), std::string::npos) << fail.output;
    EXPECT_NE(fail.output.find("expected '5', found '1'"), std::string::npos) << fail.output;

    std::string broken = write("broken.script", "tap Count\njump\n");
    RunResult parse = RunGame("--headless --scene WidgetTest --script " + broken + " " + DataDir());
    EXPECT_EQ(parse.status, 2) << parse.output;
    EXPECT_NE(parse.output.find("line 2"), std::string::npos) << parse.output;
}
