// Killed mid-write: the game is paying coins on the gun shop screen, one
// write after another, when it is killed outright (SIGKILL) at some moment;
// restarted, its store must open, pass SQLite's integrity check and hold
// every write that had returned before the kill, and no write twice.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <chrono>
#include <fstream>
#include <random>
#include <sstream>
#include <thread>

#include "engine/prefs/sqlite_prefs_store.h"
#include "tests/app/game_process.h"

using ridgefire_test::FreshFolder;
using ridgefire_test::GameProcess;
using ridgefire_test::GameResult;
using ridgefire_test::RunGame;

namespace {

constexpr int kStep = 7;        // coins paid per write; a value counted twice is off by a step
constexpr int kWrites = 60000;  // far more than any run gets through before its kill

// What the store holds, read with SQLite itself rather than through the game.
struct StoreCheck {
    bool opened = false;
    std::string integrity;
    bool hasCoins = false;
    long long coins = 0;
};

StoreCheck CheckStore(const std::filesystem::path& db) {
    StoreCheck c;
    sqlite3* handle = nullptr;
    if (sqlite3_open_v2(db.c_str(), &handle, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
        sqlite3_close(handle);
        return c;
    }
    c.opened = true;
    auto query = [&](const char* sql, auto&& row) {
        sqlite3_stmt* st = nullptr;
        if (sqlite3_prepare_v2(handle, sql, -1, &st, nullptr) == SQLITE_OK)
            while (sqlite3_step(st) == SQLITE_ROW) row(st);
        sqlite3_finalize(st);
    };
    query("PRAGMA integrity_check", [&](sqlite3_stmt* st) {
        c.integrity += reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
    });
    query("SELECT int_value FROM prefs WHERE key = 'totalCoins' AND kind = 'int'", [&](sqlite3_stmt* st) {
        c.hasCoins = true;
        c.coins = sqlite3_column_int64(st, 0);
    });
    sqlite3_close(handle);
    return c;
}

// The coin values whose writes had returned, in the order the run reported them.
std::vector<long long> Acknowledged(const std::string& output) {
    static const std::string prefix = "SCRIPT: set-pref totalCoins ";
    std::vector<long long> values;
    std::istringstream lines(output);
    for (std::string line; std::getline(lines, line);) {
        if (line.rfind(prefix, 0) != 0) continue;
        std::istringstream rest(line.substr(prefix.size()));
        long long value = 0;
        std::string word;
        // Only a complete line counts: the kill may cut the last one short.
        if (rest >> value >> word && word == "stored" && !lines.eof()) values.push_back(value);
    }
    return values;
}

// A play script that pays `kStep` coins at a time from `from` on, a frame after each payment.
std::filesystem::path WritePayScript(const std::filesystem::path& dir, long long from) {
    std::filesystem::path path = dir / "pay.script";
    std::ofstream out(path);
    out << "frames 1\n";
    for (int i = 1; i <= kWrites; ++i) out << "set-pref totalCoins " << from + i * kStep << "\nframes 1\n";
    return path;
}

bool AnyFileMovedAside(const std::filesystem::path& dir) {
    for (const auto& e : std::filesystem::directory_iterator(dir))
        if (e.path().filename().string().rfind("prefs.db.", 0) == 0) return true;
    return false;
}

class KilledMidWrite : public ::testing::Test {
  protected:
    void SetUp() override {
        dir = FreshFolder("kill");
        scratch = FreshFolder("kill-scratch");
    }
    void TearDown() override {
        std::filesystem::remove_all(dir);
        std::filesystem::remove_all(scratch);
    }
    std::filesystem::path dir;      // the game's data folder
    std::filesystem::path scratch;  // output of the dump runs, kept out of the data folder
};

}  // namespace

TEST_F(KilledMidWrite, TheStoreKeepsEveryAcknowledgedWriteAndNoneTwice) {
    {
        engine::SqlitePrefsStore store(dir);
        store.SetInt("totalCoins", 0);
    }
    struct Kill {
        bool afterFirstWrite;  // false: counted from the start of the process (a kill while it starts)
        int milliseconds;
    };
    const Kill kills[] = {{false, 0}, {false, 40}, {true, 0},   {true, 2},   {true, 11},
                          {true, 30}, {true, 75},  {true, 120}, {true, 190}, {true, 300}};
    // A few hundred microseconds of jitter, so that kills land anywhere in a write.
    std::mt19937 jitter(std::random_device{}());
    long long stored = 0;
    for (const Kill& k : kills) {
        const int extraMicros = static_cast<int>(jitter() % 700);
        SCOPED_TRACE(::testing::Message()
                     << (k.afterFirstWrite ? "after the first write + " : "after the start + ")
                     << k.milliseconds << " ms + " << extraMicros << " us");
        std::filesystem::path script = WritePayScript(dir, stored);
        GameProcess game({"--headless", "--scene", "GunSelection", "--seed", "1", "--data-dir", dir.string(),
                          "--log-level", "info", "--script", script.string()},
                         scratch / "output.txt");
        ASSERT_TRUE(game.started());
        if (k.afterFirstWrite) {
            const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(60);
            while (game.Running() && Acknowledged(game.Output()).empty() &&
                   std::chrono::steady_clock::now() < giveUp)
                std::this_thread::sleep_for(std::chrono::microseconds(500));
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(k.milliseconds) +
                                    std::chrono::microseconds(extraMicros));
        ASSERT_TRUE(game.Running()) << "the run ended before it was killed: " << game.Wait().Describe();
        game.Kill();
        const std::string output = game.Output();

        // The acknowledged writes go up one step at a time from where the last run left the store.
        const std::vector<long long> acked = Acknowledged(output);
        for (size_t i = 0; i < acked.size(); ++i)
            ASSERT_EQ(acked[i], stored + static_cast<long long>(i + 1) * kStep) << output.substr(0, 2000);
        const long long lastAcked = acked.empty() ? stored : acked.back();

        ASSERT_FALSE(AnyFileMovedAside(dir)) << "the store was taken for damaged";
        StoreCheck check = CheckStore(dir / "prefs.db");
        ASSERT_TRUE(check.opened);
        EXPECT_EQ(check.integrity, "ok");
        ASSERT_TRUE(check.hasCoins);
        // The write in flight at the kill may or may not have landed; nothing else may differ.
        EXPECT_TRUE(check.coins == lastAcked || check.coins == lastAcked + kStep)
            << "stored " << check.coins << ", last acknowledged " << lastAcked;

        // The game itself opens the store as it is and reads the same value.
        GameResult dump = RunGame({"--prefs-dump", "--data-dir", dir.string()}, scratch);
        EXPECT_EQ(dump.exitCode, 0) << dump.Describe();
        EXPECT_NE(dump.output.find("totalCoins=" + std::to_string(check.coins) + "\n"), std::string::npos)
            << dump.output;
        EXPECT_FALSE(AnyFileMovedAside(dir));
        stored = check.coins;
    }
    EXPECT_GT(stored, 0) << "no kill landed after a write";
}
