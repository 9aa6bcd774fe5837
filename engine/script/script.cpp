// Reading and parsing play scripts.
#include "engine/script/script.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fmt/format.h>
#include <cerrno>
#include <charconv>
#include <climits>
#include <cmath>
#include <cstring>

#include "engine/core/printable_text.h"
#include "engine/input/gamepad.h"
#include "engine/input/key_code.h"
#include "engine/services/clock.h"

namespace engine {
namespace {

// Turns the text of a play script into a list of ScriptCommand values, one for each line that is
// not blank or only a comment. LoadScriptFile goes through it all: ReadScriptFile fetches the
// bytes under a size limit, ParseScript cuts them into lines, and ParseLine finds the verb in a
// table and reads its arguments token by token. Parsing stops at the first bad line and reports
// its number with a message. Words, ranges and formats are checked here, but whether a named
// object, scene or preference exists is not.
struct VerbEntry {
    const char* word;
    ScriptVerb verb;
};

// Read in both directions: ParseLine goes from word to verb and ScriptVerbName from verb to word,
// so each word and each verb should appear once. The order of the rows does not matter. A new verb
// needs a row here and a case in ParseLine.
constexpr VerbEntry kVerbs[] = {
    {"tap", ScriptVerb::Tap},
    {"hold", ScriptVerb::Hold},
    {"release", ScriptVerb::Release},
    {"toggle", ScriptVerb::Toggle},
    {"slide", ScriptVerb::Slide},
    {"key", ScriptVerb::Key},
    {"wait", ScriptVerb::Wait},
    {"frames", ScriptVerb::Frames},
    {"expect-scene", ScriptVerb::ExpectScene},
    {"expect-active", ScriptVerb::ExpectActive},
    {"expect-inactive", ScriptVerb::ExpectInactive},
    {"expect-gone", ScriptVerb::ExpectGone},
    {"expect-text", ScriptVerb::ExpectText},
    {"expect-pref", ScriptVerb::ExpectPref},
    {"expect-no-pref", ScriptVerb::ExpectNoPref},
    {"expect-timescale", ScriptVerb::ExpectTimescale},
    {"expect-log", ScriptVerb::ExpectLog},
    {"set-pref", ScriptVerb::SetPref},
    {"set-date", ScriptVerb::SetDate},
    {"wait-active", ScriptVerb::WaitActive},
    {"play-until", ScriptVerb::PlayUntil},
    {"screenshot", ScriptVerb::Screenshot},
    {"look", ScriptVerb::Look},
    {"expect-count", ScriptVerb::ExpectCount},
    {"expect-angle", ScriptVerb::ExpectAngle},
    {"expect-position", ScriptVerb::ExpectPosition},
    {"pad", ScriptVerb::Pad},
    {"stick", ScriptVerb::Stick},
    {"pad-plug", ScriptVerb::PadPlug},
    {"drag", ScriptVerb::Drag},
    {"expect-number", ScriptVerb::ExpectNumber},
    {"remember", ScriptVerb::Remember},
    {"expect-change", ScriptVerb::ExpectChange},
    {"expect-focus", ScriptVerb::ExpectFocus},
};

struct PadName {
    const char* word;
    GamepadButton button;
};
// Matching is exact and case-sensitive, so "a" or "start" is refused. The error text in the pad
// case lists these words by hand; change both together.
constexpr PadName kPadNames[] = {
    {"A", GamepadButton::South},         {"B", GamepadButton::East},
    {"X", GamepadButton::West},          {"Y", GamepadButton::North},
    {"LB", GamepadButton::LeftShoulder}, {"RB", GamepadButton::RightShoulder},
    {"Back", GamepadButton::Back},       {"Start", GamepadButton::Start},
    {"LS", GamepadButton::LeftStick},    {"RS", GamepadButton::RightStick},
    {"Up", GamepadButton::DPadUp},       {"Down", GamepadButton::DPadDown},
    {"Left", GamepadButton::DPadLeft},   {"Right", GamepadButton::DPadRight},
};

// An entry ending in a colon takes a name after it, as in yaw:Turret; the others are complete as
// they stand. The message for expect-number and expect-change spells out the same list and has to
// be kept in step.
constexpr const char* kProbes[] = {"fov",     "music-volume", "volume:", "yaw:",    "pitch:", "height:",
                                   "rect-x:", "rect-y:",      "rect-w:", "rect-h:", "alpha:"};

// Checks only the form of a probe, not whether the thing it names exists. For a prefix entry the
// probe must be longer than the prefix: "yaw:Turret" passes, a bare "yaw:" does not, and "fov" has
// to match in full.
bool KnownProbe(const std::string& probe) {
    for (const char* p : kProbes) {
        const std::string_view word = p;
        if (word.back() == ':') {
            if (probe.size() > word.size() && probe.compare(0, word.size(), word) == 0) return true;
        } else if (probe == word) {
            return true;
        }
    }
    return false;
}

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
// Any year with a 29 February: a date is refused at parse time only when no year has it.
constexpr int kLeapYear = 2000;

// The carriage return counts as blank so that files with CRLF line ends parse like those with
// plain newlines. The newline itself is not in the set because ParseScript has already cut the
// text there.
std::string_view Trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t' || s.front() == '\r')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) s.remove_suffix(1);
    return s;
}

// Takes the next word (or "quoted words") off the front of `rest`.
bool NextToken(std::string_view& rest, std::string& out, std::string& error) {
    rest = Trim(rest);
    out.clear();
    // False with `error` untouched means the line has simply ended. Callers tell this from an
    // unclosed quote by whether `error` is still empty.
    if (rest.empty()) return false;
    if (rest.front() == '"') {
        size_t close = rest.find('"', 1);
        if (close == std::string_view::npos) {
            // `rest` keeps the text from the open quote on, so a caller that takes false as "no
            // optional word here" still fails at its noMore() check.
            error = "a quoted name has no closing quote";
            return false;
        }
        // The quotes are dropped and no escapes are read. An empty pair "" gives a token that is
        // empty yet counts as found, so true does not promise a non-empty `out`.
        out = std::string(rest.substr(1, close - 1));
        rest.remove_prefix(close + 1);
        return true;
    }
    // Only a quote at the start of a token is special: ab"c d" splits into ab"c and d". The
    // separating blank stays at the front of `rest`, which expect-text relies on.
    size_t end = rest.find_first_of(" \t");
    out = std::string(rest.substr(0, end));
    rest.remove_prefix(end == std::string_view::npos ? rest.size() : end);
    return true;
}

// The whole string must be a number: "1.5" passes, while "1.5s", "+2" and an empty string fail.
// from_chars also reads "inf" and "nan", so the finite check is what keeps those out of the range
// comparisons that follow.
bool ParseDouble(const std::string& s, double& out) {
    const char* end = s.data() + s.size();
    auto [p, ec] = std::from_chars(s.data(), end, out);
    return ec == std::errc() && p == end && std::isfinite(out);
}

// Whole-string match as in ParseDouble, for integers: "12x" fails because reading stops at the x,
// "1.5" because it stops at the point, and a value too big for an int fails through the error
// code.
bool ParseInt(const std::string& s, int& out) {
    const char* end = s.data() + s.size();
    auto [p, ec] = std::from_chars(s.data(), end, out);
    return ec == std::errc() && p == end;
}

// A pref value as a script writes it: a whole number that an int holds, or a
// "quoted" string with \" \\ \n \r escapes.
bool ParsePrefValue(const std::string& text, ScriptCommand& cmd, std::string& error) {
    if (!text.empty() && text.front() == '"') {
        cmd.prefIsString = true;
        cmd.prefString.clear();
        for (size_t i = 1; i < text.size(); ++i) {
            const char ch = text[i];
            if (ch == '"') {
                // The closing quote must be the last character. Callers pass trimmed text, so
                // blanks after the value do not trip this.
                if (i + 1 == text.size()) return true;
                error = fmt::format("the quoted value {} has more after its closing quote", text);
                return false;
            }
            if (ch == '\\' && i + 1 < text.size()) {
                const char next = text[++i];
                cmd.prefString += next == 'n' ? '\n' : next == 'r' ? '\r' : next;
            } else {
                cmd.prefString += ch;
            }
        }
        error = fmt::format("the quoted value {} has no closing quote", text);
        return false;
    }
    cmd.prefIsString = false;
    long long value = 0;
    const char* end = text.data() + text.size();
    auto [p, ec] = std::from_chars(text.data(), end, value);
    // For a number too big for long long, from_chars still moves p past all its digits. Letting
    // that error code through here gives 99999999999999999999 the range message below instead of
    // "neither a whole number".
    if (p != end || (ec != std::errc() && ec != std::errc::result_out_of_range)) {
        error = fmt::format("'{}' is neither a whole number nor a \"quoted\" string", text);
        return false;
    }
    // Parsing into long long first lets a value such as 3000000000 be read properly and then
    // refused for not fitting an int. The cast below is therefore exact.
    if (ec == std::errc::result_out_of_range || value < INT_MIN || value > INT_MAX) {
        error =
            fmt::format("{} is outside the whole numbers a pref holds ({} to {})", text, INT_MIN, INT_MAX);
        return false;
    }
    cmd.prefInt = static_cast<int>(value);
    return true;
}

// A number of seconds or frames no larger than a script may ask for.
bool CheckLimit(const char* verb, double value, bool zeroAllowed, double most, const char* unit,
                std::string& error) {
    // Zero is allowed for plain waits and counts, where it is a harmless amount, and refused where
    // the caller needs a real span, such as the limit of wait-active or play-until.
    if (value < 0 || (!zeroAllowed && value == 0)) {
        error = fmt::format("{} needs {} {}", verb, zeroAllowed ? "0 or more" : "a time limit above 0", unit);
        return false;
    }
    if (value > most) {
        error = fmt::format("{} takes at most {} {}, not {}", verb, most, unit, value);
        return false;
    }
    return true;
}

// "waves=N" with N a whole number from 1 to kScriptMaxCount.
bool WavesGoal(std::string_view goal) {
    constexpr std::string_view prefix = "waves=";
    if (goal.substr(0, prefix.size()) != prefix) return false;
    const std::string_view digits = goal.substr(prefix.size());
    // At most six digits keeps n at 999999 or below, so the sum cannot overflow however long the
    // word is. Leading zeros count towards the six: waves=007 means 7, waves=0000007 is refused.
    if (digits.empty() || digits.size() > 6) return false;
    long long n = 0;
    for (char ch : digits) {
        if (ch < '0' || ch > '9') return false;
        n = n * 10 + (ch - '0');
    }
    return n >= 1 && n <= kScriptMaxCount;
}

// The part of a line after a comment marker that is not inside quotes.
std::string_view StripComment(std::string_view line) {
    bool quoted = false;
    for (size_t i = 0; i < line.size(); ++i) {
        if (line[i] == '"') quoted = !quoted;
        // What comes before the marker is returned. With tap "Door #2" # open it, the first # lies
        // inside quotes and stays, and the line is cut at the second.
        if (line[i] == '#' && !quoted) return line.substr(0, i);
    }
    return line;
}

bool ParseLine(std::string_view body, ScriptCommand& cmd, std::string& error) {
    std::string word;
    std::string_view rest = body;
    // The result can be ignored: ParseScript skips blank lines, and an unclosed quote leaves
    // `word` empty, which the table lookup refuses.
    NextToken(rest, word, error);
    const VerbEntry* found = nullptr;
    for (const VerbEntry& v : kVerbs)
        if (word == v.word) found = &v;
    if (!found) {
        error = fmt::format("unknown command '{}'", word);
        return false;
    }
    cmd.verb = found->verb;
    // These helpers take their arguments from the front of `rest`, so the order of calls in a case
    // is the order of words on the line. Each fills `error` when it returns false, which lets the
    // cases chain them with &&.
    auto needName = [&](const char* what) {
        if (!NextToken(rest, cmd.name, error)) {
            // A message already set by NextToken about an unclosed quote says more than "needs a
            // name", so it is kept. This depends on `error` being empty when ParseLine starts.
            if (error.empty()) error = fmt::format("{} needs {}", found->word, what);
            return false;
        }
        return true;
    };
    // Writes to cmd.number each time, so a verb with several numbers has to copy each one out
    // before asking for the next, as stick and drag do.
    auto needNumber = [&](const char* what) {
        std::string n;
        if (!NextToken(rest, n, error) || !ParseDouble(n, cmd.number)) {
            error = fmt::format("{} needs {} as a number{}", found->word, what,
                                n.empty() ? "" : ", not '" + n + "'");
            return false;
        }
        return true;
    };
    // Like needNumber, but stores wherever the caller says and bounds the size on both sides of
    // zero. Where a negative value makes no sense, as for a tolerance, the caller adds CheckLimit.
    auto needValue = [&](const char* what, double& into, double most) {
        std::string n;
        if (!NextToken(rest, n, error) || !ParseDouble(n, into)) {
            error = fmt::format("{} needs {} as a number{}", found->word, what,
                                n.empty() ? "" : ", not '" + n + "'");
            return false;
        }
        if (std::fabs(into) > most) {
            error =
                fmt::format("{} takes {} between -{} and {}, not {}", found->word, what, most, most, into);
            return false;
        }
        return true;
    };
    // Turns down leftover words, so a typo or an extra argument is reported instead of ignored. It
    // also catches an optional word whose quote was not closed, since NextToken leaves that in
    // `rest`.
    auto noMore = [&] {
        if (!Trim(rest).empty()) {
            error = fmt::format("{} has more on its line than it takes: '{}'", found->word, Trim(rest));
            return false;
        }
        return true;
    };
    switch (cmd.verb) {
        case ScriptVerb::Tap:
        case ScriptVerb::Hold:
        case ScriptVerb::Release:
        case ScriptVerb::ExpectActive:
        case ScriptVerb::ExpectInactive:
        case ScriptVerb::ExpectGone:
        case ScriptVerb::ExpectScene:
        case ScriptVerb::ExpectNoPref:
        case ScriptVerb::ExpectFocus:
            return needName("a name") && noMore();
        case ScriptVerb::Key: {
            if (!needName("a key")) return false;
            if (ParseKeyCode(cmd.name) == KeyCode::None) {
                error = fmt::format("unknown key '{}'", cmd.name);
                return false;
            }
            std::string how;
            if (NextToken(rest, how, error)) {
                if (how != "down" && how != "up") {
                    error = fmt::format("key takes down or up after the key, not '{}'", how);
                    return false;
                }
                // 1 is down and -1 is up. With no word after the key, `press` keeps the value the
                // command started with.
                cmd.press = how == "down" ? 1 : -1;
            }
            return noMore();
        }
        case ScriptVerb::Toggle: {
            if (!needName("a name")) return false;
            std::string state;
            // A missing word leaves `state` empty, which the test below refuses, so the result
            // need not be checked.
            NextToken(rest, state, error);
            if (state != "on" && state != "off") {
                error = "toggle needs on or off";
                return false;
            }
            cmd.on = state == "on";
            return noMore();
        }
        case ScriptVerb::Slide:
            return needName("a name") && needNumber("a value") && noMore();
        case ScriptVerb::Wait:
            return needNumber("seconds") && noMore() &&
                   CheckLimit("wait", cmd.number, true, kScriptMaxSeconds, "seconds", error);
        case ScriptVerb::Frames:
            if (!needNumber("a frame count") || !noMore()) return false;
            // The number stays a double, so a fraction such as 2.5 is refused here, before the
            // range check, and later code can convert it without rounding.
            if (cmd.number != std::floor(cmd.number)) {
                error = "frames needs a whole number of frames";
                return false;
            }
            return CheckLimit("frames", cmd.number, true, static_cast<double>(kScriptMaxFrames), "frames",
                              error);
        case ScriptVerb::ExpectTimescale:
            return needNumber("a time scale") && noMore();
        case ScriptVerb::WaitActive:
            return needName("a name") && needNumber("seconds") && noMore() &&
                   CheckLimit("wait-active", cmd.number, false, kScriptMaxSeconds, "seconds", error);
        case ScriptVerb::PlayUntil:
            if (!needName("a goal") || !needNumber("seconds") || !noMore()) return false;
            if (cmd.name != "level-complete" && cmd.name != "level-failed" && !WavesGoal(cmd.name)) {
                error = fmt::format(
                    "play-until needs level-complete, level-failed or waves=N (N 1 to {}), not '{}'",
                    kScriptMaxCount, cmd.name);
                return false;
            }
            return CheckLimit("play-until", cmd.number, false, kScriptMaxSeconds, "seconds", error);
        case ScriptVerb::Look: {
            // look DX DY [FRAMES]: the mouse moves DX right and DY up on each of FRAMES
            // frames (one when left out).
            if (!needValue("a sideways move", cmd.lookX, kScriptMaxLook) ||
                !needValue("an upward move", cmd.lookY, kScriptMaxLook))
                return false;
            // Set before the optional count is read, so "look 5 -2" is valid and means one frame,
            // while "look 5 -2 30" repeats the move on 30 frames. An explicit 0 is refused below.
            cmd.number = 1;
            if (Trim(rest).empty()) return true;
            if (!needNumber("a frame count") || !noMore()) return false;
            if (cmd.number != std::floor(cmd.number)) {
                error = "look needs a whole number of frames";
                return false;
            }
            return CheckLimit("look", cmd.number, false, static_cast<double>(kScriptMaxFrames), "frames",
                              error);
        }
        case ScriptVerb::ExpectCount:
            if (!needName("a name") || !needNumber("a count") || !noMore()) return false;
            if (cmd.number != std::floor(cmd.number)) {
                error = "expect-count needs a whole number of objects";
                return false;
            }
            return CheckLimit("expect-count", cmd.number, true, static_cast<double>(kScriptMaxCount),
                              "objects", error);
        case ScriptVerb::ExpectAngle:
            if (!needName("a name") || !needValue("an angle in degrees", cmd.number, 360) ||
                !needValue("a tolerance in degrees", cmd.tolerance, 180) || !noMore())
                return false;
            // needValue lets a tolerance from -180 to 180 through; this call removes the negative
            // half. The angle itself may have either sign, up to 360 degrees.
            return CheckLimit("expect-angle", cmd.tolerance, true, 180, "degrees of tolerance", error);
        case ScriptVerb::ExpectPosition:
            if (!needName("a name") || !needValue("an x in pixels", cmd.number, kScriptMaxPosition) ||
                !needValue("a y in pixels", cmd.number2, kScriptMaxPosition) ||
                !needValue("a tolerance in pixels", cmd.tolerance, kScriptMaxPosition) || !noMore())
                return false;
            return CheckLimit("expect-position", cmd.tolerance, true, kScriptMaxPosition,
                              "pixels of tolerance", error);
        case ScriptVerb::Screenshot:
            // Unlike the verbs that use needName, an empty quoted name is refused as well, since
            // the text is the file to write.
            if (!NextToken(rest, cmd.text, error) || cmd.text.empty()) {
                if (error.empty()) error = "screenshot needs a file to write";
                return false;
            }
            return noMore();
        case ScriptVerb::ExpectText:
            if (!needName("a name")) return false;
            // The rest of the line, exactly, after one separating space.
            if (!rest.empty() && (rest.front() == ' ' || rest.front() == '\t')) rest.remove_prefix(1);
            // Blanks after the first separator belong to the expected text, and so do quotes.
            // Nothing after the name is also valid and gives an empty expected text.
            cmd.text = std::string(rest);
            while (!cmd.text.empty() && cmd.text.back() == '\r') cmd.text.pop_back();
            return true;
        case ScriptVerb::ExpectPref:
        case ScriptVerb::SetPref:
            if (!needName("a key")) return false;
            // Taken whole instead of through NextToken because the quotes decide the type: 5 is a
            // number, "5" is a string. ParsePrefValue also reads escapes, which NextToken does
            // not.
            cmd.text = std::string(Trim(rest));
            if (cmd.text.empty()) {
                error = fmt::format("{} needs a value (a number, or a \"quoted\" string)", found->word);
                return false;
            }
            return ParsePrefValue(cmd.text, cmd, error);
        case ScriptVerb::ExpectLog:
            // The rest of the line is one piece of text, so blanks within it need no quotes, and
            // quotes that are written become part of what is looked for.
            cmd.text = std::string(Trim(rest));
            if (cmd.text.empty()) {
                error = "expect-log needs the text to look for";
                return false;
            }
            return true;
        case ScriptVerb::Pad: {
            if (!needName("a button")) return false;
            const PadName* pad = nullptr;
            for (const PadName& p : kPadNames)
                if (cmd.name == p.word) pad = &p;
            if (!pad) {
                error = fmt::format(
                    "unknown pad button '{}' (A B X Y LB RB Back Start LS RS Up Down Left Right)", cmd.name);
                return false;
            }
            // Stored as the plain integer value of the GamepadButton, not as a position in
            // kPadNames, so the table can be reordered freely.
            cmd.button = static_cast<int>(pad->button);
            std::string how;
            if (NextToken(rest, how, error)) {
                if (how != "down" && how != "up") {
                    error = fmt::format("pad takes down or up after the button, not '{}'", how);
                    return false;
                }
                cmd.press = how == "down" ? 1 : -1;
            }
            return noMore();
        }
        case ScriptVerb::Stick: {
            if (!needName("left or right")) return false;
            if (cmd.name != "left" && cmd.name != "right") {
                error = fmt::format("stick needs left or right, not '{}'", cmd.name);
                return false;
            }
            if (!needNumber("an x")) return false;
            // Copied out at once because reading the y overwrites cmd.number.
            cmd.x = cmd.number;
            if (!needNumber("a y")) return false;
            cmd.y = cmd.number;
            if (std::fabs(cmd.x) > 1 || std::fabs(cmd.y) > 1) {
                error = "a stick goes from -1 to 1 on each axis";
                return false;
            }
            return noMore();
        }
        case ScriptVerb::PadPlug: {
            std::string state;
            NextToken(rest, state, error);
            if (state != "on" && state != "off") {
                error = "pad-plug needs on or off";
                return false;
            }
            cmd.on = state == "on";
            std::string layout;
            // The layout is read only for "on"; "pad-plug off xbox" leaves the word in `rest` and
            // noMore() refuses it. `button` carries the layout here, as 0, 1 or 2, and keeps its
            // initial value when none is named.
            if (cmd.on && NextToken(rest, layout, error)) {
                if (layout == "xbox")
                    cmd.button = 0;
                else if (layout == "playstation")
                    cmd.button = 1;
                else if (layout == "nintendo")
                    cmd.button = 2;
                else {
                    error = fmt::format("pad-plug on takes xbox, playstation or nintendo, not '{}'", layout);
                    return false;
                }
            }
            return noMore();
        }
        case ScriptVerb::Drag: {
            double* parts[] = {&cmd.x, &cmd.y, &cmd.x2, &cmd.y2};
            // Reads four fractions in the order start x, start y, end x, end y. "drag 0.5 0.2 0.5
            // 0.8 1.5" runs from (0.5, 0.2) to (0.5, 0.8), and the fifth number, read after the
            // loop, leaves cmd.number at 1.5 seconds.
            for (double* part : parts) {
                if (!needNumber("the start and end points (screen fractions)")) return false;
                *part = cmd.number;
                if (*part < 0 || *part > 1) {
                    error = "drag takes points as fractions of the screen, from 0 to 1";
                    return false;
                }
            }
            return needNumber("seconds") && noMore() &&
                   CheckLimit("drag", cmd.number, false, 60, "seconds", error);
        }
        case ScriptVerb::Remember:
            if (!needName("a probe")) return false;
            if (!KnownProbe(cmd.name)) {
                error = fmt::format("unknown probe '{}'", cmd.name);
                return false;
            }
            return noMore();
        case ScriptVerb::ExpectNumber:
        case ScriptVerb::ExpectChange: {
            if (!needName("a probe")) return false;
            if (!KnownProbe(cmd.name)) {
                error = fmt::format(
                    "unknown probe '{}' (fov, music-volume, volume:SOURCE, yaw:NAME, pitch:NAME, "
                    "height:NAME, "
                    "rect-x:NAME, rect-y:NAME, rect-w:NAME, rect-h:NAME, alpha:NAME)",
                    cmd.name);
                return false;
            }
            if (!needNumber(cmd.verb == ScriptVerb::ExpectChange ? "the change" : "the value")) return false;
            const double value = cmd.number;
            std::string tol;
            // The tolerance is optional; when it is left out, the command keeps its initial one.
            if (NextToken(rest, tol, error)) {
                if (!ParseDouble(tol, cmd.tolerance) || cmd.tolerance < 0) {
                    error = fmt::format("{} takes a tolerance of 0 or more, not '{}'", found->word, tol);
                    return false;
                }
            }
            cmd.number = value;
            return noMore();
        }
        case ScriptVerb::SetDate: {
            std::string d, m;
            NextToken(rest, d, error);
            NextToken(rest, m, error);
            // The month is known to be 1 to 12 before DaysInMonth is asked about it. Missing words
            // leave `d` or `m` empty and fail in ParseInt.
            if (!ParseInt(d, cmd.day) || !ParseInt(m, cmd.month) || cmd.day < 1 || cmd.day > 31 ||
                cmd.month < 1 || cmd.month > 12) {
                error = "set-date needs a day (1-31) and a month (1-12)";
                return false;
            }
            // An optional year: the calendar's turn of the year and a notification's
            // due date need one; without it the run's own year is kept.
            std::string y;
            if (NextToken(rest, y, error)) {
                if (!ParseInt(y, cmd.year) || cmd.year < kFirstScriptYear || cmd.year > kLastScriptYear) {
                    error =
                        fmt::format("set-date: the year must be {} to {}", kFirstScriptYear, kLastScriptYear);
                    return false;
                }
                // With a year given, the exact calendar applies: 29 2 2024 passes, 29 2 2023 is
                // refused because that February has 28 days.
                if (cmd.day > Clock::DaysInMonth(cmd.month, cmd.year)) {
                    error = fmt::format("set-date {} {} {}: {} has no {} {}", cmd.day, cmd.month, cmd.year,
                                        cmd.year, cmd.day, cmd.month);
                    return false;
                }
            }
            // Without a year, 29 2 passes because some year has it, while 30 2 and 31 4 are
            // refused.
            if (cmd.day > Clock::DaysInMonth(cmd.month, kLeapYear)) {
                error = fmt::format("set-date {} {}: month {} has no day {}", cmd.day, cmd.month, cmd.month,
                                    cmd.day);
                return false;
            }
            return noMore();
        }
    }
    // Each verb in kVerbs returns from its own case above. A verb added to the table without a
    // case would end up here with its arguments unread and unchecked.
    return true;
}

}  // namespace

