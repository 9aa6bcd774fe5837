// The SQLite preference store: opening prefs.db (and recovering from a bad
// one), loading it into memory, and committing each write.
#include "engine/prefs/sqlite_prefs_store.h"

#include <fmt/format.h>
#include <sqlite3.h>

#include <stdlib.h>

#include <cctype>
#include <climits>
#include <ctime>
#include <system_error>
#include <vector>

#include "engine/core/log.h"

namespace engine {
namespace {

// Marks prefs.db as the game's own file ("RFPR").
constexpr int kApplicationId = 0x52465052;

const std::string& CreateSchemaSql() {
    static const std::string sql = fmt::format(
        "BEGIN;"
        "PRAGMA application_id = {};"
        "CREATE TABLE IF NOT EXISTS prefs ("
        " key TEXT PRIMARY KEY NOT NULL,"
        " kind TEXT NOT NULL,"
        " int_value INTEGER,"
        " text_value TEXT"
        ") WITHOUT ROWID;"
        "COMMIT",
        kApplicationId);
    return sql;
}
constexpr const char* kSelectAll = "SELECT key, kind, int_value, text_value FROM prefs";
constexpr const char* kUpsert =
    "INSERT INTO prefs (key, kind, int_value, text_value) VALUES (?1, ?2, ?3, ?4)"
    " ON CONFLICT (key) DO UPDATE SET"
    " kind = excluded.kind, int_value = excluded.int_value, text_value = excluded.text_value";
constexpr const char* kDelete = "DELETE FROM prefs WHERE key = ?1";

constexpr std::string_view kKindInt = "int";
constexpr std::string_view kKindString = "string";

// A busy timeout long enough for another process's short write, short
// enough not to freeze the game for long.
constexpr int kBusyTimeoutMs = 1000;
// At start a save held by another program (a backup tool, a sync client) is
// waited for longer before the run gives up on saving.
constexpr int kOpenBusyTimeoutMs = 5000;

// sqlite3_bind_text binds NULL for a null pointer, and an empty string_view
// may have one.
const char* TextData(std::string_view text) {
    return text.empty() ? "" : text.data();
}

std::string_view ColumnText(sqlite3_stmt* statement, int column) {
    const unsigned char* text = sqlite3_column_text(statement, column);
    if (text == nullptr) return {};
    return {reinterpret_cast<const char*>(text),
            static_cast<std::size_t>(sqlite3_column_bytes(statement, column))};
}

// Runs the statements of `sql` in turn, collecting the first column of each
// row into `rows` when given. Stops at the first failure (rolling back a
// transaction it opened).
int Run(sqlite3* db, const char* sql, std::vector<std::string>* rows = nullptr) {
    const char* next = sql;
    while (*next != '\0') {
        sqlite3_stmt* statement = nullptr;
        int rc = sqlite3_prepare_v2(db, next, -1, &statement, &next);
        if (rc == SQLITE_OK && statement != nullptr) {
            while ((rc = sqlite3_step(statement)) == SQLITE_ROW) {
                if (rows) rows->emplace_back(ColumnText(statement, 0));
            }
            sqlite3_finalize(statement);
            if (rc == SQLITE_DONE) rc = SQLITE_OK;
        }
        if (rc != SQLITE_OK) {
            if (!sqlite3_get_autocommit(db)) sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
            return rc;
        }
        if (statement == nullptr) break;  // only whitespace or comments were left
    }
    return SQLITE_OK;
}

// Why a call failed with `rc`: the connection's own message while it still
// describes that failure, else the text of the code. (A rollback after the
// failure resets the connection's message to "not an error".)
std::string CauseOf(sqlite3* db, int rc) {
    if (db != nullptr && sqlite3_extended_errcode(db) == rc) return sqlite3_errmsg(db);
    return sqlite3_errstr(rc);
}

std::string TimeStamp() {
    std::time_t now = std::time(nullptr);
    std::tm utc{};
    gmtime_r(&now, &utc);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%dT%H%M%SZ", &utc);
    return text;
}

bool Exists(const std::filesystem::path& path) {
    std::error_code error;
    return std::filesystem::exists(std::filesystem::symlink_status(path, error));
}

std::filesystem::path WithSuffix(const std::filesystem::path& path, std::string_view suffix) {
    std::filesystem::path result = path;
    result += suffix;
    return result;
}

constexpr std::string_view kCompanionSuffixes[] = {"", "-wal", "-shm"};

// `path` as an SQLite file: URI, with the characters a URI gives meaning to escaped.
std::string FileUri(const std::filesystem::path& path) {
    std::string uri = "file:";
    std::error_code error;
    std::filesystem::path absolute = std::filesystem::absolute(path, error);
    for (unsigned char c : (error ? path : absolute).string()) {
        if (std::isalnum(c) || c == '/' || c == '-' || c == '.' || c == '_' || c == '~')
            uri += static_cast<char>(c);
        else
            uri += fmt::format("%{:02X}", c);
    }
    return uri;
}

}  // namespace

// Why prefs.db could not be used, and what becomes of it.
struct SqlitePrefsStore::OpenError {
    enum class Fault {
        Corrupt,      // not a database, or damaged: moved aside
        Unopenable,   // the file cannot be opened or read: moved aside
        NotWritable,  // readable but read-only: moved aside, values carried over
        Foreign,      // a database, but not a preference file: moved aside
        Unavailable,  // locked by another process, disk full, out of memory: left alone
    };
    Fault fault = Fault::Unopenable;
    std::string cause;

