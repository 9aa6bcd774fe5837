// The pending-notification list in the preference store. Read and written
// whole on each change: a claim schedules 90 of them, a few kilobytes.
#include "engine/services/notifications.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <ctime>

#include "engine/core/log.h"
#include "engine/prefs/prefs.h"
#include "engine/services/services.h"

namespace engine {
namespace {

// No list is held in memory between calls. Pending() parses and sorts the stored text, Schedule()
// and TakeDue() change the list it returns and write it back through Store(), and ShowDue() passes
// what TakeDue() removed to the service backend. Both editing methods rely on the sorted order.
// Serialise() and Parse() are two halves of one format, so a change to the fields or escapes on
// one side needs the matching change on the other.
constexpr std::string_view kHeader = "ridgefire-notifications 1";
// The due time, four colour components and four texts: the count Serialise() writes and the
// indices ParseLine() reads.
constexpr std::size_t kFieldCount = 9;

// Leaves no raw tab or line break in a text, so those bytes can only be separators in the stored
// list. The backslash is escaped too; otherwise a title holding a backslash followed by 't' would
// come back as a tab.
void AppendEscaped(std::string& out, std::string_view text) {
    for (char c : text) {
        switch (c) {
            case '\\':
                out += "\\\\";
                break;
            case '\t':
                out += "\\t";
                break;
            case '\n':
                out += "\\n";
                break;
            case '\r':
                out += "\\r";
                break;
            default:
                out.push_back(c);
        }
    }
}

// Reverses AppendEscaped(). An unknown escape or a lone backslash at the end fails the field;
// `out` may then hold part of the text.
bool Unescape(std::string_view field, std::string& out) {
    out.clear();
    for (std::size_t i = 0; i < field.size(); ++i) {
        if (field[i] != '\\') {
            out.push_back(field[i]);
            continue;
        }
        if (++i == field.size()) return false;
        switch (field[i]) {
            case '\\':
                out.push_back('\\');
                break;
            case 't':
                out.push_back('\t');
                break;
            case 'n':
                out.push_back('\n');
                break;
            case 'r':
                out.push_back('\r');
                break;
            default:
                return false;
        }
    }
    return true;
}

// The number must fill the whole field: "12x" stops before the end and fails, as does an empty
// field.
template <typename T>
bool ParseNumber(std::string_view field, T& out) {
    const char* end = field.data() + field.size();
    auto [ptr, ec] = std::from_chars(field.data(), end, out);
    return ec == std::errc() && ptr == end;
}

// Splits at raw tabs first and unescapes afterwards, so an escaped tab never splits a text. An
// empty field still counts: a line ending in a tab has an empty large icon. On false, `n` may be
// partly filled and must be discarded.
bool ParseLine(std::string_view line, Notification& n) {
    std::vector<std::string_view> fields;
    std::size_t start = 0;
    while (true) {
        const std::size_t tab = line.find('\t', start);
        fields.push_back(
            line.substr(start, tab == std::string_view::npos ? std::string_view::npos : tab - start));
        if (tab == std::string_view::npos) break;
        start = tab + 1;
    }
    if (fields.size() != kFieldCount) return false;
    return ParseNumber(fields[0], n.dueUtcSeconds) && ParseNumber(fields[1], n.colour.r) &&
           ParseNumber(fields[2], n.colour.g) && ParseNumber(fields[3], n.colour.b) &&
           ParseNumber(fields[4], n.colour.a) && Unescape(fields[5], n.title) &&
           Unescape(fields[6], n.message) && Unescape(fields[7], n.smallIcon) &&
           Unescape(fields[8], n.largeIcon);
}

void SortByDue(std::vector<Notification>& list) {
    std::stable_sort(list.begin(), list.end(), [](const Notification& a, const Notification& b) {
        return a.dueUtcSeconds < b.dueUtcSeconds;
    });
}

// An empty list removes the key instead of storing a bare header; Pending() reads a missing key as
// an empty list.
void Store(const std::vector<Notification>& list) {
    if (list.empty())
        Prefs::DeleteKey(Notifications::kPrefsKey);
    else
        Prefs::SetString(Notifications::kPrefsKey, Notifications::Serialise(list));
}

std::string OneLine(std::string_view text) {
    std::string out(text);
    for (char& c : out)
        if (c == '\n' || c == '\r' || c == '\t') c = ' ';
    return out;
}

}  // namespace

std::string Notifications::Serialise(const std::vector<Notification>& notifications) {
    std::string out(kHeader);
    out.push_back('\n');
    for (const Notification& n : notifications) {
        out += fmt::format("{}\t{}\t{}\t{}\t{}\t", n.dueUtcSeconds, n.colour.r, n.colour.g, n.colour.b,
                           n.colour.a);
        AppendEscaped(out, n.title);
        out.push_back('\t');
        AppendEscaped(out, n.message);
        out.push_back('\t');
        AppendEscaped(out, n.smallIcon);
        out.push_back('\t');
        AppendEscaped(out, n.largeIcon);
        out.push_back('\n');
    }
    return out;
}

std::vector<Notification> Notifications::Parse(std::string_view text, bool* damaged) {
    std::vector<Notification> list;
    if (damaged) *damaged = false;
    // Nothing stored is a normal state, not damage; without this return the header check would log
    // an error.
    if (text.empty()) return list;
    std::size_t lineEnd = text.find('\n');
    // With no line feed at all, the whole text is compared, so a header alone is a valid empty
    // list and the loop below does not run.
    if (text.substr(0, lineEnd) != kHeader) {
        Log::Error(
            "SERVICES: the stored notification list has an unknown format; pending notifications dropped");
        if (damaged) *damaged = true;
        return list;
    }
    int lineNumber = 1;
    int malformed = 0;
    int firstMalformed = 0;
    while (lineEnd != std::string_view::npos) {
        const std::size_t start = lineEnd + 1;
        lineEnd = text.find('\n', start);
        const std::string_view line =
            text.substr(start, lineEnd == std::string_view::npos ? lineEnd : lineEnd - start);
        ++lineNumber;
        // Serialise() ends each line with a line feed, which leaves an empty piece after the last
        // one.
        if (line.empty()) continue;
        Notification n;
        if (ParseLine(line, n)) {
            list.push_back(std::move(n));
        } else if (malformed++ == 0) {
            firstMalformed = lineNumber;
        }
    }
    if (malformed > 0) {
        Log::Error(
            "SERVICES: {} stored notification(s) were malformed (the first on line {}) and were dropped",
            malformed, firstMalformed);
        if (damaged) *damaged = true;
    }
    return list;
}

bool Notifications::Schedule(std::string_view title, std::string_view message, double delaySeconds,
                             std::string_view smallIcon, std::string_view largeIcon, Color colour) {
    // NaN needs its own test because every comparison with it is false. The upper limit also
    // catches positive infinity and keeps the rounding below within 64 bits; negative infinity
    // goes on to the next check and becomes 0.
    if (std::isnan(delaySeconds) || delaySeconds > kMaxDelaySeconds) {
        Log::Error("SERVICES: notification '{}' has a delay of {} s, which cannot be scheduled",
                   OneLine(title), delaySeconds);
        return false;
    }
    if (delaySeconds < 0) {
        Log::Warning("SERVICES: notification '{}' has a negative delay ({} s); it is due now", OneLine(title),
                     delaySeconds);
        delaySeconds = 0;
    }
    Notification n;
    // Halves round away from zero: a delay of 2.5 s is stored as 3, and 0.4 s is due in the
    // current second.
    n.dueUtcSeconds = Clock::NowUtcSeconds() + std::llround(delaySeconds);
    n.title = std::string(title);
    n.message = std::string(message);
    n.smallIcon = std::string(smallIcon);
    n.largeIcon = std::string(largeIcon);
    n.colour = colour;

    std::vector<Notification> list = Pending();
    // After every entry with the same or an earlier time: equal times keep their scheduling order.
    auto at =
        std::upper_bound(list.begin(), list.end(), n.dueUtcSeconds,
                         [](int64_t due, const Notification& other) { return due < other.dueUtcSeconds; });
    list.insert(at, std::move(n));
    Store(list);
    return true;
}

void Notifications::CancelAll() {
    Prefs::DeleteKey(kPrefsKey);
}

std::vector<Notification> Notifications::Pending() {
    bool damaged = false;
    std::vector<Notification> list = Parse(Prefs::GetString(kPrefsKey, ""), &damaged);
    // The stored order is not taken on trust: the binary search in Schedule() and the prefix cut
    // in TakeDue() both need a list sorted by due time.
    SortByDue(list);
    // What could not be read is dropped from the store too, so that it is
    // read, and reported, only once.
    if (damaged) Store(list);
    return list;
}

std::vector<Notification> Notifications::TakeDue(Clock::TimePoint now) {
    std::vector<Notification> list = Pending();
    const int64_t nowSeconds = Clock::UtcSeconds(now);
    // The due notifications form a prefix of the sorted list. With due times 100, 200 and 300 and
    // `now` at 200, this points at 300 and the first two are taken.
    auto firstLater = std::find_if(list.begin(), list.end(),
                                   [&](const Notification& n) { return n.dueUtcSeconds > nowSeconds; });
    std::vector<Notification> due(std::make_move_iterator(list.begin()), std::make_move_iterator(firstLater));
    // Returns before Store(), so a call that finds nothing due does not rewrite the list.
    if (due.empty()) return due;
    // Removes the entries whose contents were just moved into `due`.
    list.erase(list.begin(), firstLater);
    Store(list);
    return due;
}

int Notifications::ShowDue(int64_t shownFromUtcSeconds) {
    // The due entries have left the store before the first one is shown, so none is shown again by
    // a later call, and a listener that schedules another works on the updated list.
    const std::vector<Notification> due = TakeDue(Clock::Now());
    int shown = 0;
    for (const Notification& n : due) {
        if (n.dueUtcSeconds < shownFromUtcSeconds) continue;
        Services::Backend().ShowNotification(n);
        ++shown;
    }
    // Whatever was taken but not shown was too old: 5 due and 2 shown means 3 missed.
    if (const auto missed = due.size() - static_cast<std::size_t>(shown); missed > 0)
        Log::Info("SERVICES: {} notification(s) came due while the game was not running; dropped", missed);
    return shown;
}

std::string Notifications::FormatLine(const Notification& notification) {
    const std::time_t t = static_cast<std::time_t>(notification.dueUtcSeconds);
    std::tm local{};
    std::string when = fmt::format("@{}", notification.dueUtcSeconds);  // a time localtime_r cannot place
    // tm_year counts from 1900 and tm_mon from 0, so 125 and 0 print as 2025-01.
    if (localtime_r(&t, &local))
        when = fmt::format("{:04}-{:02}-{:02} {:02}:{:02}", local.tm_year + 1900, local.tm_mon + 1,
                           local.tm_mday, local.tm_hour, local.tm_min);
    return fmt::format("{}  {} \u2014 {}", when, OneLine(notification.title), OneLine(notification.message));
}

std::vector<std::string> Notifications::FormatList(const std::vector<Notification>& notifications) {
    std::vector<std::string> lines;
    lines.reserve(notifications.size());
    for (const Notification& n : notifications) lines.push_back(FormatLine(n));
    return lines;
}

}  // namespace engine