// The result is a string literal, so it stays valid for the whole run and must not be freed. A
// verb that is not in the table gives "?".
const char* ScriptVerbName(ScriptVerb verb) {
    for (const VerbEntry& v : kVerbs)
        if (v.verb == verb) return v.word;
    return "?";
}

// Either the whole script parses or nothing is returned: the first bad line gives nullopt and
// fills `error`. A text with no commands is not an error and gives an empty list.
std::optional<std::vector<ScriptCommand>> ParseScript(std::string_view text, ScriptParseError& error) {
    std::vector<ScriptCommand> out;
    int lineNo = 0;
    // Editors on some systems start a UTF-8 file with one; it is not part of the first command.
    if (text.substr(0, kByteOrderMark.size()) == kByteOrderMark) text.remove_prefix(kByteOrderMark.size());
    while (!text.empty()) {
        size_t nl = text.find('\n');
        std::string_view raw = text.substr(0, nl);
        // A last line without a newline takes all that is left, so the loop ends. Otherwise the
        // newline goes too, and each pass makes the text shorter.
        text.remove_prefix(nl == std::string_view::npos ? text.size() : nl + 1);
        // Counted before blank and comment lines are skipped, so the numbers match what an editor
        // shows, starting at 1.
        ++lineNo;
        std::string_view body = Trim(StripComment(raw));
        if (body.empty()) continue;
        ScriptCommand cmd;
        cmd.line = lineNo;
        cmd.source = std::string(body);
        std::string message;
        // expect-text keeps its text exactly, comments included.
        std::string_view full = Trim(raw);
        // expect-log is treated the same way, so a # can be looked for in the log. The test runs
        // on the trimmed line, so an indented command is recognised too.
        bool isText = full.rfind("expect-text", 0) == 0 || full.rfind("expect-log", 0) == 0;
        if (!ParseLine(isText ? full : body, cmd, message)) {
            // The message may quote pieces of the script, so it goes through PrintableText before
            // it is handed on. LoadScriptFile can then add it to its own message as it is.
            error = {lineNo, PrintableText(message)};
            return std::nullopt;
        }
        out.push_back(std::move(cmd));
    }
    return out;
}

