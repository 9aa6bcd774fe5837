// Parsing play scripts.
#include "engine/script/script.h"

#include <charconv>
#include <cmath>
#include <fmt/format.h>

namespace engine {
namespace {

struct VerbSpec {
    const char* word;
    ScriptVerb verb;
};

constexpr VerbSpec kVerbs[] = {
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
};

std::string_view Trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t' || s.front() == '\r')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) s.remove_suffix(1);
    return s;
}

// Takes the next word (or "quoted words") off the front of `rest`.
bool NextToken(std::string_view& rest, std::string& out, std::string& error) {
    rest = Trim(rest);
    out.clear();
    if (rest.empty()) return false;
    if (rest.front() == '"') {
        size_t close = rest.find('"', 1);
        if (close == std::string_view::npos) {
            error = "a quoted name has no closing quote";
            return false;
        }
        out = std::string(rest.substr(1, close - 1));
        rest.remove_prefix(close + 1);
        return true;
    }
    size_t end = rest.find_first_of(" \t");
    out = std::string(rest.substr(0, end));
    rest.remove_prefix(end == std::string_view::npos ? rest.size() : end);
    return true;
}

bool ParseDouble(const std::string& s, double& out) {
    const char* end = s.data() + s.size();
    auto [p, ec] = std::from_chars(s.data(), end, out);
    return ec == std::errc() && p == end && std::isfinite(out);
}

bool ParseInt(const std::string& s, int& out) {
    const char* end = s.data() + s.size();
    auto [p, ec] = std::from_chars(s.data(), end, out);
    return ec == std::errc() && p == end;
}

// The part of a line after a comment marker that is not inside quotes.
std::string_view StripComment(std::string_view line) {
    bool quoted = false;
    for (size_t i = 0; i < line.size(); ++i) {
        if (line[i] == '"') quoted = !quoted;
        if (line[i] == '#' && !quoted) return line.substr(0, i);
    }
    return line;
}

bool ParseLine(std::string_view body, ScriptCommand& cmd, std::string& error) {
    std::string word;
    std::string_view rest = body;
    NextToken(rest, word, error);
    const VerbSpec* found = nullptr;
    for (const VerbSpec& v : kVerbs)
        if (word == v.word) found = &v;
    if (!found) {
        error = fmt::format("unknown command '{}'", word);
        return false;
    }
    cmd.verb = found->verb;
    auto needName = [&](const char* what) {
        if (!NextToken(rest, cmd.name, error)) {
            if (error.empty()) error = fmt::format("{} needs {}", found->word, what);
            return false;
        }
        return true;
    };
    auto needNumber = [&](const char* what) {
        std::string n;
        if (!NextToken(rest, n, error) || !ParseDouble(n, cmd.number)) {
            error = fmt::format("{} needs {} as a number{}", found->word, what, n.empty() ? "" : ", not '" + n + "'");
            return false;
        }
        return true;
    };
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
            return needName("a name") && noMore();
        case ScriptVerb::Key: {
            if (!needName("a key")) return false;
            std::string how;
            if (NextToken(rest, how, error)) {
                if (how != "down" && how != "up") {
                    error = fmt::format("key takes down or up after the key, not '{}'", how);
                    return false;
                }
                cmd.press = how == "down" ? 1 : -1;
            }
            return noMore();
        }
        case ScriptVerb::Toggle: {
            if (!needName("a name")) return false;
            std::string state;
            NextToken(rest, state, error);
            if (state != "on" && state != "off") {
                error = "toggle needs on or off";
                return false;
            }
            cmd.on = state == "on";
            return noMore();
        }
        case ScriptVerb::Slide: return needName("a name") && needNumber("a value") && noMore();
        case ScriptVerb::Wait:
            if (!needNumber("seconds") || !noMore()) return false;
            if (cmd.number < 0) {
                error = "wait needs seconds of 0 or more";
                return false;
            }
            return true;
        case ScriptVerb::Frames:
            if (!needNumber("a frame count") || !noMore()) return false;
            if (cmd.number < 0 || cmd.number != std::floor(cmd.number)) {
                error = "frames needs a whole number of frames";
                return false;
            }
            return true;
        case ScriptVerb::ExpectTimescale: return needNumber("a time scale") && noMore();
        case ScriptVerb::WaitActive:
            if (!needName("a name") || !needNumber("seconds") || !noMore()) return false;
            if (cmd.number <= 0) {
                error = "wait-active needs a time limit above 0 seconds";
                return false;
            }
            return true;
        case ScriptVerb::PlayUntil:
            if (!needName("a goal") || !needNumber("seconds") || !noMore()) return false;
            if (cmd.name != "level-complete" && cmd.name != "level-failed") {
                error = fmt::format("play-until needs level-complete or level-failed, not '{}'", cmd.name);
                return false;
            }
            if (cmd.number <= 0) {
                error = "play-until needs a time limit above 0 seconds";
                return false;
            }
            return true;
        case ScriptVerb::ExpectText:
            if (!needName("a name")) return false;
            // The rest of the line, exactly, after one separating space.
            if (!rest.empty() && (rest.front() == ' ' || rest.front() == '\t')) rest.remove_prefix(1);
            cmd.text = std::string(rest);
            while (!cmd.text.empty() && cmd.text.back() == '\r') cmd.text.pop_back();
            return true;
        case ScriptVerb::ExpectPref:
        case ScriptVerb::SetPref:
            if (!needName("a key")) return false;
            cmd.text = std::string(Trim(rest));
            if (cmd.text.empty()) {
                error = fmt::format("{} needs a value (a number, or a \"quoted\" string)", found->word);
                return false;
            }
            return true;
        case ScriptVerb::ExpectLog:
            cmd.text = std::string(Trim(rest));
            if (cmd.text.empty()) {
                error = "expect-log needs the text to look for";
                return false;
            }
            return true;
        case ScriptVerb::SetDate: {
            std::string d, m;
            NextToken(rest, d, error);
            NextToken(rest, m, error);
            if (!ParseInt(d, cmd.day) || !ParseInt(m, cmd.month) || cmd.day < 1 || cmd.day > 31 || cmd.month < 1 ||
                cmd.month > 12) {
                error = "set-date needs a day (1-31) and a month (1-12)";
                return false;
            }
            return noMore();
        }
    }
    return true;
}

}  // namespace

const char* ScriptVerbName(ScriptVerb verb) {
    for (const VerbSpec& v : kVerbs)
        if (v.verb == verb) return v.word;
    return "?";
}

std::optional<std::vector<ScriptCommand>> ParseScript(std::string_view text, ScriptParseError& error) {
    std::vector<ScriptCommand> out;
    int lineNo = 0;
    while (!text.empty()) {
        size_t nl = text.find('\n');
        std::string_view raw = text.substr(0, nl);
        text.remove_prefix(nl == std::string_view::npos ? text.size() : nl + 1);
        ++lineNo;
        std::string_view body = Trim(StripComment(raw));
        if (body.empty()) continue;
        ScriptCommand cmd;
        cmd.line = lineNo;
        cmd.source = std::string(body);
        std::string message;
        // expect-text keeps its text exactly, comments included.
        std::string_view full = Trim(raw);
        bool isText = full.rfind("expect-text", 0) == 0 || full.rfind("expect-log", 0) == 0;
        if (!ParseLine(isText ? full : body, cmd, message)) {
            error = {lineNo, message};
            return std::nullopt;
        }
        out.push_back(std::move(cmd));
    }
    return out;
}

}  // namespace engine
