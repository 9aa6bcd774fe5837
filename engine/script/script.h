// Play scripts: plain-text lines of taps, keys, waits and checks that drive a
// headless run through the same input and widget dispatch a player uses.
// The test suite walks whole screens with them; `ridgefire --script FILE` runs one.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class ScriptVerb {
    Tap,
    Hold,
    Release,
    Toggle,
    Slide,
    Key,
    Wait,
    Frames,
    ExpectScene,
    ExpectActive,
    ExpectInactive,
    ExpectText,
    ExpectPref,
    ExpectNoPref,
    ExpectTimescale,
    ExpectLog,
    SetPref,
    SetDate,
    WaitActive,
};

/// One line of a script, split into its verb and arguments.
struct ScriptCommand {
    int line = 0;
    ScriptVerb verb = ScriptVerb::Frames;
    std::string name;   // object name, key, scene or pref key
    std::string text;   // the rest: expected text, pref value (as --prefs-dump writes it), log text
    double number = 0;  // seconds, frames, slider value, time scale
    bool on = false;    // toggle on|off
    int day = 0, month = 0;
    std::string source;  // the line as written, for messages
};

struct ScriptParseError {
    int line = 0;
    std::string message;
};

/// `wait-active NAME SECONDS` runs frames until an object named NAME is active, for at most
/// SECONDS of real time (a scene loading on its worker takes real time, not frames).
/// Parses a whole script. `#` starts a comment; blank lines are skipped. A
/// name that holds spaces is written in double quotes ("Main Camera").
/// Returns the commands, or the first error with its line number.
std::optional<std::vector<ScriptCommand>> ParseScript(std::string_view text, ScriptParseError& error);

/// The name of a verb as written in scripts ("expect-text").
const char* ScriptVerbName(ScriptVerb verb);

}  // namespace engine
