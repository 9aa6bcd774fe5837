// prefs.db reaching the disk itself, not only the page cache: a kill leaves the
// page cache to the system, which writes it out later, but a power cut or a
// crash of the system loses whatever was never synced. A file system shim
// between SQLite and the disk counts the syncs the store asks for, so that
// weakening the store's durability setting fails here.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <cstring>
#include <string>

#include "engine/core/log.h"
#include "engine/prefs/sqlite_prefs_store.h"
#include "tests/engine/prefs/temp_folder.h"

namespace engine {
namespace {

// Syncs asked of each kind of file since the shim was installed.
struct SyncCounts {
    int database = 0;
    int journal = 0;  // the write-ahead log
};

// A VFS that hands every call to the system's own one and counts xSync.
class SyncCountingVfs {
  public:
    SyncCountingVfs() {
        real_ = sqlite3_vfs_find(nullptr);
        vfs_ = *real_;
        vfs_.zName = "ridgefire-sync-counter";
        vfs_.szOsFile = static_cast<int>(sizeof(File)) + real_->szOsFile;
        vfs_.pAppData = this;
        vfs_.xOpen = &Open;
        installed_ = sqlite3_vfs_register(&vfs_, /*makeDflt=*/1) == SQLITE_OK;
    }
    ~SyncCountingVfs() {
        if (installed_) sqlite3_vfs_unregister(&vfs_);
        sqlite3_vfs_register(real_, 1);
    }
    SyncCountingVfs(const SyncCountingVfs&) = delete;
    SyncCountingVfs& operator=(const SyncCountingVfs&) = delete;

    bool installed() const { return installed_; }
    const SyncCounts& counts() const { return counts_; }

  private:
    // The shim's file: its own methods first, the system's file right after it.
    struct File {
        sqlite3_file base;
        SyncCountingVfs* owner;
        int* counter;  // null for files whose syncs do not matter here
        sqlite3_file* Real() { return reinterpret_cast<sqlite3_file*>(this + 1); }
    };

    static File* Of(sqlite3_file* f) { return reinterpret_cast<File*>(f); }

    static int Open(sqlite3_vfs* vfs, sqlite3_filename name, sqlite3_file* out, int flags, int* outFlags) {
        auto* self = static_cast<SyncCountingVfs*>(vfs->pAppData);
        File* file = Of(out);
        std::memset(file, 0, sizeof(File));
        const int rc = self->real_->xOpen(self->real_, name, file->Real(), flags, outFlags);
        if (rc != SQLITE_OK || !file->Real()->pMethods) return rc;
        file->owner = self;
        if (flags & SQLITE_OPEN_MAIN_DB) file->counter = &self->counts_.database;
        if (flags & SQLITE_OPEN_WAL) file->counter = &self->counts_.journal;
        self->methods_ = *file->Real()->pMethods;
        self->methods_.xClose = &Close;
        self->methods_.xSync = &Sync;
        ForwardTheRest(self->methods_);
        file->base.pMethods = &self->methods_;
        return rc;
    }

    static int Close(sqlite3_file* f) {
        sqlite3_file* real = Of(f)->Real();
        return real->pMethods->xClose(real);
    }

    static int Sync(sqlite3_file* f, int flags) {
        File* file = Of(f);
        if (file->counter) ++*file->counter;
        return file->Real()->pMethods->xSync(file->Real(), flags);
    }

