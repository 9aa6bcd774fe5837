// Appending analytics lines. Each line goes out in one write() on a file
// opened with O_APPEND, so a crash leaves whole lines and two runs writing at
// once cannot interleave within a line.
#include "engine/services/analytics.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <ctime>

#include "engine/core/log.h"
#include "engine/services/json_text.h"

namespace engine {
namespace {

// All events share this path and the flag below, neither of them locked. SetFile replaces both
// together, FormatLine builds the text, and Append opens the path afresh for each event, so no
// descriptor stays open between events.
std::filesystem::path file;
bool failureLogged = false;

std::string UtcStamp(Clock::TimePoint when) {
    const auto millis = std::chrono::floor<std::chrono::milliseconds>(when.time_since_epoch()).count();
    // Integer division truncates towards zero, so an instant 1 ms before 1970 first gives 0
    // seconds and a fraction of -1. The correction below turns that into second -1 and 999,
    // stamped 23:59:59.999.
    std::time_t seconds = static_cast<std::time_t>(millis / 1000);
    long long fraction = millis % 1000;
    if (fraction < 0) {  // instants before 1970 round towards the past
        fraction += 1000;
        --seconds;
    }
    std::tm utc{};
    gmtime_r(&seconds, &utc);
    return fmt::format("{:04}-{:02}-{:02}T{:02}:{:02}:{:02}.{:03}Z", utc.tm_year + 1900, utc.tm_mon + 1,
                       utc.tm_mday, utc.tm_hour, utc.tm_min, utc.tm_sec, fraction);
}

void NoteFailure(const std::string& cause) {
    // Only SetFile lowers the flag; a later write that succeeds does not, so one file logs at most
    // one failure.
    if (failureLogged) return;
    failureLogged = true;
    Log::Error("SERVICES: cannot write analytics to {}: {}; events are dropped", file.string(), cause);
}

bool Append(const std::string& line) {
    const int fd = ::open(file.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0) {
        NoteFailure(std::strerror(errno));
        return false;
    }
    std::size_t written = 0;
    bool ok = true;
    // A write may take fewer bytes than asked, so the loop goes on from the first unwritten byte.
    // An interrupted call is simply repeated.
    while (written < line.size()) {
        const ssize_t n = ::write(fd, line.data() + written, line.size() - written);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            NoteFailure(n < 0 ? std::strerror(errno) : "nothing was written");
            ok = false;
            break;
        }
        written += static_cast<std::size_t>(n);
    }
    // The close comes first in the condition, so the descriptor is released even after a failed
    // write. It can also report an error the writes did not.
    if (::close(fd) != 0 && ok) {
        NoteFailure(std::strerror(errno));
        ok = false;
    }
    return ok;
}

}  // namespace

void Analytics::SetFolder(const std::filesystem::path& dataFolder) {
    SetFile(dataFolder / kFileName);
}

void Analytics::SetFile(const std::filesystem::path& path) {
    file = path;
    failureLogged = false;
}

const std::filesystem::path& Analytics::File() {
    return file;
}

std::string Analytics::FormatLine(Clock::TimePoint when, std::string_view name, const Params& params) {
    // The stamp holds only digits and fixed punctuation and goes in unescaped; the name, keys and
    // values come from callers and are quoted. Empty params still give an empty object.
    std::string line = "{\"time\":\"" + UtcStamp(when) + "\",\"name\":";
    JsonText::AppendQuoted(line, name);
    line += ",\"params\":{";
    bool first = true;
    for (const auto& [key, value] : params) {
        if (!first) line.push_back(',');
        first = false;
        JsonText::AppendQuoted(line, key);
        line.push_back(':');
        JsonText::AppendQuoted(line, value);
    }
    line += "}}";
    return line;
}

bool Analytics::CustomEvent(std::string_view name) {
    return CustomEvent(name, Params{});
}

bool Analytics::CustomEvent(std::string_view name, const Params& params) {
    if (name.empty()) {
        Log::Error("SERVICES: an analytics event with no name was dropped");
        return false;
    }
    std::string line = FormatLine(Clock::Now(), name, params);
    if (file.empty()) {
        Log::Info("SERVICES: analytics (no file) {}", line);
        return false;
    }
    // Added only here, so the logged line above and FormatLine's result stay free of it.
    line.push_back('\n');
    return Append(line);
}

}  // namespace engine
