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
    ExpectGone,
    ExpectText,
    ExpectPref,
    ExpectNoPref,
    ExpectTimescale,
    ExpectLog,
    SetPref,
    SetDate,
    WaitActive,
    PlayUntil,
};

/// One line of a script, split into its verb and arguments.
struct ScriptCommand {
    int line = 0;
    ScriptVerb verb = ScriptVerb::Frames;
    std::string name;   // object name, key, scene or pref key
    std::string text;   // the rest: expected text, pref value (as --prefs-dump writes it), log text
    double number = 0;  // seconds, frames, slider value, time scale
    bool on = false;    // toggle on|off
    int press = 0;      // key: 0 a press and release, 1 down only (held), -1 up only
    int day = 0, month = 0;
    std::string source;  // the line as written, for messages
};

struct ScriptParseError {
    int line = 0;
    std::string message;
};

/// `key NAME` presses and releases a key; `key NAME down` holds it until `key NAME up`.
/// `play-until GOAL SECONDS` hands the controls to the run's pilot (the autoplay
/// bot) until GOAL ("level-complete" or "level-failed") is met, for at most
/// SECONDS of game time; the script goes on from the screen the goal left.
/// `expect-gone NAME` holds when no object of that name is loaded, active or not.
/// `wait-active NAME SECONDS` runs frames until an object named NAME is active, for at most
/// SECONDS of real time (a scene loading on its worker takes real time, not frames).
/// Parses a whole script. `#` starts a comment; blank lines are skipped. A
/// name that holds spaces is written in double quotes ("Main Camera").
/// Returns the commands, or the first error with its line number.
std::optional<std::vector<ScriptCommand>> ParseScript(std::string_view text, ScriptParseError& error);

/// The name of a verb as written in scripts ("expect-text").
const char* ScriptVerbName(ScriptVerb verb);

}  // namespace engine
