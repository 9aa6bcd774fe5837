// One copy of the game per data folder: each copy keeps the saved values in
// memory and writes them back whole, so two copies on one folder would undo
// each other's progress. The first copy holds an advisory lock on
// `ridgefire.lock` in the folder for the whole run; the system lets it go
// when the process ends, however it ends.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace engine {

class DataFolderLock {
  public:
    static constexpr std::string_view kFileName = "ridgefire.lock";

    enum class Result {
        Held,         // this run holds the folder
        InUse,        // another process holds it
        NotWritable,  // the lock file cannot be made: the folder cannot be written
    };

    DataFolderLock() = default;
    ~DataFolderLock();
    DataFolderLock(const DataFolderLock&) = delete;
    DataFolderLock& operator=(const DataFolderLock&) = delete;

    /// Tries once, without waiting, to take the lock of the existing
    /// `folder` (the lock file is made when missing). On NotWritable,
    /// `cause` says why (the system's message).
    Result Acquire(const std::filesystem::path& folder, std::string& cause);
    /// Lets the lock go (also done by the destructor).
    void Release();

  private:
    int fd_ = -1;
};

}  // namespace engine