    // Every other method goes straight to the system's file.
    static void ForwardTheRest(sqlite3_io_methods& m) {
        m.xRead = [](sqlite3_file* f, void* b, int n, sqlite3_int64 o) {
            return Of(f)->Real()->pMethods->xRead(Of(f)->Real(), b, n, o);
        };
        m.xWrite = [](sqlite3_file* f, const void* b, int n, sqlite3_int64 o) {
            return Of(f)->Real()->pMethods->xWrite(Of(f)->Real(), b, n, o);
        };
        m.xTruncate = [](sqlite3_file* f, sqlite3_int64 size) {
            return Of(f)->Real()->pMethods->xTruncate(Of(f)->Real(), size);
        };
        m.xFileSize = [](sqlite3_file* f, sqlite3_int64* size) {
            return Of(f)->Real()->pMethods->xFileSize(Of(f)->Real(), size);
        };
        m.xLock = [](sqlite3_file* f, int l) { return Of(f)->Real()->pMethods->xLock(Of(f)->Real(), l); };
        m.xUnlock = [](sqlite3_file* f, int l) { return Of(f)->Real()->pMethods->xUnlock(Of(f)->Real(), l); };
        m.xCheckReservedLock = [](sqlite3_file* f, int* out) {
            return Of(f)->Real()->pMethods->xCheckReservedLock(Of(f)->Real(), out);
        };
        m.xFileControl = [](sqlite3_file* f, int op, void* arg) {
            return Of(f)->Real()->pMethods->xFileControl(Of(f)->Real(), op, arg);
        };
        m.xSectorSize = [](sqlite3_file* f) { return Of(f)->Real()->pMethods->xSectorSize(Of(f)->Real()); };
        m.xDeviceCharacteristics = [](sqlite3_file* f) {
            return Of(f)->Real()->pMethods->xDeviceCharacteristics(Of(f)->Real());
        };
        if (m.iVersion < 2) return;
        m.xShmMap = [](sqlite3_file* f, int page, int size, int extend, void volatile** out) {
            return Of(f)->Real()->pMethods->xShmMap(Of(f)->Real(), page, size, extend, out);
        };
        m.xShmLock = [](sqlite3_file* f, int offset, int n, int flags) {
            return Of(f)->Real()->pMethods->xShmLock(Of(f)->Real(), offset, n, flags);
        };
        m.xShmBarrier = [](sqlite3_file* f) { Of(f)->Real()->pMethods->xShmBarrier(Of(f)->Real()); };
        m.xShmUnmap = [](sqlite3_file* f, int deleteFlag) {
            return Of(f)->Real()->pMethods->xShmUnmap(Of(f)->Real(), deleteFlag);
        };
        if (m.iVersion < 3) return;
        m.xFetch = [](sqlite3_file* f, sqlite3_int64 o, int n, void** out) {
            return Of(f)->Real()->pMethods->xFetch(Of(f)->Real(), o, n, out);
        };
        m.xUnfetch = [](sqlite3_file* f, sqlite3_int64 o, void* p) {
            return Of(f)->Real()->pMethods->xUnfetch(Of(f)->Real(), o, p);
        };
    }

    sqlite3_vfs* real_ = nullptr;
    sqlite3_vfs vfs_{};
    sqlite3_io_methods methods_{};  // the system's unix files all share one set
    SyncCounts counts_;
    bool installed_ = false;
};

class PrefsDurabilityTest : public ::testing::Test {
  protected:
    void SetUp() override { Log::SetStderr(false); }
    void TearDown() override { Log::SetStderr(true); }
    testing::TempFolder folder;
};

// The write-ahead log is synced before its pages are copied into prefs.db, and
// prefs.db after: with the sync setting at NORMAL that happens at every
// checkpoint, the last one when the game closes the store; FULL adds a sync of
// the log at each write. OFF never syncs, and a power cut can then lose or
// tear progress the player saw saved.
TEST_F(PrefsDurabilityTest, SavedProgressIsSyncedToTheDiskByTheTimeTheStoreCloses) {
    SyncCountingVfs shim;
    ASSERT_TRUE(shim.installed());
    {
        SqlitePrefsStore store(folder.Path());
        ASSERT_TRUE(store.IsPersistent());
        for (int coins = 100; coins <= 500; coins += 100) store.SetInt("totalCoins", coins);
        store.SetString("Mode", "Snow");
    }
    EXPECT_GE(shim.counts().journal, 1) << "the log holding the writes was never synced";
    EXPECT_GE(shim.counts().database, 1) << "prefs.db was never synced after the checkpoint";

    SqlitePrefsStore reopened(folder.Path());
    EXPECT_EQ(reopened.GetInt("totalCoins", 0), 500);
    EXPECT_EQ(reopened.GetString("Mode", ""), "Snow");
}

}  // namespace
}  // namespace engine
