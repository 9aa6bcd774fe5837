// The preference store the game ships with: the player's progress in
// prefs.db (SQLite, WAL journal) in the data folder. Every row is read into
// memory at open and every write is committed before it returns, so a value
// survives the game being killed right after it was set.
#pragma once

#include <filesystem>
#include <set>
#include <string>
#include <string_view>

#include "engine/prefs/memory_prefs_store.h"
#include "engine/prefs/prefs_store.h"

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

/// A PrefsStore kept in `<folder>/prefs.db`.
///
/// Opening never fails and never deletes anything. A file that is not a
/// database, is corrupt, cannot be opened or cannot be written is renamed
/// `prefs.db.<fault>-<UTC time>` (with its -wal and -shm files), an error
/// naming the file and the cause is logged, and a fresh prefs.db is made in
/// its place; the values of a readable but unwritable file are carried over.
/// When no file can be made or used (a read-only folder, a file another
/// program keeps locked past a few seconds) the store reads what the file
/// holds without writing to it, logs it, keeps values in memory for the run
/// and says why in NotSavedReason(). A write that fails is logged with its
/// key and still changes the value seen by later reads in this run.
///
/// A single row that cannot be read (text or a fraction under an int, a
/// number past the range of int) reads as absent. Before the first write
/// that would replace such a row, the whole store is copied once to
/// `prefs.db.damaged-<UTC time>` (logged), so the old value is not lost.
///
/// Opened with Access::ReadOnly (what `--prefs-dump` uses) the store only
/// reads: it never creates, moves or writes a file, and its writes change
/// the in-memory values only.
///
/// Reads come from memory and do not touch the disk. Main thread only.
class SqlitePrefsStore final : public PrefsStore {
  public:
    static constexpr std::string_view kFileName = "prefs.db";

    enum class Access { ReadWrite, ReadOnly };

    /// Opens or creates `folder`/prefs.db. The folder must already exist
    /// (DataFolder::Create makes it); when it does not, values stay in memory.
    /// With Access::ReadOnly the file is only read, and a missing file is an
    /// empty store.
    explicit SqlitePrefsStore(const std::filesystem::path& folder, Access access = Access::ReadWrite);
    ~SqlitePrefsStore() override;
    SqlitePrefsStore(const SqlitePrefsStore&) = delete;
    SqlitePrefsStore& operator=(const SqlitePrefsStore&) = delete;

    int GetInt(std::string_view key, int defaultValue) const override;
    void SetInt(std::string_view key, int value) override;
    std::string GetString(std::string_view key, std::string_view defaultValue) const override;
    void SetString(std::string_view key, std::string_view value) override;
    bool HasKey(std::string_view key) const override;
    void DeleteKey(std::string_view key) override;
    std::vector<PrefsEntry> Entries() const override;

    /// False when no file could be made and values last only for this run.
    bool IsPersistent() const { return db_ != nullptr; }
    /// Why values last only for this run, for the player ("the data folder
    /// … cannot be written"); empty when they are saved or the store was
    /// opened read-only on purpose.
    const std::string& NotSavedReason() const { return notSavedReason_; }
    /// The path of prefs.db, whether or not it could be used.
    const std::filesystem::path& Path() const { return path_; }

  private:
    struct OpenError;

    void OpenForWriting();
    bool OpenFile(MemoryPrefsStore& rows, OpenError& error);
    bool CheckFile(OpenError& error);
    bool LoadRows(MemoryPrefsStore& rows, std::set<std::string, std::less<>>* damaged = nullptr);
    bool ReadWithoutWriting(MemoryPrefsStore& rows, std::string& cause);
    bool ReadFileAt(const std::string& uri, int flags, MemoryPrefsStore& rows, std::string& cause);
    bool ReadSnapshot(MemoryPrefsStore& rows, std::string& cause);
    void KeepInMemory(MemoryPrefsStore rows, std::string reason, bool readFile);
    void CopyAsideBeforeReplacing(std::string_view key);
    void CloseFile();
    bool AnyFileExists() const;
    bool MoveAside(std::string_view fault, std::filesystem::path& aside, std::string& why) const;
    void CarryOver(const MemoryPrefsStore& rows, const std::filesystem::path& from);
    void Commit(sqlite3_stmt* statement, std::string_view action, std::string_view key);
    void SaveRow(std::string_view key, PrefsKind kind, int intValue, std::string_view textValue);

    std::filesystem::path path_;
    sqlite3* db_ = nullptr;
    sqlite3_stmt* upsert_ = nullptr;
    sqlite3_stmt* delete_ = nullptr;
    MemoryPrefsStore cache_;                      // every row of the file; all reads are answered from here
    std::set<std::string, std::less<>> damaged_;  // keys whose row in the file could not be read
    bool damagedCopyKept_ = false;                // the store was copied aside before replacing one
    std::string notSavedReason_;
};

}  // namespace engine
