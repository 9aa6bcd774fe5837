// prefs.db on disk: its journal, rows the game did not write, bad files that
// must not stop the game (moved aside, never deleted), failed writes, and a
// write that returned surviving the game being killed.
#include "engine/prefs/sqlite_prefs_store.h"

#include <fmt/format.h>
#include <grp.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <climits>
#include <cstdint>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <ostream>
#include <random>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/log.h"
#include "tests/engine/prefs/temp_folder.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

std::string ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteFile(const fs::path& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

// Runs `sql` on `path` with a connection of the test's own; returns the
// first column of every row, or "error: ..." on failure.
std::vector<std::string> Query(const fs::path& path, const std::string& sql) {
    sqlite3* db = nullptr;
    std::vector<std::string> rows;
    if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
        rows.push_back(std::string("error: ") + sqlite3_errmsg(db));
        sqlite3_close(db);
        return rows;
    }
    sqlite3_stmt* statement = nullptr;
    const char* tail = sql.c_str();
    while (*tail != '\0') {
        if (sqlite3_prepare_v2(db, tail, -1, &statement, &tail) != SQLITE_OK) {
            rows.push_back(std::string("error: ") + sqlite3_errmsg(db));
            break;
        }
        if (!statement) break;
        int rc;
        while ((rc = sqlite3_step(statement)) == SQLITE_ROW) {
            const unsigned char* text = sqlite3_column_text(statement, 0);
            rows.emplace_back(text ? reinterpret_cast<const char*>(text) : "NULL");
        }
        if (rc != SQLITE_DONE) rows.push_back(std::string("error: ") + sqlite3_errmsg(db));
        sqlite3_finalize(statement);
    }
    sqlite3_close(db);
    return rows;
}

// Files in `folder` whose names start with `prefix`, excluding -wal and -shm.
std::vector<fs::path> FilesStartingWith(const fs::path& folder, const std::string& prefix) {
    std::vector<fs::path> found;
    for (const auto& entry : fs::directory_iterator(folder)) {
        std::string name = entry.path().filename().string();
        bool companion = name.ends_with("-wal") || name.ends_with("-shm");
        if (name.starts_with(prefix) && !companion) found.push_back(entry.path());
    }
    return found;
}

class SqlitePrefsStoreTest : public ::testing::Test {
  protected:
    void SetUp() override { Log::SetStderr(false); }
    void TearDown() override { Log::SetStderr(true); }

    fs::path DbPath() const { return folder.Path() / "prefs.db"; }

    testing::TempFolder folder;
};

TEST_F(SqlitePrefsStoreTest, FileUsesTheWalJournalAndOneTable) {
    {
        SqlitePrefsStore store(folder.Path());
        ASSERT_TRUE(store.IsPersistent());
        EXPECT_EQ(store.Path(), DbPath());
        store.SetInt("totalCoins", 500);
        store.SetString("Mode", "Snow");
        // While the game runs, the WAL journal is in use.
        EXPECT_TRUE(fs::exists(folder / "prefs.db-wal"));
        EXPECT_EQ(Query(DbPath(), "SELECT key || ':' || kind FROM prefs ORDER BY key"),
                  (std::vector<std::string>{"Mode:string", "totalCoins:int"}));
    }
    EXPECT_EQ(Query(DbPath(), "PRAGMA journal_mode"), std::vector<std::string>{"wal"});
    EXPECT_EQ(Query(DbPath(), "SELECT name FROM sqlite_schema WHERE type = 'table'"),
              std::vector<std::string>{"prefs"});
}

// Rows put in by hand (or by a future version of the game) that this game
// cannot read: the key reads as absent, a warning names it, the rest loads.
struct OddRowCase {
    const char* name;
    const char* insert;
};

// Failure messages name the case instead of dumping its bytes.
void PrintTo(const OddRowCase& c, std::ostream* out) {
    *out << c.name;
}

class SqlitePrefsOddRowTest : public SqlitePrefsStoreTest,
                              public ::testing::WithParamInterface<OddRowCase> {};

TEST_P(SqlitePrefsOddRowTest, IsSkippedWithAWarning) {
    { SqlitePrefsStore(folder.Path()).SetInt("totalCoins", 500); }
    ASSERT_TRUE(Query(DbPath(), GetParam().insert).empty());

    LogCapture log;
    SqlitePrefsStore store(folder.Path());
    EXPECT_FALSE(store.HasKey("odd"));
    EXPECT_EQ(store.GetInt("odd", -1), -1);
    EXPECT_EQ(store.GetString("odd", "d"), "d");
    EXPECT_EQ(store.GetInt("totalCoins", 0), 500);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "PREFS: ignoring the unreadable value of 'odd'"));
    EXPECT_EQ(log.Count(LogLevel::Error), 0u);

    // The next write replaces the row.
    store.SetInt("odd", 4);
    EXPECT_EQ(SqlitePrefsStore(folder.Path()).GetInt("odd", -1), 4);
}

