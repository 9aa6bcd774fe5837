// The log file in the data folder, kept to a bounded size: each run starts a
// fresh file and the last few runs' files are kept beside it as
// ridgefire.log.1 (the previous run), .2, ...; a run that writes more than
// a file's limit moves on to a fresh file the same way.
#pragma once

#include <cstddef>
#include <cstdio>
#include <string>
#include <string_view>

namespace engine {

class LogFile {
  public:
    struct Limits {
        int keptFiles = 3;                  ///< older files kept beside the current one
        size_t maxBytes = size_t{4} << 20;  ///< a file moves aside once it would pass this (4 MiB)
    };

    LogFile() = default;
    ~LogFile() { Close(); }
    LogFile(const LogFile&) = delete;
    LogFile& operator=(const LogFile&) = delete;

    /// Moves the files of earlier runs one place along (dropping the oldest)
    /// and starts `path` empty. False with the cause in `why` when it cannot be opened.
    bool Open(const std::string& path, const Limits& limits, std::string& why);
    void Close();
    bool isOpen() const { return file_ != nullptr; }

    /// Writes `line` and a newline, flushed; a line that would take the file
    /// past its limit first moves the file aside.
    void WriteLine(std::string_view line);

    /// "ridgefire.log.2" for `n` = 2; the path itself for 0.
    static std::string NumberedPath(const std::string& path, int n);

  private:
    void ShiftOldFiles();
    bool OpenFresh();

    std::FILE* file_ = nullptr;
    size_t bytes_ = 0;
    std::string path_;
    Limits limits_;
};

}  // namespace engine
