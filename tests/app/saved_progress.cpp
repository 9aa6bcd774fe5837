// Reads prefs.db read-only and checks the saved progress a player relies on.
#include "tests/app/saved_progress.h"

#include <sqlite3.h>

#include <exception>
#include <optional>
#include <sstream>

#include "tests/app/game_process.h"

namespace ridgefire_test {
namespace {

// The first column of every row of `sql`, or one "error: ..." line.
std::vector<std::string> Rows(sqlite3* db, const char* sql) {
    std::vector<std::string> rows;
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(db, sql, -1, &statement, nullptr) != SQLITE_OK) {
        rows.push_back(std::string("error: ") + sqlite3_errmsg(db));
        return rows;
    }
    int rc;
    while ((rc = sqlite3_step(statement)) == SQLITE_ROW) {
        // SQLite gives a null pointer for an SQL NULL, and the text it does give lasts only until
        // the next step or finalize, so it is copied into the list here.
        const unsigned char* text = sqlite3_column_text(statement, 0);
        rows.emplace_back(text ? reinterpret_cast<const char*>(text) : "NULL");
    }
    // A step can also end in an error. The message then follows the rows already read, and it is
    // taken before finalize, since sqlite3_errmsg reports on the latest call.
    if (rc != SQLITE_DONE) rows.push_back(std::string("error: ") + sqlite3_errmsg(db));
    sqlite3_finalize(statement);
    return rows;
}

// The whole number stored under `key` in `--prefs-dump` lines ("key=value"); nothing when
// the key is missing or holds text.
std::optional<long long> IntOf(const std::vector<std::string>& dump, const std::string& key) {
    for (const std::string& line : dump) {
        // The "=" belongs to the match, so a key that is merely the start of a longer one does not
        // match it.
        if (line.rfind(key + "=", 0) != 0) continue;
        const std::string value = line.substr(key.size() + 1);
        if (value.empty() || value[0] == '"') return std::nullopt;
        try {
            // std::stoll throws when there are no digits or the number does not fit; both count as
            // no number.
            return std::stoll(value);
        } catch (const std::exception&) {
            return std::nullopt;
        }
    }
    return std::nullopt;
}

}  // namespace

std::vector<std::string> SavedProgressFaults(const std::filesystem::path& dataDir) {
    std::vector<std::string> faults;
    const std::filesystem::path file = dataDir / "prefs.db";
    sqlite3* db = nullptr;
    // Read-only mode also means a missing file is an error rather than created empty. A failed
    // open usually still leaves a handle, which holds the message and has to be closed.
    if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
        faults.push_back(file.string() + " does not open: " + sqlite3_errmsg(db));
        sqlite3_close(db);
        return faults;
    }
    const std::vector<std::string> check = Rows(db, "PRAGMA integrity_check");
    // A sound database answers with the single row "ok"; otherwise only the first row goes into
    // the report.
    if (check != std::vector<std::string>{"ok"})
        faults.push_back("integrity check: " + (check.empty() ? std::string("no answer") : check[0]));

    // Closed before the game starts, so this connection holds no lock on the store the game is
    // about to open.
    sqlite3_close(db);

    // The values as the game itself reads them.
    const GameResult dumped = RunGame({"--prefs-dump", "--data-dir", dataDir.string()}, dataDir);
    if (dumped.exitCode != 0) faults.push_back("--prefs-dump: " + dumped.Describe());
    std::vector<std::string> dump;
    std::istringstream lines(dumped.output);
    for (std::string line; std::getline(lines, line);) dump.push_back(line);

    if (std::optional<long long> coins = IntOf(dump, "totalCoins"); coins && *coins < 0)
        faults.push_back("totalCoins is " + std::to_string(*coins));
    for (const char* key : {"LastLevelUnlockClassicMode", "LastLevelUnLock", "LastLevelUnlockSpaceMode"}) {
        const std::optional<long long> count = IntOf(dump, key);
        // With 10 levels, 0 to 11 passes and 12 is a fault. A missing key is no fault.
        if (count && (*count < 0 || *count > kLevelsPerMode + 1))
            faults.push_back(std::string(key) + " is " + std::to_string(*count));
    }
    return faults;
}

}  // namespace ridgefire_test