    // The word in the moved-aside file's name.
    std::string_view Tag() const {
        switch (fault) {
            case Fault::Corrupt:
                return "corrupt";
            case Fault::Unopenable:
                return "unopenable";
            case Fault::NotWritable:
                return "unwritable";
            case Fault::Foreign:
                return "foreign";
            case Fault::Unavailable:
                return "unavailable";
        }
        return "bad";
    }
    std::string_view Description() const {
        switch (fault) {
            case Fault::Corrupt:
                return "is corrupt";
            case Fault::Unopenable:
                return "cannot be opened";
            case Fault::NotWritable:
                return "is not writable";
            case Fault::Foreign:
                return "is not a preference file";
            case Fault::Unavailable:
                return "cannot be used now";
        }
        return "is bad";
    }

    static Fault FromResult(int rc) {
        switch (rc) {
            case SQLITE_IOERR_SHMOPEN:
            case SQLITE_IOERR_SHMSIZE:
            case SQLITE_IOERR_SHMMAP:
            case SQLITE_IOERR_SHMLOCK:
            case SQLITE_IOERR_NOMEM:
                return Fault::Unavailable;
            default:
                break;
        }
        switch (rc & 0xff) {
            case SQLITE_CORRUPT:
            case SQLITE_NOTADB:
            case SQLITE_FORMAT:
                return Fault::Corrupt;
            case SQLITE_READONLY:
                return Fault::NotWritable;
            case SQLITE_ERROR:
            case SQLITE_SCHEMA:
            case SQLITE_CONSTRAINT:
            case SQLITE_MISMATCH:
                return Fault::Foreign;
            case SQLITE_BUSY:
            case SQLITE_LOCKED:
            case SQLITE_NOMEM:
            case SQLITE_FULL:
            case SQLITE_INTERRUPT:
                return Fault::Unavailable;
            default:
                return Fault::Unopenable;
        }
    }
};

SqlitePrefsStore::SqlitePrefsStore(const std::filesystem::path& folder, Access access)
    : path_(folder / std::filesystem::path(kFileName)) {
    if (access == Access::ReadWrite) {
        OpenForWriting();
        return;
    }
    MemoryPrefsStore rows;
    std::string cause;
    if (!AnyFileExists()) return;  // nothing saved yet: an empty store
    if (!ReadWithoutWriting(rows, cause))
        Log::Error("PREFS: cannot read {} ({}); no values", path_.string(), cause);
    cache_ = std::move(rows);
}

void SqlitePrefsStore::OpenForWriting() {
    MemoryPrefsStore rows;
    OpenError error;
    if (OpenFile(rows, error)) {
        cache_ = std::move(rows);
        return;
    }
    const std::string file = path_.string();
    if (!AnyFileExists()) {
        Log::Error("PREFS: cannot create {} ({}); keeping preferences in memory for this run", file,
                   error.cause);
        KeepInMemory({}, fmt::format("{} cannot be created ({})", file, error.cause), false);
        return;
    }
    if (error.fault == OpenError::Fault::Unavailable) {
        Log::Error("PREFS: {} {} ({}); leaving it as it is and keeping preferences in memory for this run",
                   file, error.Description(), error.cause);
        KeepInMemory(std::move(rows), fmt::format("{} {} ({})", file, error.Description(), error.cause),
                     true);
        return;
    }
    std::filesystem::path aside;
    std::string why;
    if (!MoveAside(error.Tag(), aside, why)) {
        Log::Error(
            "PREFS: {} {} ({}) and cannot be moved aside ({}); leaving it as it is and keeping preferences "
            "in memory for this run",
            file, error.Description(), error.cause, why);
        const bool readable =
            error.fault != OpenError::Fault::Corrupt && error.fault != OpenError::Fault::Foreign;
        KeepInMemory(readable ? std::move(rows) : MemoryPrefsStore(),
                     fmt::format("{} {} ({})", file, error.Description(), error.cause), readable);
        return;
    }
    Log::Error("PREFS: {} {} ({}); moved it aside to {} and starting with a fresh store", file,
               error.Description(), error.cause, aside.string());

    MemoryPrefsStore fresh;
    OpenError freshError;
    if (!OpenFile(fresh, freshError)) {
        Log::Error("PREFS: cannot create a fresh {} ({}); keeping preferences in memory for this run", file,
                   freshError.cause);
        cache_ = std::move(rows);
        notSavedReason_ = fmt::format("{} cannot be created ({})", file, freshError.cause);
        return;
    }
    cache_ = std::move(fresh);
    damaged_.clear();  // the moved-aside file keeps whatever could not be read
    CarryOver(rows, aside);
}

// The file is there but cannot be written: the progress it holds is read
// (without writing) so that the player keeps what was earned, for this run.
void SqlitePrefsStore::KeepInMemory(MemoryPrefsStore rows, std::string reason, bool readFile) {
    notSavedReason_ = std::move(reason);
    damaged_.clear();
    if (readFile && rows.Size() == 0 && AnyFileExists()) {
        std::string cause;
        if (!ReadWithoutWriting(rows, cause))
            Log::Warning("PREFS: cannot read {} either ({}); starting from no values", path_.string(), cause);
    }
    if (rows.Size() > 0)
        Log::Info("PREFS: read {} values from {} without writing to it", rows.Size(), path_.string());
    cache_ = std::move(rows);
}

SqlitePrefsStore::~SqlitePrefsStore() {
    CloseFile();
}

bool SqlitePrefsStore::OpenFile(MemoryPrefsStore& rows, OpenError& error) {
    rows.Clear();
    damaged_.clear();
    int rc = sqlite3_open_v2(path_.c_str(), &db_,
                             SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
    auto fail = [&](int result) {
        error.fault = OpenError::FromResult(result);
        error.cause = CauseOf(db_, result);
        CloseFile();
        return false;
    };
    auto failWith = [&](OpenError::Fault fault, std::string cause) {
        error.fault = fault;
        error.cause = std::move(cause);
        CloseFile();
        return false;
    };
    if (rc != SQLITE_OK) return fail(rc);
    sqlite3_extended_result_codes(db_, 1);
    sqlite3_busy_timeout(db_, kOpenBusyTimeoutMs);
    // Until the file is known to be ours and sound, closing must not write
    // to it (SQLite checkpoints the WAL into the file on close): a file that
    // is moved aside stays byte for byte what it was.
    sqlite3_db_config(db_, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);

    if (!CheckFile(error)) {
        CloseFile();
        return false;
    }
    // SQLite quietly opens a write-protected file read-only. Read what it
    // holds so that the values can move to the fresh file.
    if (sqlite3_db_readonly(db_, "main") == 1) {
        if (!LoadRows(rows)) rows.Clear();
        return failWith(OpenError::Fault::NotWritable, "the file is read-only");
    }

    std::vector<std::string> mode;
    if ((rc = Run(db_, "PRAGMA journal_mode=WAL", &mode)) != SQLITE_OK) return fail(rc);
    if (mode.empty() || mode[0] != "wal") {
        // Writes are still committed in another journal mode, only slower.
        Log::Warning("PREFS: {} cannot use the WAL journal here; staying in {} mode", path_.string(),
                     mode.empty() ? std::string("its") : mode[0]);
    }
    if ((rc = Run(db_, "PRAGMA synchronous=NORMAL")) != SQLITE_OK) return fail(rc);
    if ((rc = Run(db_, CreateSchemaSql().c_str())) != SQLITE_OK) return fail(rc);
    if ((rc = sqlite3_prepare_v3(db_, kUpsert, -1, SQLITE_PREPARE_PERSISTENT, &upsert_, nullptr)) !=
        SQLITE_OK) {
        return fail(rc);
    }
    if ((rc = sqlite3_prepare_v3(db_, kDelete, -1, SQLITE_PREPARE_PERSISTENT, &delete_, nullptr)) !=
        SQLITE_OK) {
        return fail(rc);
    }
    if (!LoadRows(rows, &damaged_)) return fail(sqlite3_extended_errcode(db_));
    sqlite3_db_config(db_, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
    sqlite3_busy_timeout(db_, kBusyTimeoutMs);
    return true;
}

bool SqlitePrefsStore::CheckFile(OpenError& error) {
    std::vector<std::string> check;
    if (int rc = Run(db_, "PRAGMA quick_check", &check); rc != SQLITE_OK) {
        error.fault = OpenError::FromResult(rc);
        error.cause = CauseOf(db_, rc);
        return false;
    }
    if (check != std::vector<std::string>{"ok"}) {
        std::string cause;
        for (const std::string& line : check) {
            if (cause.size() > 200) break;
            if (!cause.empty()) cause += "; ";
            cause += line;
        }
        error.fault = OpenError::Fault::Corrupt;
        error.cause = "integrity check: " + cause;
        return false;
    }
    // Ours carries the game's application id; an empty database is a new
    // file. Anything else belongs to someone else and is not touched.
    std::vector<std::string> id;
    std::vector<std::string> objects;
    int rc = Run(db_, "PRAGMA application_id", &id);
    if (rc == SQLITE_OK) rc = Run(db_, "SELECT count(*) FROM sqlite_schema", &objects);
    if (rc != SQLITE_OK || id.size() != 1 || objects.size() != 1) {
        error.fault = OpenError::FromResult(rc == SQLITE_OK ? SQLITE_CORRUPT : rc);
        error.cause = rc == SQLITE_OK ? "its header gives no application id" : CauseOf(db_, rc);
        return false;
    }
    if (id[0] != std::to_string(kApplicationId) && !(id[0] == "0" && objects[0] == "0")) {
        error.fault = OpenError::Fault::Foreign;
        error.cause = fmt::format("application id {}, {} schema objects", id[0], objects[0]);
        return false;
    }
    return true;
}

bool SqlitePrefsStore::LoadRows(MemoryPrefsStore& rows, std::set<std::string, std::less<>>* damaged) {
    sqlite3_stmt* select = nullptr;
    if (sqlite3_prepare_v2(db_, kSelectAll, -1, &select, nullptr) != SQLITE_OK) return false;
    int rc;
    while ((rc = sqlite3_step(select)) == SQLITE_ROW) {
        std::string_view key = ColumnText(select, 0);
        std::string_view kind = ColumnText(select, 1);
        // A row the game did not write (a hand-edited file) is skipped, so its
        // readers get their default; the next write of the key replaces it.
        if (kind == kKindInt && sqlite3_column_type(select, 2) == SQLITE_INTEGER) {
            sqlite3_int64 value = sqlite3_column_int64(select, 2);
            if (value >= INT_MIN && value <= INT_MAX) {
                rows.SetInt(key, static_cast<int>(value));
                continue;
            }
        } else if (kind == kKindString && sqlite3_column_type(select, 3) == SQLITE_TEXT) {
            rows.SetString(key, ColumnText(select, 3));
            continue;
        }
        Log::Warning("PREFS: ignoring the unreadable value of '{}' in {}", key, path_.string());
        if (damaged) damaged->emplace(key);
    }
    sqlite3_finalize(select);
    return rc == SQLITE_DONE;
}

// The file as it is, through SQLite's locks so that a running copy's last
// write is seen; nothing is created. With no -wal or -shm file (the usual
// state after a clean exit) the file is opened as immutable, since even a
// read-only WAL reader creates those two. When the file cannot be read in
// place (its folder is read-only and the reader needs a -shm file, or a
// lock is held), a private copy of it is read instead.
bool SqlitePrefsStore::ReadWithoutWriting(MemoryPrefsStore& rows, std::string& cause) {
    const bool companions = Exists(WithSuffix(path_, "-wal")) || Exists(WithSuffix(path_, "-shm"));
    const std::string uri = FileUri(path_) + (companions ? "?mode=ro" : "?immutable=1");
    if (ReadFileAt(uri, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, rows, cause)) return true;
    std::string snapshotCause;
    if (ReadSnapshot(rows, snapshotCause)) return true;
    cause += "; a copy of it: " + snapshotCause;
    return false;
}

bool SqlitePrefsStore::ReadFileAt(const std::string& uri, int flags, MemoryPrefsStore& rows,
                                  std::string& cause) {
    rows.Clear();
    CloseFile();
    OpenError error;
    int rc = sqlite3_open_v2(uri.c_str(), &db_, flags | SQLITE_OPEN_NOMUTEX, nullptr);
    bool read = rc == SQLITE_OK;
    if (read) {
        sqlite3_extended_result_codes(db_, 1);
        sqlite3_busy_timeout(db_, kBusyTimeoutMs);
        sqlite3_db_config(db_, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
        read = CheckFile(error) && LoadRows(rows);
        if (!read && error.cause.empty()) error.cause = sqlite3_errmsg(db_);
    } else {
        error.cause = db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(rc);
    }
    if (!read) {
        rows.Clear();
        cause = error.cause;
    }
    CloseFile();
    return read;
}

bool SqlitePrefsStore::ReadSnapshot(MemoryPrefsStore& rows, std::string& cause) {
    std::error_code error;
    std::filesystem::path temp = std::filesystem::temp_directory_path(error);
    std::string pattern = (temp / "ridgefire-prefs-XXXXXX").string();
    if (error || mkdtemp(pattern.data()) == nullptr) {
        cause = "no private folder to copy it to";
        return false;
    }
    const std::filesystem::path copyFolder(pattern);
    const std::filesystem::path copy = copyFolder / std::filesystem::path(kFileName);
    bool read = false;
    std::filesystem::copy_file(path_, copy, error);
    if (error) {
        cause = error.message();
    } else {
        // The -wal file holds the newest writes; the copy replays it.
        if (Exists(WithSuffix(path_, "-wal")))
            std::filesystem::copy_file(WithSuffix(path_, "-wal"), WithSuffix(copy, "-wal"), error);
        read = ReadFileAt(copy.string(), SQLITE_OPEN_READWRITE, rows, cause);
    }
    std::filesystem::remove_all(copyFolder, error);
    return read;
}

// Copies the store once, before the first write that replaces a row that
// could not be read, so that a person can still recover the old value.
void SqlitePrefsStore::CopyAsideBeforeReplacing(std::string_view key) {
    auto damaged = damaged_.find(key);
    if (damaged == damaged_.end()) return;
    damaged_.erase(damaged);
    if (damagedCopyKept_ || !db_) return;
    damagedCopyKept_ = true;
    const std::filesystem::path base = WithSuffix(path_, fmt::format(".damaged-{}", TimeStamp()));
    std::filesystem::path aside = base;
    for (int attempt = 2; Exists(aside); ++attempt) aside = WithSuffix(base, fmt::format("-{}", attempt));
    sqlite3_stmt* vacuum = nullptr;
    int rc = sqlite3_prepare_v2(db_, "VACUUM INTO ?1", -1, &vacuum, nullptr);
    const std::string target = aside.string();
    if (rc == SQLITE_OK) {
        sqlite3_bind_text(vacuum, 1, target.c_str(), static_cast<int>(target.size()), SQLITE_STATIC);
        rc = sqlite3_step(vacuum);
    }
    sqlite3_finalize(vacuum);
    if (rc == SQLITE_DONE) {
        Log::Warning(
            "PREFS: the unreadable value of '{}' in {} is about to be replaced; copied the store to {} first",
            key, path_.string(), target);
    } else {
        Log::Error(
            "PREFS: the unreadable value of '{}' in {} is about to be replaced and the store could not be "
            "copied to {} first ({})",
            key, path_.string(), target, sqlite3_errmsg(db_));
    }
}

void SqlitePrefsStore::CloseFile() {
    sqlite3_finalize(upsert_);
    sqlite3_finalize(delete_);
    upsert_ = nullptr;
    delete_ = nullptr;
    if (int rc = db_ ? sqlite3_close(db_) : SQLITE_OK; rc != SQLITE_OK) {
        Log::Error("PREFS: closing {} failed ({})", path_.string(), CauseOf(db_, rc));
        sqlite3_close_v2(db_);
    }
    db_ = nullptr;
}

bool SqlitePrefsStore::AnyFileExists() const {
    for (std::string_view suffix : kCompanionSuffixes) {
        if (Exists(WithSuffix(path_, suffix))) return true;
    }
    return false;
}

bool SqlitePrefsStore::MoveAside(std::string_view fault, std::filesystem::path& aside,
                                 std::string& why) const {
    const std::filesystem::path base = WithSuffix(path_, fmt::format(".{}-{}", fault, TimeStamp()));
    for (int attempt = 1;; ++attempt) {
        aside = attempt == 1 ? base : WithSuffix(base, fmt::format("-{}", attempt));
        bool taken = false;
        for (std::string_view suffix : kCompanionSuffixes) taken = taken || Exists(WithSuffix(aside, suffix));
        if (!taken) break;
    }
    // The -wal and -shm files keep their suffixes so that the moved set still
    // opens as one database for anyone recovering it.
    for (std::string_view suffix : kCompanionSuffixes) {
        const std::filesystem::path from = WithSuffix(path_, suffix);
        if (!Exists(from)) continue;
        std::error_code error;
        std::filesystem::rename(from, WithSuffix(aside, suffix), error);
        if (error) {
            why = fmt::format("{}: {}", from.string(), error.message());
            return false;
        }
    }
    return true;
}

void SqlitePrefsStore::CarryOver(const MemoryPrefsStore& rows, const std::filesystem::path& from) {
    if (rows.Size() == 0) return;
    Run(db_, "BEGIN");
    for (const PrefsEntry& entry : rows.Entries()) {
        if (entry.kind == PrefsKind::Int) {
            SetInt(entry.key, entry.intValue);
        } else {
            SetString(entry.key, entry.textValue);
        }
    }
    if (int rc = Run(db_, "COMMIT"); rc != SQLITE_OK) {
        // Run() rolled the transaction back; the values still hold for this run.
        Log::Error("PREFS: could not save the values carried over from {} ({})", from.string(),
                   sqlite3_errstr(rc));
        return;
    }
    Log::Info("PREFS: carried {} values over from {}", rows.Size(), from.string());
}

void SqlitePrefsStore::Commit(sqlite3_stmt* statement, std::string_view action, std::string_view key) {
    int rc = sqlite3_step(statement);
    if (rc != SQLITE_DONE) {
        Log::Error("PREFS: could not {} '{}' in {} ({}); the change holds for this run only", action, key,
                   path_.string(), CauseOf(db_, rc));
    }
    sqlite3_reset(statement);
    sqlite3_clear_bindings(statement);
}

void SqlitePrefsStore::SaveRow(std::string_view key, PrefsKind kind, int intValue,
                               std::string_view textValue) {
    if (!upsert_) return;
    sqlite3_bind_text(upsert_, 1, TextData(key), static_cast<int>(key.size()), SQLITE_STATIC);
    if (kind == PrefsKind::Int) {
        sqlite3_bind_text(upsert_, 2, kKindInt.data(), static_cast<int>(kKindInt.size()), SQLITE_STATIC);
        sqlite3_bind_int64(upsert_, 3, intValue);
        sqlite3_bind_null(upsert_, 4);
    } else {
        sqlite3_bind_text(upsert_, 2, kKindString.data(), static_cast<int>(kKindString.size()),
                          SQLITE_STATIC);
        sqlite3_bind_null(upsert_, 3);
        sqlite3_bind_text(upsert_, 4, TextData(textValue), static_cast<int>(textValue.size()), SQLITE_STATIC);
    }
    Commit(upsert_, "save", key);
}

int SqlitePrefsStore::GetInt(std::string_view key, int defaultValue) const {
    return cache_.GetInt(key, defaultValue);
}

void SqlitePrefsStore::SetInt(std::string_view key, int value) {
    CopyAsideBeforeReplacing(key);
    cache_.SetInt(key, value);
    SaveRow(key, PrefsKind::Int, value, {});
}

std::string SqlitePrefsStore::GetString(std::string_view key, std::string_view defaultValue) const {
    return cache_.GetString(key, defaultValue);
}

void SqlitePrefsStore::SetString(std::string_view key, std::string_view value) {
    CopyAsideBeforeReplacing(key);
    // Save before touching the cache: `value` may point into the cached string.
    SaveRow(key, PrefsKind::String, 0, value);
    cache_.SetString(key, value);
}

bool SqlitePrefsStore::HasKey(std::string_view key) const {
    return cache_.HasKey(key);
}

void SqlitePrefsStore::DeleteKey(std::string_view key) {
    CopyAsideBeforeReplacing(key);
    if (delete_) {
        sqlite3_bind_text(delete_, 1, TextData(key), static_cast<int>(key.size()), SQLITE_STATIC);
        Commit(delete_, "delete", key);
    }
    cache_.DeleteKey(key);
}

std::vector<PrefsEntry> SqlitePrefsStore::Entries() const {
    return cache_.Entries();
}

}  // namespace engine
