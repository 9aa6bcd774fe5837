// The game's one log sink (the device log): information, warning and error
// lines to stderr ("warning: text") and to a log file in the data folder,
// where each line carries its time and level ("2027-01-03 14:05:09.372
// info: text") and the last few runs are kept (LogFile). Control characters
// are written escaped. Engine subsystems tag their lines ("PREFS: ", "NAV: ",
// "ADS: "); tests capture lines with LogCapture.
#pragma once

#include <fmt/format.h>

#include <functional>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Info = 0, Warning = 1, Error = 2, None = 3 };

/// One line as it was written; `text` has no level prefix and no newline.
struct LogLine {
    LogLevel level;
    std::string text;
};

class Log {
  public:
    template <typename... Args>
    static void Info(fmt::format_string<Args...> format, Args&&... args) {
        Write(LogLevel::Info, fmt::format(format, std::forward<Args>(args)...));
    }
    template <typename... Args>
    static void Warning(fmt::format_string<Args...> format, Args&&... args) {
        Write(LogLevel::Warning, fmt::format(format, std::forward<Args>(args)...));
    }
    template <typename... Args>
    static void Error(fmt::format_string<Args...> format, Args&&... args) {
        Write(LogLevel::Error, fmt::format(format, std::forward<Args>(args)...));
    }

    /// Writes one line. Safe from any thread (the scene loader's worker logs too).
    static void Write(LogLevel level, std::string text);

    /// Lines below `level` are not written to stderr (captures still see them).
    static void SetLevel(LogLevel level);
    static LogLevel GetLevel();
    /// Lines below `level` are not written to the log file (default: every line).
    static void SetFileLevel(LogLevel level);
    /// Parses "info", "warning", "error" or "none"; false for anything else.
    static bool ParseLevel(std::string_view name, LogLevel& out);

    /// Writes lines to `path` from now on, after moving the earlier runs' files
    /// along (LogFile); returns false (and logs) when it cannot be opened.
    static bool OpenFile(const std::string& path);
    static void CloseFile();
    /// Turns the stderr copy on or off (tests turn it off to keep their output readable).
    static void SetStderr(bool on);

    static const char* LevelName(LogLevel level);

  private:
    friend class LogCapture;
    static void AddCapture(class LogCapture* capture);
    static void RemoveCapture(class LogCapture* capture);
};

/// Collects every line written while it lives (nested captures all see them).
class LogCapture {
  public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    std::vector<LogLine> Lines() const;
    /// True when some line of the given level (or any level) contains `text`.
    bool Contains(std::string_view text) const;
    bool Contains(LogLevel level, std::string_view text) const;
    size_t Count(LogLevel level) const;
    void Clear();

  private:
    friend class Log;
    void Add(const LogLine& line);
    mutable std::mutex mutex_;
    std::vector<LogLine> lines_;
};

}  // namespace engine