INSTANTIATE_TEST_SUITE_P(
    Rows, SqlitePrefsOddRowTest,
    ::testing::Values(OddRowCase{"UnknownKind", "INSERT INTO prefs VALUES ('odd', 'float', NULL, '1.5')"},
                      OddRowCase{"IntTooLarge", "INSERT INTO prefs VALUES ('odd', 'int', 4294967296, NULL)"},
                      OddRowCase{"IntHoldingText", "INSERT INTO prefs VALUES ('odd', 'int', 'seven', NULL)"},
                      OddRowCase{"IntMissing", "INSERT INTO prefs VALUES ('odd', 'int', NULL, NULL)"},
                      OddRowCase{"StringMissing", "INSERT INTO prefs VALUES ('odd', 'string', NULL, NULL)"}),
    [](const auto& info) { return std::string(info.param.name); });

// A write the file refuses (here a trigger of the test's own makes it fail):
// the error names the key and the file, and the run still sees the change.
struct FailedWriteCase {
    const char* name;
    std::function<void(PrefsStore&)> write;
    const char* key;
    int valueThisRun;  // -1: absent
};

// Failure messages name the case instead of dumping its bytes.
void PrintTo(const FailedWriteCase& c, std::ostream* out) {
    *out << c.name;
}

class SqlitePrefsFailedWriteTest : public SqlitePrefsStoreTest,
                                   public ::testing::WithParamInterface<FailedWriteCase> {};

TEST_P(SqlitePrefsFailedWriteTest, IsLoggedAndKeptForThisRun) {
    const FailedWriteCase& c = GetParam();
    {
        SqlitePrefsStore store(folder.Path());
        store.SetInt(c.key, 1);
    }
    SqlitePrefsStore store(folder.Path());
    ASSERT_TRUE(
        Query(
            DbPath(),
            "CREATE TRIGGER refuse_insert BEFORE INSERT ON prefs BEGIN SELECT RAISE(ABORT, 'refused'); END;"
            "CREATE TRIGGER refuse_update BEFORE UPDATE ON prefs BEGIN SELECT RAISE(ABORT, 'refused'); END;"
            "CREATE TRIGGER refuse_delete BEFORE DELETE ON prefs BEGIN SELECT RAISE(ABORT, 'refused'); END;")
            .empty());
    LogCapture log;
    c.write(store);

    EXPECT_TRUE(log.Contains(LogLevel::Error, std::string("'") + c.key + "'"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, DbPath().string()));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "refused"));
    EXPECT_EQ(store.GetInt(c.key, -1), c.valueThisRun);
    // The file still holds the old value: the write really failed.
    EXPECT_EQ(Query(DbPath(), std::string("SELECT int_value FROM prefs WHERE key = '") + c.key + "'"),
              std::vector<std::string>{"1"});
}

