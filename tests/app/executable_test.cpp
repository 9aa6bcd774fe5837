// The ridgefire executable as a player or a script starts it: exit statuses,
// messages, and the saved-progress dump.
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include <sys/stat.h>

#include "engine/prefs/prefs.h"
#include "engine/prefs/sqlite_prefs_store.h"
#include "engine/services/notifications.h"

namespace {

struct RunResult {
    // Stays -1 when the pipe cannot be opened or the command does not exit normally; a real exit
    // status is 0 to 255, so the two cannot be confused.
    int status = -1;
    std::string output;  // stdout and stderr together
};

// `prefix` goes before the program: environment settings, a time limit. The
// display is unset, so that a run that would open the window cannot.
RunResult RunGame(const std::string& args, const std::string& prefix = "") {
    // The shell parses this whole string, so a case may use `$(printf ...)` in its arguments, and
    // a path with a space would split in two. `env` comes first, which lets `prefix` be either
    // NAME=value settings or another command that starts the program.
    std::string cmd =
        "env -u DISPLAY -u WAYLAND_DISPLAY " + prefix + std::string(RIDGEFIRE_EXE) + " " + args + " 2>&1";
    RunResult r;
    FILE* pipe = popen(cmd.c_str(), "r");
    if (!pipe) return r;
    // The output is read to its end before pclose waits for the exit. In the other order a program
    // that fills the pipe would block on writing while the test waits for it.
    std::array<char, 4096> buf{};
    size_t n;
    while ((n = fread(buf.data(), 1, buf.size(), pipe)) > 0) r.output.append(buf.data(), n);
    int raw = pclose(pipe);
    // pclose returns a wait status, not the exit code: on Linux an exit with 2 arrives as 512, and
    // WEXITSTATUS means something only after WIFEXITED holds.
    r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    return r;
}

// Gives each test an empty data folder of its own and deletes it afterwards. Passing DataDir()
// keeps a run's saves and log in there, away from the player's real ones.
class Executable : public ::testing::Test {
  protected:
    void SetUp() override {
        // The process id and the test's name together keep tests that run at the same time apart.
        // Process ids are reused, so a folder left by a run that died is removed before the new
        // one is made.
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
    // The stats still have to appear at log level error, so they do not depend on information
    // lines being shown.
    RunResult r = RunGame("--headless --scene GamePlay --frames 30 --stats --log-level error " + DataDir());
    ASSERT_EQ(r.status, 0) << r.output;
    EXPECT_EQ(r.output.find("MiB after the first level"), std::string::npos) << r.output;
    EXPECT_NE(r.output.find("no level was played after the first, so no figure after it"), std::string::npos)
        << r.output;
    EXPECT_NE(r.output.find("MiB at the end, peak "), std::string::npos) << r.output;
}

TEST_F(Executable, UsageMistakesExitTwoNamingTheProblem) {
    struct Case {
        std::string args;
        const char* mentions;
    };
    // The first and last rows are mistakes in the flags themselves; the middle one is well formed
    // and fails only because no such scene exists. All of them share status 2.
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

TEST_F(Executable, AWindowedRunWithNoDisplayExitsTwoAndSaysHowToRunHeadless) {
    // The second `env` is there for SDL_VIDEODRIVER: a value inherited from the test machine could
    // pick an SDL driver that needs no display, and the run would then not fail as expected.
    const RunResult r = RunGame("--scene Empty --frames 5 " + DataDir(),
                                "env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER ");
    EXPECT_EQ(r.status, 2) << r.output;
    EXPECT_NE(r.output.find("no display"), std::string::npos) << r.output;
    EXPECT_NE(r.output.find("--headless"), std::string::npos) << r.output;
}

TEST_F(Executable, HelpAndVersion) {
    RunResult help = RunGame("--help");
    EXPECT_EQ(help.status, 0);
    EXPECT_NE(help.output.find("--prefs-dump"), std::string::npos);
    RunResult version = RunGame("--version");
    EXPECT_EQ(version.status, 0);
    // rfind from position 0 can match only at the start, so this is a "starts with" test; other
    // tests here use the same form.
    EXPECT_EQ(version.output.rfind("ridgefire ", 0), 0u) << version.output;
}

TEST_F(Executable, PrefsDumpPrintsSortedKeyValueLines) {
    {
        // The block closes the store before the program opens the same database. The keys go in
        // unsorted, so the order of the dump cannot come from the order of writing.
        engine::SqlitePrefsStore store(dir);
        store.SetInt("totalCoins", 1500);
        store.SetString("Mode", "Snow");
        store.SetInt("LastLevelUnlockClassicMode", 3);
        store.SetString("Quote", "say \"hi\"");
    }
    RunResult r = RunGame("--prefs-dump " + DataDir());
    EXPECT_EQ(r.status, 0);
    // The order is by byte value, capitals before small letters, which puts totalCoins last.
    // Numbers stand bare, text is quoted with its inner quotes escaped. Comparing the whole output
    // also proves that no log line mixes with the dump.
    EXPECT_EQ(r.output,
              "LastLevelUnlockClassicMode=3\n"
              "Mode=\"Snow\"\n"
              "Quote=\"say \\\"hi\\\"\"\n"
              "totalCoins=1500\n");
}

TEST_F(Executable, NotificationsListsTheScheduledRemindersInDueOrder) {
    // Schedule saves through the store set here, in the test's own process. Setting it back to
    // null lets go of the database before the program reads it. The reminder due in 48 hours is
    // scheduled first, so listing in order of scheduling would fail.
    engine::Prefs::SetStore(std::make_unique<engine::SqlitePrefsStore>(dir));
    engine::Notifications::Schedule("Later", "second", 48 * 3600.0, "bell", "icon", engine::Color::Yellow());
    engine::Notifications::Schedule("CLAIM YOUR REWARD NOW!", "first", 24 * 3600.0, "bell", "icon",
                                    engine::Color::Yellow());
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

// A claim in the calendar leaves the 90 reminders of the next 30 days, and
// --notifications lists them from the saved store, soonest first: the claim
// was at noon, so the first is a picked one at 20:00 that day.
TEST_F(Executable, AClaimInTheCalendarLeavesNinetyRemindersThatNotificationsLists) {
    // The script fixes the date so that the expected dates below hold on whatever day the test
    // runs.
    std::ofstream(dir / "claim.script") << "set-date 14 5 2027\nframes 1\nwait 3.1\ntap DailyRewardAdded1\n";
    RunResult claim =
        RunGame("--headless --log-level error --script " + (dir / "claim.script").string() + " " + DataDir());
    ASSERT_EQ(claim.status, 0) << claim.output;

    RunResult r = RunGame("--notifications " + DataDir());
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(std::count(r.output.begin(), r.output.end(), '\n'), 90) << r.output;
    EXPECT_EQ(r.output.rfind("2027-05-14 20:00  ", 0), 0u) << r.output;
    // Of the 90 lines, 30 carry the fixed text, one for each day, which leaves 60 picked ones. The
    // 30th day after 14 May is 13 June: 17 days to the end of May and 13 more.
    size_t fixed = 0;
    for (size_t at = r.output.find("CLAIM YOUR REWARD NOW!"); at != std::string::npos;
         at = r.output.find("CLAIM YOUR REWARD NOW!", at + 1))
        ++fixed;
    EXPECT_EQ(fixed, 30u);
    EXPECT_NE(r.output.find("2027-06-13 12:00  CLAIM YOUR REWARD NOW!"), std::string::npos)
        << "the 30th day's";
}

TEST_F(Executable, ScriptPassesExitsZeroAndAFailedCheckExitsOneWithItsLine) {
    // Writes a script into the test's folder and returns its path. The file is closed, and so
    // flushed, before the program is started on it.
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

// Input that cannot make a sound run ends it at once with status 2 and a
// message naming what was wrong, before any window opens (there is no display
// here: a run that got as far as the window would say so instead).
TEST_F(Executable, BadInputEndsCleanlyNamingIt) {
    std::ofstream(dir / "file") << "not a folder";
    std::ofstream(dir / "wait.script") << "wait 1e15\n";
    std::ofstream(dir / "date.script") << "frames 1\nset-date 31 2\n";
    std::ofstream(dir / "bom.script") << "\xEF\xBB\xBFtap Count\nfly\n";
    std::ofstream(dir / "shot.script") << "frames 1\nscreenshot shot.png\n";
    // Opening a pipe for reading blocks until someone opens it for writing, and nobody does here,
    // so the program has to look at the kind of file before it opens it.
    ASSERT_EQ(::mkfifo((dir / "pipe").c_str(), 0600), 0);
    // Each name is 200 characters, within the usual limit of 255 for one name, so it is the length
    // of the whole path that must be refused.
    const std::string deep =
        (dir / std::string(200, 'a') / std::string(200, 'b') / std::string(200, 'c')).string();
    const std::string data = DataDir();
    struct Case {
        std::string args;
        std::string mentions;
    };
    // The rows with XDG_DATA_HOME give no --data-dir, so the message must name the variable as the
    // source of the folder. The scene and monkey rows get data folders of their own, so that
    // nothing they save can disturb the check for prefs.db at the end.
    const Case cases[] = {
        {"--data-dir " + (dir / "file").string(),
         (dir / "file").string() + " (from --data-dir): it exists and is not a folder"},
        {"--data-dir /dev/null", "/dev/null (from --data-dir): it exists and is not a folder"},
        {"--data-dir " + (dir / "file/ridgefire").string(), "it cannot be made (Not a directory)"},
        {"--data-dir " + deep, "its path is too long"},
        {"XDG_DATA_HOME=/dev/null", "/dev/null/ridgefire (from XDG_DATA_HOME): it cannot be made"},
        {"XDG_DATA_HOME=" + (dir / "file").string(), "(from XDG_DATA_HOME): it cannot be made"},
        {"--script " + dir.string() + " " + data, "it is a folder, not a file"},
        {"--script " + (dir / "pipe").string() + " " + data, "it is a pipe, not a file"},
        {"--script /dev/zero " + data, "it is a device, not a file"},
        {"--script " + (dir / "wait.script").string() + " " + data,
         "wait.script line 1: wait takes at most 3600 seconds"},
        {"--script " + (dir / "date.script").string() + " " + data,
         "date.script line 2: set-date 31 2: month 2 has no day 31"},
        {"--script " + (dir / "bom.script").string() + " " + data,
         "bom.script line 2: unknown command 'fly'"},
        {"--headless --script " + (dir / "shot.script").string() + " " + data,
         "shot.script line 2: screenshot needs the window; leave out --headless"},
        {"--scene $(printf 'Main\\033[2J\\033[31m') --data-dir " + (dir / "scene-run").string(),
         "there is no scene 'Main\\e[2J\\e[31m'"},
        {"--monkey 5 --screenshot shot.png --data-dir " + (dir / "monkey-run").string(),
         "--screenshot needs the window; a --monkey run has none"},
        {"--fixed-dt 1e-30 " + data, "--fixed-dt needs seconds per frame from 0.0001 to 1, not '1e-30'"},
    };
    for (const Case& c : cases) {
        // `timeout`: a run that hangs (a pipe nobody writes to) fails the case instead of the suite.
        const bool env = c.args.rfind("XDG_DATA_HOME=", 0) == 0;
        // A row that sets XDG_DATA_HOME is environment, not arguments, so it moves in front of the
        // program and the argument list stays empty. `timeout` exits with 124 when it has to stop
        // a run, which fails the status check below.
        RunResult r = RunGame(env ? "" : c.args, env ? c.args + " timeout 30 " : "timeout 30 ");
        EXPECT_EQ(r.status, 2) << c.args << "\n" << r.output;
        EXPECT_NE(r.output.find(c.mentions), std::string::npos) << c.args << "\n" << r.output;
        EXPECT_EQ(r.output.find("display"), std::string::npos) << "the window was tried: " << r.output;
        // The scene row passes real ESC bytes, made by the shell's printf; printed raw they would
        // clear the terminal and change its colours.
        for (char ch : r.output) EXPECT_NE(ch, '\x1b') << r.output;
    }
    EXPECT_FALSE(std::filesystem::exists(dir / "prefs.db"))
        << "a bad script stops the run before the store opens";
}

// What a player who starts the game in a terminal sees: on standard output
// only the lines asked for (here the bot's one line per screen); on the
// terminal's error stream warnings and errors only. The ad networks' chatter
// and the cross-promotion's pick go to the log file at information level.
TEST_F(Executable, TheTerminalShowsWhatWasAskedForAndTheLogFileKeepsTheChatter) {
    // RunGame merges the two streams, and this test is about which line goes to which, so each
    // gets its own file.
    const std::filesystem::path out = dir / "stdout.txt", err = dir / "stderr.txt";
    auto run = [&](const std::string& extra) {
        const std::string cmd = std::string(RIDGEFIRE_EXE) +
                                " --headless --autoplay --seed 1 --frames 2400 " + DataDir() + extra + " >" +
                                out.string() + " 2>" + err.string();
        // The value is a wait status, not an exit code; it is compared only with 0, which means
        // the same in both.
        return std::system(cmd.c_str());
    };
    // A file that cannot be opened reads as empty text, so the checks that look for a line fail
    // instead of crashing.
    auto read = [](const std::filesystem::path& p) {
        std::FILE* f = std::fopen(p.c_str(), "rb");
        std::string text;
        if (!f) return text;
        std::array<char, 4096> buf{};
        for (size_t n; (n = std::fread(buf.data(), 1, buf.size(), f)) > 0;) text.append(buf.data(), n);
        std::fclose(f);
        return text;
    };
    const char* chatter[] = {"InitAllAds", "Splashed", "Interstitial Failed to load: No fill",
                             "ADS: the cross-promotion panel shows picture", "ADS: no ads.conf in"};

    ASSERT_EQ(run(""), 0) << read(err);
    // All three are read now because the second run below writes over the two stream files.
    const std::string stdoutText = read(out), stderrText = read(err), logText = read(dir / "ridgefire.log");
    EXPECT_EQ(stdoutText.rfind("screen MainMenu\n", 0), 0u) << stdoutText;
    EXPECT_NE(stdoutText.find("screen ModeSelection\n"), std::string::npos) << stdoutText;
    // Finding each line in the log proves that the run did produce it; without that, its absence
    // from both streams would prove nothing.
    for (const char* line : chatter) {
        SCOPED_TRACE(line);
        EXPECT_EQ(stdoutText.find(line), std::string::npos);
        EXPECT_EQ(stderrText.find(line), std::string::npos) << stderrText;
        EXPECT_NE(logText.find(line), std::string::npos);
    }
    // The digit must fill a whole line, as in "\n1\n", so digits within other lines do not count.
    // The first line is known to be a screen line, so a bare digit always has a line break before
    // it.
    for (char digit : {'0', '1', '2'})
        EXPECT_EQ(stdoutText.find(std::string("\n") + digit + "\n"), std::string::npos) << "a bare pick";

    // A developer can still have the information lines on the terminal.
    ASSERT_EQ(run(" --log-level info"), 0);
    EXPECT_NE(read(err).find("InitAllAds"), std::string::npos);
}

// ads.conf in the data folder is read at start: the keys it set are logged
// (never their values), a bad line is reported with its number and skipped,
// and the game goes on.
TEST_F(Executable, AdsConfIsReadAtStartAndABadLineIsReportedByNumber) {
    {
        std::FILE* conf = std::fopen((dir / "ads.conf").c_str(), "w");
        ASSERT_NE(conf, nullptr);
        std::fputs(
            "# the forced ads on, for a look at them\nforced_ads = true\nadmob.fill = SECRETWORD\n"
            "applovin.sdk_key = Zk8sQ2Lm\n",
            conf);
        std::fclose(conf);
    }
    RunResult r = RunGame("--headless --scene MainMenu --frames 30 " + DataDir());
    EXPECT_EQ(r.status, 0) << r.output;
    EXPECT_NE(r.output.find("error: ADS: " + (dir / "ads.conf").string() +
                            " line 3: 'admob.fill' needs true or false; ignored"),
              std::string::npos)
        << r.output;
    std::string logText;
    {
        std::FILE* f = std::fopen((dir / "ridgefire.log").c_str(), "rb");
        ASSERT_NE(f, nullptr);
        std::array<char, 4096> buf{};
        for (size_t n; (n = std::fread(buf.data(), 1, buf.size(), f)) > 0;) logText.append(buf.data(), n);
        std::fclose(f);
    }
    EXPECT_NE(logText.find("ads.conf: forced_ads (line 2), applovin.sdk_key (line 4)"), std::string::npos)
        << logText;
    // One is the value that was refused, the other a value that was accepted: neither may show in
    // the log or on either stream.
    for (const char* secret : {"SECRETWORD", "Zk8sQ2Lm"}) {
        EXPECT_EQ(logText.find(secret), std::string::npos) << secret;
        EXPECT_EQ(r.output.find(secret), std::string::npos) << secret;
    }
}