// Gives the line of the first screenshot command, not a count. Lines start at 1, so 0 clearly
// means there is none and the result also works as a yes or no.
int TakesScreenshots(const std::vector<ScriptCommand>& commands) {
    for (const ScriptCommand& c : commands)
        if (c.verb == ScriptVerb::Screenshot) return c.line;
    return 0;
}

// On success `text` holds the whole file and `error` is left alone. On failure `error` says why
// and `text` should not be used: it may be unchanged, empty or hold only part of the file.
bool ReadScriptFile(const std::string& path, std::string& text, std::string& error) {
    const std::string shown = PrintableText(path);
    // Not blocking: opening a pipe for reading would otherwise wait for a writer for ever.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        error = fmt::format("cannot read the script {}: {}", shown, std::strerror(errno));
        return false;
    }
    struct stat info {};
    // Asks about the open descriptor, not the path, so the type and size checked belong to the
    // very file that is read below, even if the path is replaced meanwhile.
    bool ok = ::fstat(fd, &info) == 0;
    if (!ok) {
        error = fmt::format("cannot read the script {}: {}", shown, std::strerror(errno));
    } else if (!S_ISREG(info.st_mode)) {
        ok = false;
        error = fmt::format("cannot read the script {}: it is {}, not a file", shown,
                            S_ISDIR(info.st_mode)    ? "a folder"
                            : S_ISFIFO(info.st_mode) ? "a pipe"
                            : S_ISSOCK(info.st_mode) ? "a socket"
                                                     : "a device");
    } else if (static_cast<unsigned long long>(info.st_size) > kScriptMaxBytes) {
        ok = false;
        // Shifting right by 20 turns bytes into whole MiB for the message, so 1048576 bytes show
        // as 1.
        error = fmt::format("cannot read the script {}: it holds {} bytes, more than a script's {} MiB",
                            shown, static_cast<long long>(info.st_size), kScriptMaxBytes >> 20);
    }
    text.clear();
    // Read to the end but never past the limit: the file may grow while it is read.
    char buffer[1 << 16];
    while (ok) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        // A signal can interrupt the read before any data arrives; that is no failure, so the same
        // read is tried again.
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            ok = false;
            error = fmt::format("cannot read the script {}: {}", shown, std::strerror(errno));
        } else if (n == 0) {
            // Failures clear `ok` instead of returning, so once the file is open, each way out of
            // the loop reaches the close below.
            break;
        } else if (text.size() + static_cast<size_t>(n) > kScriptMaxBytes) {
            ok = false;
            error = fmt::format("cannot read the script {}: it holds more than a script's {} MiB", shown,
                                kScriptMaxBytes >> 20);
        } else {
            text.append(buffer, static_cast<size_t>(n));
        }
    }
    ::close(fd);
    return ok;
}

// A read failure already names the path in its message, while a parse failure gets the path and
// line number added here. `error` is written only when nullopt is returned.
std::optional<std::vector<ScriptCommand>> LoadScriptFile(const std::string& path, std::string& error) {
    std::string text;
    if (!ReadScriptFile(path, text, error)) return std::nullopt;
    ScriptParseError parseError;
    auto commands = ParseScript(text, parseError);
    if (!commands)
        error = fmt::format("{} line {}: {}", PrintableText(path), parseError.line, parseError.message);
    return commands;
}

}  // namespace engine