INSTANTIATE_TEST_SUITE_P(
    Writes, SqlitePrefsFailedWriteTest,
    ::testing::Values(
        FailedWriteCase{"SetInt", [](PrefsStore& s) { s.SetInt("totalCoins", 900); }, "totalCoins", 900},
        FailedWriteCase{"SetIntNewKey", [](PrefsStore& s) { s.SetInt("Level7", 5); }, "Level7", 5},
        FailedWriteCase{"SetString", [](PrefsStore& s) { s.SetString("Mode", "Snow"); }, "Mode", -1},
        FailedWriteCase{"DeleteKey", [](PrefsStore& s) { s.DeleteKey("Level_2"); }, "Level_2", -1}),
    [](const auto& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------------------
// Bad files. Permissions do not stop root, so the cases that rely on them run
// in a child process that has given up root (when the tests run as root).

// What the game saw when it opened a store in the folder.
struct Observation {
    bool persistent = false;
    int carried = -1;      // "Sniper0", which the good files made by the cases hold
    int readBack = -1;     // "totalCoins" after writing 700
    std::string notSaved;  // NotSavedReason(), on one line
    std::vector<std::string> errors;
};

Observation OpenAndObserve(const fs::path& folder) {
    LogCapture log;
    Observation seen;
    {
        SqlitePrefsStore store(folder);
        seen.persistent = store.IsPersistent();
        seen.notSaved = store.NotSavedReason();
        seen.carried = store.GetInt("Sniper0", -1);
        store.SetInt("totalCoins", 700);
        seen.readBack = store.GetInt("totalCoins", -1);
    }
    for (const LogLine& line : log.Lines()) {
        if (line.level == LogLevel::Error) seen.errors.push_back(line.text);
    }
    return seen;
}

std::string Encode(const Observation& seen) {
    std::string text =
        fmt::format("{}\n{}\n{}\n{}\n", seen.persistent ? 1 : 0, seen.carried, seen.readBack, seen.notSaved);
    for (const std::string& line : seen.errors) text += line + "\n";
    return text;
}

Observation Decode(const std::string& text) {
    std::istringstream in(text);
    Observation seen;
    int persistent = 0;
    in >> persistent >> seen.carried >> seen.readBack;
    seen.persistent = persistent == 1;
    std::string line;
    std::getline(in, line);
    std::getline(in, seen.notSaved);
    while (std::getline(in, line)) seen.errors.push_back(line);
    return seen;
}

// Runs OpenAndObserve as an unprivileged user. False when that is not possible.
bool ObserveWithoutRoot(const fs::path& folder, Observation& seen) {
    if (geteuid() != 0) {
        seen = OpenAndObserve(folder);
        return true;
    }
    int channel[2];
    if (pipe(channel) != 0) return false;
    const uid_t nobody = 65534;
    pid_t child = fork();
    if (child < 0) {
        close(channel[0]);
        close(channel[1]);
        return false;
    }
    if (child == 0) {
        close(channel[0]);
        std::string report = "cannot drop root";
        if (setgroups(0, nullptr) == 0 && setgid(nobody) == 0 && setuid(nobody) == 0) {
            report = Encode(OpenAndObserve(folder));
        }
        size_t written = 0;
        while (written < report.size()) {
            ssize_t n = write(channel[1], report.data() + written, report.size() - written);
            if (n <= 0) break;
            written += static_cast<size_t>(n);
        }
        _exit(0);
    }
    close(channel[1]);
    std::string report;
    char buffer[4096];
    ssize_t n;
    while ((n = read(channel[0], buffer, sizeof buffer)) > 0) report.append(buffer, static_cast<size_t>(n));
    close(channel[0]);
    int status = 0;
    waitpid(child, &status, 0);
    if (report == "cannot drop root" || !WIFEXITED(status)) return false;
    seen = Decode(report);
    return true;
}

// A small but real prefs.db made by the game itself.
void MakeGoodFile(const fs::path& folder) {
    SqlitePrefsStore store(folder);
    store.SetInt("Sniper0", 1);
    store.SetInt("totalCoins", 300);
}

// A prefs.db of many pages, so that cutting it loses rows.
void MakeLargeFile(const fs::path& folder) {
    SqlitePrefsStore store(folder);
    for (int i = 0; i < 400; ++i) store.SetString(fmt::format("note{}", i), std::string(200, 'a' + i % 26));
}

// Lets the unprivileged child reach and change the folder.
void MakeWorldReadable(const fs::path& folder) {
    fs::permissions(folder, fs::perms::all);
}

// r-x for everyone: not even the owner can add or rename files in it.
void MakeReadOnlyFolder(const fs::path& folder) {
    fs::permissions(folder, fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                                fs::perms::group_exec | fs::perms::others_read | fs::perms::others_exec);
}

struct MovedAsideCase {
    const char* name;
    std::function<void(const fs::path& folder)> make;  // leaves a bad prefs.db in the folder
    const char* tag;                                   // the word in the moved-aside name
    const char* description;                           // what the error line says of the file
    bool needsNonRoot;
    int carried;  // "Sniper0" in the fresh store: 1 when the old values are carried over
};

// Failure messages name the case instead of dumping its bytes.
void PrintTo(const MovedAsideCase& c, std::ostream* out) {
    *out << c.name;
}

class SqlitePrefsMovedAsideTest : public SqlitePrefsStoreTest,
                                  public ::testing::WithParamInterface<MovedAsideCase> {};

TEST_P(SqlitePrefsMovedAsideTest, GameGoesOnWithAFreshStore) {
    const MovedAsideCase& c = GetParam();
    c.make(folder.Path());
    const bool isFolder = fs::is_directory(DbPath());
    const std::string original = isFolder ? "" : ReadFile(DbPath());

    Observation seen;
    if (c.needsNonRoot) {
        if (!ObserveWithoutRoot(folder.Path(), seen)) GTEST_SKIP() << "cannot run without root here";
    } else {
        seen = OpenAndObserve(folder.Path());
    }

    // The game went on, on a file.
    EXPECT_TRUE(seen.persistent);
    EXPECT_EQ(seen.readBack, 700);
    EXPECT_EQ(seen.carried, c.carried);

    // The bad file is kept under a name that says what was wrong with it.
    std::vector<fs::path> aside = FilesStartingWith(folder.Path(), std::string("prefs.db.") + c.tag + "-");
    ASSERT_EQ(aside.size(), 1u);
    if (isFolder) {
        EXPECT_EQ(ReadFile(aside[0] / "inside.txt"), "keep me");
    } else {
        EXPECT_TRUE(ReadFile(aside[0]) == original) << "the moved file was changed";
    }

    // One error, naming the file, the fault and where it went.
    ASSERT_EQ(seen.errors.size(), 1u);
    const std::string& error = seen.errors[0];
    EXPECT_TRUE(error.starts_with("PREFS: " + DbPath().string() + " ")) << error;
    EXPECT_NE(error.find(c.description), std::string::npos) << error;
    EXPECT_NE(error.find(aside[0].string()), std::string::npos) << error;

    // The fresh file holds what was written and opens cleanly next time.
    LogCapture log;
    {
        SqlitePrefsStore reopened(folder.Path());
        EXPECT_TRUE(reopened.IsPersistent());
        EXPECT_EQ(reopened.GetInt("totalCoins", -1), 700);
    }
    EXPECT_EQ(log.Count(LogLevel::Error), 0u);
    EXPECT_EQ(FilesStartingWith(folder.Path(), "prefs.db.").size(), 1u);
    EXPECT_EQ(Query(DbPath(), "PRAGMA integrity_check"), std::vector<std::string>{"ok"});
}

INSTANTIATE_TEST_SUITE_P(
    Files, SqlitePrefsMovedAsideTest,
    ::testing::Values(
        MovedAsideCase{"GarbageBytes",
                       [](const fs::path& f) {
                           std::string bytes;
                           std::mt19937 random(7);
                           for (int i = 0; i < 8192; ++i) bytes += static_cast<char>(random());
                           WriteFile(f / "prefs.db", bytes);
                       },
                       "corrupt", "is corrupt (file is not a database)", false, -1},
        MovedAsideCase{"TextFile",
                       [](const fs::path& f) { WriteFile(f / "prefs.db", "totalCoins=500\nSound=1\n"); },
                       "corrupt", "is corrupt", false, -1},
        MovedAsideCase{"TruncatedDatabase",
                       [](const fs::path& f) {
                           MakeLargeFile(f);
                           fs::resize_file(f / "prefs.db", fs::file_size(f / "prefs.db") / 2);
                       },
                       "corrupt", "is corrupt", false, -1},
        MovedAsideCase{"DamagedPage",
                       [](const fs::path& f) {
                           MakeLargeFile(f);
                           std::string bytes = ReadFile(f / "prefs.db");
                           // Page 3 of 4096 bytes: a b-tree page of the table.
                           for (size_t i = 2 * 4096; i < 3 * 4096 && i < bytes.size(); ++i) bytes[i] = '\x5a';
                           WriteFile(f / "prefs.db", bytes);
                       },
                       "corrupt", "is corrupt", false, -1},
        MovedAsideCase{"DamagedFreeList",
                       [](const fs::path& f) {
                           // Rows that read fine, but the list of free pages later writes would use is
                           // broken: only the check at open finds it.
                           MakeLargeFile(f);
                           {
                               SqlitePrefsStore store(f);
                               for (int i = 0; i < 400; ++i) store.DeleteKey(fmt::format("note{}", i));
                               store.SetInt("Sniper0", 1);
                           }
                           std::string bytes = ReadFile(f / "prefs.db");
                           const auto byte = [&](size_t i) { return static_cast<unsigned char>(bytes[i]); };
                           const uint32_t pageSize = byte(16) << 8 | byte(17);
                           const uint32_t trunk = byte(32) << 24 | byte(33) << 16 | byte(34) << 8 | byte(35);
                           ASSERT_GT(trunk, 1u);
                           for (size_t i = 0; i < 8; ++i) bytes[(trunk - 1) * pageSize + i] = '\x7f';
                           WriteFile(f / "prefs.db", bytes);
                       },
                       "corrupt", "is corrupt (integrity check: ", false, -1},
        MovedAsideCase{"UnrelatedDatabase",
                       [](const fs::path& f) {
                           sqlite3* db = nullptr;
                           sqlite3_open((f / "prefs.db").c_str(), &db);
                           sqlite3_exec(db, "CREATE TABLE scores (player TEXT, points INTEGER)", nullptr,
                                        nullptr, nullptr);
                           sqlite3_close(db);
                       },
                       "foreign", "is not a preference file", false, -1},
        MovedAsideCase{"OtherProgramsDatabase",
                       [](const fs::path& f) {
                           // Left the way a crashed program leaves it: the last write only in the WAL.
                           sqlite3* db = nullptr;
                           sqlite3_open((f / "prefs.db").c_str(), &db);
                           sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
                           sqlite3_exec(
                               db,
                               "PRAGMA journal_mode=WAL; CREATE TABLE prefs (name TEXT, setting REAL);"
                               "INSERT INTO prefs VALUES ('volume', 0.5)",
                               nullptr, nullptr, nullptr);
                           sqlite3_close(db);
                           ASSERT_GT(fs::file_size(f / "prefs.db-wal"), 0u);
                       },
                       "foreign", "is not a preference file", false, -1},
        MovedAsideCase{"FolderInItsPlace",
                       [](const fs::path& f) {
                           fs::create_directory(f / "prefs.db");
                           WriteFile(f / "prefs.db" / "inside.txt", "keep me");
                       },
                       "unopenable", "cannot be opened", false, -1},
        MovedAsideCase{"UnreadableFile",
                       [](const fs::path& f) {
                           MakeGoodFile(f);
                           fs::permissions(f / "prefs.db", fs::perms::none);
                           MakeWorldReadable(f);
                       },
                       "unopenable", "cannot be opened", true, -1},
        MovedAsideCase{"ReadOnlyFile",
                       [](const fs::path& f) {
                           MakeGoodFile(f);
                           fs::permissions(f / "prefs.db", fs::perms::owner_read | fs::perms::group_read |
                                                               fs::perms::others_read);
                           MakeWorldReadable(f);
                       },
                       "unwritable", "is not writable", true, 1}),
    [](const auto& info) { return std::string(info.param.name); });

// When not even a fresh file can be made, play goes on with values in memory
// and whatever is in the folder stays as it was.
struct NoFileCase {
    const char* name;
    std::function<fs::path(const fs::path& temp)> make;  // returns the data folder to open
    const char* message;
    bool needsNonRoot;
};

// Failure messages name the case instead of dumping its bytes.
void PrintTo(const NoFileCase& c, std::ostream* out) {
    *out << c.name;
}

class SqlitePrefsNoFileTest : public SqlitePrefsStoreTest,
                              public ::testing::WithParamInterface<NoFileCase> {};

TEST_P(SqlitePrefsNoFileTest, PlayGoesOnInMemory) {
    const NoFileCase& c = GetParam();
    const fs::path data = c.make(folder.Path());
    const fs::path file = data / "prefs.db";
    const bool hadFile = fs::exists(file);
    const std::string original = hadFile ? ReadFile(file) : "";

    Observation seen;
    if (c.needsNonRoot) {
        if (!ObserveWithoutRoot(data, seen)) GTEST_SKIP() << "cannot run without root here";
    } else {
        seen = OpenAndObserve(data);
    }

    EXPECT_FALSE(seen.persistent);
    EXPECT_EQ(seen.readBack, 700);
    ASSERT_EQ(seen.errors.size(), 1u);
    EXPECT_TRUE(seen.errors[0].starts_with("PREFS: ")) << seen.errors[0];
    EXPECT_NE(seen.errors[0].find(file.string()), std::string::npos) << seen.errors[0];
    EXPECT_NE(seen.errors[0].find(c.message), std::string::npos) << seen.errors[0];
    EXPECT_NE(seen.errors[0].find("in memory"), std::string::npos) << seen.errors[0];

    EXPECT_EQ(fs::exists(file), hadFile);
    if (hadFile) {
        EXPECT_TRUE(ReadFile(file) == original) << "the file was changed";
    }
}

INSTANTIATE_TEST_SUITE_P(Folders, SqlitePrefsNoFileTest,
                         ::testing::Values(NoFileCase{"MissingFolder",
                                                      [](const fs::path& t) { return t / "missing"; },
                                                      "cannot create", false},
                                           NoFileCase{"FolderIsAFile",
                                                      [](const fs::path& t) {
                                                          WriteFile(t / "data", "a file");
                                                          return t / "data";
                                                      },
                                                      "cannot create", false},
                                           NoFileCase{"ReadOnlyFolder",
                                                      [](const fs::path& t) {
                                                          fs::permissions(t, fs::perms::all);
                                                          fs::create_directory(t / "data");
                                                          MakeReadOnlyFolder(t / "data");
                                                          return t / "data";
                                                      },
                                                      "cannot create", true},
                                           NoFileCase{"CorruptFileInReadOnlyFolder",
                                                      [](const fs::path& t) {
                                                          fs::permissions(t, fs::perms::all);
                                                          fs::create_directory(t / "data");
                                                          WriteFile(t / "data" / "prefs.db",
                                                                    std::string(4096, '\x33'));
                                                          MakeReadOnlyFolder(t / "data");
                                                          return t / "data";
                                                      },
                                                      "cannot be moved aside", true}),
                         [](const auto& info) { return std::string(info.param.name); });

// A file another program holds locked is sound: it must not be moved aside.
TEST_F(SqlitePrefsStoreTest, LockedFileIsLeftAloneAndPlayGoesOnInMemory) {
    MakeGoodFile(folder.Path());
    sqlite3* holder = nullptr;
    ASSERT_EQ(sqlite3_open(DbPath().c_str(), &holder), SQLITE_OK);
    ASSERT_EQ(
        sqlite3_exec(holder, "PRAGMA locking_mode=EXCLUSIVE; BEGIN EXCLUSIVE;", nullptr, nullptr, nullptr),
        SQLITE_OK);
    const std::string original = ReadFile(DbPath());

    Observation seen = OpenAndObserve(folder.Path());
    sqlite3_exec(holder, "COMMIT", nullptr, nullptr, nullptr);
    sqlite3_close(holder);

    EXPECT_FALSE(seen.persistent);
    EXPECT_EQ(seen.readBack, 700);
    EXPECT_EQ(seen.carried, 1) << "the saved progress is read while the lock is held";
    EXPECT_NE(seen.notSaved.find(DbPath().string()), std::string::npos) << seen.notSaved;
    ASSERT_EQ(seen.errors.size(), 1u);
    EXPECT_TRUE(seen.errors[0].starts_with("PREFS: " + DbPath().string() + " ")) << seen.errors[0];
    EXPECT_NE(seen.errors[0].find("leaving it as it is"), std::string::npos) << seen.errors[0];
    EXPECT_TRUE(FilesStartingWith(folder.Path(), "prefs.db.").empty());
    EXPECT_TRUE(ReadFile(DbPath()) == original) << "the file was changed";
    // Once the lock is gone the saved values are all there.
    SqlitePrefsStore store(folder.Path());
    EXPECT_EQ(store.GetInt("Sniper0", -1), 1);
    EXPECT_EQ(store.GetInt("totalCoins", -1), 300);
}

// A file another program is writing to: the error gives SQLite's cause,
// never the "not an error" a rolled-back transaction leaves behind.
TEST_F(SqlitePrefsStoreTest, FileBusyWithAnotherWriterNamesTheRealCause) {
    MakeGoodFile(folder.Path());
    sqlite3* holder = nullptr;
    ASSERT_EQ(sqlite3_open(DbPath().c_str(), &holder), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(holder, "BEGIN IMMEDIATE; UPDATE prefs SET int_value = 1 WHERE key = 'Sniper0';",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    Observation seen = OpenAndObserve(folder.Path());
    sqlite3_exec(holder, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(holder);

    ASSERT_FALSE(seen.errors.empty());
    for (const std::string& line : seen.errors) {
        EXPECT_EQ(line.find("not an error"), std::string::npos) << line;
        EXPECT_NE(line.find("locked"), std::string::npos) << line;
    }
}

// Another program holding the save for a couple of seconds at start is
// waited for: the run still saves.
TEST_F(SqlitePrefsStoreTest, ALockReleasedWithinAFewSecondsIsWaitedFor) {
    MakeGoodFile(folder.Path());
    sqlite3* holder = nullptr;
    ASSERT_EQ(sqlite3_open(DbPath().c_str(), &holder), SQLITE_OK);
    ASSERT_EQ(
        sqlite3_exec(holder, "BEGIN IMMEDIATE; UPDATE prefs SET int_value = 310 WHERE key = 'totalCoins';",
                     nullptr, nullptr, nullptr),
        SQLITE_OK);
    std::thread release([holder] {
        std::this_thread::sleep_for(std::chrono::milliseconds(2000));
        sqlite3_exec(holder, "COMMIT", nullptr, nullptr, nullptr);
    });
    LogCapture log;
    {
        SqlitePrefsStore store(folder.Path());
        release.join();
        EXPECT_TRUE(store.IsPersistent());
        EXPECT_TRUE(store.NotSavedReason().empty()) << store.NotSavedReason();
        EXPECT_EQ(store.GetInt("totalCoins", -1), 310) << "it read the file after the other program's write";
        store.SetInt("totalCoins", 900);
    }
    sqlite3_close(holder);
    EXPECT_EQ(log.Count(LogLevel::Error), 0u);
    EXPECT_EQ(SqlitePrefsStore(folder.Path()).GetInt("totalCoins", -1), 900);
}

// A save the game can read but not write (its folder is read-only): the run
// starts from the saved progress, not from zero, and writes nothing, also
// when the last run was killed and its newest writes are still in the -wal.
struct ReadOnlySaveCase {
    const char* name;
    bool killedWithAJournal;
};

void PrintTo(const ReadOnlySaveCase& c, std::ostream* out) {
    *out << c.name;
}

class SqlitePrefsReadOnlySaveTest : public SqlitePrefsStoreTest,
                                    public ::testing::WithParamInterface<ReadOnlySaveCase> {};

TEST_P(SqlitePrefsReadOnlySaveTest, IsReadWithoutWriting) {
    const fs::path data = folder.Path() / "data";
    fs::permissions(folder.Path(), fs::perms::all);
    fs::create_directory(data);
    if (GetParam().killedWithAJournal) {
        const pid_t child = fork();
        if (child == 0) {
            Log::SetStderr(false);
            auto* store = new SqlitePrefsStore(data);  // never closed: the -wal keeps the rows
            store->SetInt("Sniper0", 1);
            store->SetInt("totalCoins", 300);
            _exit(0);
        }
        int status = 0;
        waitpid(child, &status, 0);
        ASSERT_TRUE(fs::exists(data / "prefs.db-wal"));
    } else {
        MakeGoodFile(data);
    }
    MakeReadOnlyFolder(data);
    std::map<std::string, std::string> before;
    for (const auto& entry : fs::directory_iterator(data))
        before[entry.path().filename()] = ReadFile(entry.path());

    Observation seen;
    if (!ObserveWithoutRoot(data, seen)) GTEST_SKIP() << "cannot run without root here";
    fs::permissions(data, fs::perms::all);

    EXPECT_FALSE(seen.persistent);
    EXPECT_EQ(seen.carried, 1) << "the saved progress was not read";
    EXPECT_EQ(seen.readBack, 700);
    EXPECT_NE(seen.notSaved.find((data / "prefs.db").string()), std::string::npos) << seen.notSaved;
    std::map<std::string, std::string> after;
    for (const auto& entry : fs::directory_iterator(data))
        after[entry.path().filename()] = ReadFile(entry.path());
    EXPECT_TRUE(after == before) << "the folder changed";
}

INSTANTIATE_TEST_SUITE_P(Saves, SqlitePrefsReadOnlySaveTest,
                         ::testing::Values(ReadOnlySaveCase{"CleanExit", false},
                                           ReadOnlySaveCase{"KilledWithAJournal", true}),
                         [](const auto& info) { return std::string(info.param.name); });

// A single value the game cannot read ("totalCoins" as text, as a fraction,
// past the range of int) reads as absent; before the first write replaces
// it, the whole store is copied aside once, so the old value can be found.
struct DamagedValueCase {
    const char* name;
    const char* value;  // SQL literal put in place of the saved number
};

void PrintTo(const DamagedValueCase& c, std::ostream* out) {
    *out << c.name;
}

class SqlitePrefsDamagedValueTest : public SqlitePrefsStoreTest,
                                    public ::testing::WithParamInterface<DamagedValueCase> {};

TEST_P(SqlitePrefsDamagedValueTest, IsCopiedAsideOnceBeforeItIsReplaced) {
    MakeGoodFile(folder.Path());
    const std::string literal = GetParam().value;
    ASSERT_TRUE(
        Query(DbPath(), "UPDATE prefs SET int_value = " + literal + " WHERE key = 'totalCoins'").empty());
    const std::vector<std::string> original =
        Query(DbPath(), "SELECT quote(int_value) FROM prefs WHERE key = 'totalCoins'");

    LogCapture log;
    SqlitePrefsStore store(folder.Path());
    EXPECT_EQ(store.GetInt("totalCoins", 0), 0);
    store.SetInt("Sniper1", 1);  // another key: nothing to keep
    EXPECT_TRUE(FilesStartingWith(folder.Path(), "prefs.db.").empty());

    store.SetInt("totalCoins", 500);
    std::vector<fs::path> copies = FilesStartingWith(folder.Path(), "prefs.db.damaged-");
    ASSERT_EQ(copies.size(), 1u);
    EXPECT_EQ(Query(copies[0], "SELECT quote(int_value) FROM prefs WHERE key = 'totalCoins'"), original);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "copied the store to " + copies[0].string()))
        << "the log says so";

    store.SetInt("totalCoins", 600);
    store.DeleteKey("totalCoins");
    EXPECT_EQ(FilesStartingWith(folder.Path(), "prefs.db.damaged-").size(), 1u) << "copied once";
    EXPECT_EQ(FilesStartingWith(folder.Path(), "prefs.db.").size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(Values, SqlitePrefsDamagedValueTest,
                         ::testing::Values(DamagedValueCase{"Text", "'lots'"},
                                           DamagedValueCase{"Fraction", "1000.5"},
                                           DamagedValueCase{"PastTheRangeOfInt", "9223372036854775807"}),
                         [](const auto& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------------------
// Killed mid-run: a child writes increasing values and reports each write
// that returned; it is killed at a random moment.

TEST_F(SqlitePrefsStoreTest, WriteThatReturnedSurvivesSigkill) {
    const unsigned seed = std::random_device{}();
    SCOPED_TRACE(fmt::format("seed {}", seed));
    std::mt19937 random(seed);

    // Each acknowledgement names the key (0 the int, 1 the string) and the value.
    struct Ack {
        int key;
        int value;
    };
    for (int round = 0; round < 6; ++round) {
        SCOPED_TRACE(fmt::format("round {}", round));
        testing::TempFolder data;
        int channel[2];
        ASSERT_EQ(pipe(channel), 0);
        pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            close(channel[0]);
            SqlitePrefsStore store(data.Path());
            for (int value = 1; value < INT_MAX; ++value) {
                store.SetInt("GamePlayCount", value);
                Ack ack{0, value};
                if (write(channel[1], &ack, sizeof ack) != sizeof ack) break;
                store.SetString("Mode", fmt::format("{}", value));
                ack.key = 1;
                if (write(channel[1], &ack, sizeof ack) != sizeof ack) break;
            }
            _exit(0);
        }
        close(channel[1]);
        // Kill after a random number of acknowledged writes and a random short
        // pause, so that the kill lands anywhere inside a write.
        const int killAfter = std::uniform_int_distribution<int>(1, 3000)(random);
        const auto pause = std::chrono::microseconds(std::uniform_int_distribution<int>(0, 2000)(random));
        int acknowledged[2] = {0, 0};
        Ack ack{};
        for (int count = 0; count < killAfter && read(channel[0], &ack, sizeof ack) == sizeof ack; ++count) {
            acknowledged[ack.key] = ack.value;
        }
        std::this_thread::sleep_for(pause);
        kill(child, SIGKILL);
        int status = 0;
        waitpid(child, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status));
        // Writes acknowledged between the last read and the kill are still in the pipe.
        while (read(channel[0], &ack, sizeof ack) == sizeof ack) acknowledged[ack.key] = ack.value;
        close(channel[0]);
        ASSERT_GE(acknowledged[0], 1);

        const fs::path file = data.Path() / "prefs.db";
        EXPECT_EQ(Query(file, "PRAGMA integrity_check"), std::vector<std::string>{"ok"});
        LogCapture log;
        SqlitePrefsStore store(data.Path());
        EXPECT_TRUE(store.IsPersistent());
        const int storedInt = store.GetInt("GamePlayCount", 0);
        const int storedText = std::stoi(store.GetString("Mode", "0"));
        EXPECT_GE(storedInt, acknowledged[0]);
        EXPECT_GE(storedText, acknowledged[1]);
        // Nothing beyond the one write that may have been under way.
        EXPECT_LE(storedInt, acknowledged[0] + 1);
        EXPECT_LE(storedText, acknowledged[1] + 1);
        EXPECT_EQ(log.Count(LogLevel::Error), 0u);
        EXPECT_TRUE(FilesStartingWith(data.Path(), "prefs.db.").empty());
    }
}

}  // namespace
}  // namespace engine
