// The log sink: formatting, the stderr and file copies, and test captures.
#include "engine/core/log.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <ctime>

#include "engine/core/log_file.h"
#include "engine/core/printable_text.h"

namespace engine {
namespace {

// Sends each message to the captures, stderr and the log file under one mutex. Captures get the
// raw text at any level; the other two get a printable form, each filtered by its own level. The
// setters take the same mutex, so settings cannot change halfway through a line. That mutex is not
// recursive, so code holding it must not log.
struct LogState {
    std::mutex mutex;
    LogLevel level = LogLevel::Info;      // stderr's
    LogLevel fileLevel = LogLevel::Info;  // the log file's
    bool toStderr = true;
    LogFile file;
    std::vector<LogCapture*> captures;
};

// A function-local static is built on first use, so logging works even from another file's static
// initialisers.
LogState& State() {
    static LogState state;
    return state;
}

// "2027-01-03 14:05:09.372", local time: when the line was written, as the player's clock reads.
std::string TimeStamp() {
    const auto now = std::chrono::system_clock::now();
    const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
    // Keeps the part below one second: a count ending in 5007 ms leaves 7, which {:03} prints as
    // ".007".
    const auto millis =
        std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() % 1000;
    std::tm local{};
    // localtime_r fills the caller's struct, not a static buffer shared with other threads.
    localtime_r(&seconds, &local);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S", &local);
    return fmt::format("{}.{:03}", text, millis);
}

}  // namespace

// ParseLevel compares against these words too, so changing one changes the names it accepts.
const char* Log::LevelName(LogLevel level) {
    switch (level) {
        case LogLevel::Info:
            return "info";
        case LogLevel::Warning:
            return "warning";
        case LogLevel::Error:
            return "error";
        case LogLevel::None:
            return "none";
    }
    return "?";
}

void Log::Write(LogLevel level, std::string text) {
    LogState& s = State();
    // Held to the end, so lines stay whole and reach captures, stderr and file in the same order.
    std::lock_guard lock(s.mutex);
    LogLine line{level, std::move(text)};
    for (LogCapture* c : s.captures) c->Add(line);
    // Names, paths and values from outside the game are in the text: nothing in
    // it may steer the terminal or break the one-line-per-entry file.
    const std::string shown = PrintableText(line.text);
    // The terminal marks what needs a look; the file, read later, says when and how bad for every line.
    if (s.toStderr && level >= s.level) {
        const char* mark = level == LogLevel::Error     ? "error: "
                           : level == LogLevel::Warning ? "warning: "
                                                        : "";
        std::fprintf(stderr, "%s%s\n", mark, shown.c_str());
    }
    // The >= tests rely on the enum rising with severity. The stamp is taken under the lock, so
    // stamps are read in the order lines are written.
    if (s.file.isOpen() && level >= s.fileLevel)
        s.file.WriteLine(fmt::format("{} {}: {}", TimeStamp(), LevelName(level), shown));
}

void Log::SetLevel(LogLevel level) {
    std::lock_guard lock(State().mutex);
    State().level = level;
}

void Log::SetFileLevel(LogLevel level) {
    std::lock_guard lock(State().mutex);
    State().fileLevel = level;
}

LogLevel Log::GetLevel() {
    std::lock_guard lock(State().mutex);
    return State().level;
}

// The match is exact and case-sensitive: "warning" is accepted, "Warning" is not. On failure `out`
// keeps its old value.
bool Log::ParseLevel(std::string_view name, LogLevel& out) {
    for (LogLevel l : {LogLevel::Info, LogLevel::Warning, LogLevel::Error, LogLevel::None}) {
        if (name == LevelName(l)) {
            out = l;
            return true;
        }
    }
    return false;
}

bool Log::OpenFile(const std::string& path) {
    std::string why;
    bool opened = false;
    {
        // The inner block releases the mutex before the failure is logged; logging inside it would
        // lock the same mutex twice on one thread.
        std::lock_guard lock(State().mutex);
        opened = State().file.Open(path, LogFile::Limits{}, why);
    }
    if (!opened) Error("LOG: cannot open the log file {} ({})", path, why);
    return opened;
}

void Log::CloseFile() {
    std::lock_guard lock(State().mutex);
    State().file.Close();
}

void Log::SetStderr(bool on) {
    std::lock_guard lock(State().mutex);
    State().toStderr = on;
}

// Only the pointer is kept, so the capture must stay alive until RemoveCapture.
void Log::AddCapture(LogCapture* capture) {
    std::lock_guard lock(State().mutex);
    State().captures.push_back(capture);
}

void Log::RemoveCapture(LogCapture* capture) {
    std::lock_guard lock(State().mutex);
    auto& v = State().captures;
    v.erase(std::remove(v.begin(), v.end(), capture), v.end());
}

LogCapture::LogCapture() {
    Log::AddCapture(this);
}
// Write walks the captures under the mutex RemoveCapture takes, so once this returns no other
// thread can still be adding to this object.
LogCapture::~LogCapture() {
    Log::RemoveCapture(this);
}

// Write calls this with the log's mutex held, so the lock order is that one, then mutex_. The
// readers below take mutex_ alone and never reverse it.
void LogCapture::Add(const LogLine& line) {
    std::lock_guard lock(mutex_);
    lines_.push_back(line);
}

// Returns a copy, so the caller can walk it while other threads go on logging.
std::vector<LogLine> LogCapture::Lines() const {
    std::lock_guard lock(mutex_);
    return lines_;
}

// Looks within one line at a time; an empty `text` matches as soon as any line is held.
bool LogCapture::Contains(std::string_view text) const {
    std::lock_guard lock(mutex_);
    return std::any_of(lines_.begin(), lines_.end(),
                       [&](const LogLine& l) { return l.text.find(text) != std::string::npos; });
}

// Level and text must match on the same line.
bool LogCapture::Contains(LogLevel level, std::string_view text) const {
    std::lock_guard lock(mutex_);
    return std::any_of(lines_.begin(), lines_.end(), [&](const LogLine& l) {
        return l.level == level && l.text.find(text) != std::string::npos;
    });
}

// Counts this exact level, not those above it.
size_t LogCapture::Count(LogLevel level) const {
    std::lock_guard lock(mutex_);
    return std::count_if(lines_.begin(), lines_.end(), [&](const LogLine& l) { return l.level == level; });
}

void LogCapture::Clear() {
    std::lock_guard lock(mutex_);
    lines_.clear();
}

}  // namespace engine
