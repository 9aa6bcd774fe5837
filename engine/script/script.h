// Play scripts: plain-text lines of taps, keys, waits and checks that drive a
// run (headless, or in the window) through the same input and widget dispatch
// a player uses. The test suite walks whole screens with them; `ridgefire
// --script FILE` runs one.
#pragma once

#include <cstddef>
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
    Screenshot,
    Look,
};

/// The most a script may ask for, so that no line can hold a run for ever:
/// an hour of game time for wait and play-until, an hour of real time for
/// wait-active, and an hour of frames at 60 a second for frames.
constexpr double kScriptMaxSeconds = 3600;
constexpr long long kScriptMaxFrames = 216000;
/// The years set-date takes (the clock's own range).
constexpr int kFirstScriptYear = 1970;
constexpr int kLastScriptYear = 9999;
/// The largest script file read (a script is a few hundred lines).
constexpr std::size_t kScriptMaxBytes = std::size_t{16} << 20;

/// One line of a script, split into its verb and arguments.
struct ScriptCommand {
    int line = 0;
    ScriptVerb verb = ScriptVerb::Frames;
    std::string name;   // object name, key, scene or pref key
    std::string text;   // the rest: expected text, pref value (as --prefs-dump writes it), log text, file
    double number = 0;  // seconds, frames, slider value, time scale
    bool prefIsString = false;  // set-pref, expect-pref: the value read from `text`
    int prefInt = 0;
    std::string prefString;
    bool on = false;  // toggle on|off
    int press = 0;    // key: 0 a press and release, 1 down only (held), -1 up only
    int day = 0, month = 0;
    int year = 0;                 // set-date: 0 when the script keeps the run's own year
    double lookX = 0, lookY = 0;  // look: mouse pixels per frame, right and up
    std::string source;           // the line as written, for messages
};

struct ScriptParseError {
    int line = 0;
    std::string message;
};

/// `expect-log TEXT` holds when a log line after the one the previous expect-log
/// matched (or since the run began) holds TEXT.
/// `key NAME` presses and releases a key; `key NAME down` holds it until `key NAME up`.
/// `play-until GOAL SECONDS` hands the controls to the run's pilot (the autoplay
/// bot) until GOAL ("level-complete" or "level-failed") is met, for at most
/// SECONDS of game time; the script goes on from the screen the goal left.
/// `expect-gone NAME` holds when no object of that name is loaded, active or not.
/// `wait-active NAME SECONDS` runs frames until an object named NAME is active, for at most
/// SECONDS of real time (a scene loading on its worker takes real time, not frames).
/// `set-date DAY MONTH [YEAR]` pins the calendar to that day (of the current
/// year when YEAR is left out; YEAR is 1970 to 9999); a day the month never
/// has is refused when the script is read, as is 29 2 of a year without it,
/// and 29 2 without a year fails its line in a year without it.
/// `screenshot FILE` writes what the window shows as PNG (a window run only; a
/// relative FILE is taken from the current folder, as --screenshot is).
/// Parses a whole script. `#` starts a comment; blank lines are skipped; a
/// byte-order mark at the start is skipped. A name that holds spaces is
/// written in double quotes ("Main Camera"). Every value is read and checked
/// here (numbers, their ranges, key names, pref values, dates), so that a
/// mistake stops the script before it runs. Returns the commands, or the first
/// error with its line number (the message shows control characters escaped).
std::optional<std::vector<ScriptCommand>> ParseScript(std::string_view text, ScriptParseError& error);

/// The line of the first screenshot command, 0 when there is none.
int TakesScreenshots(const std::vector<ScriptCommand>& commands);

/// Reads the script file at `path`: a regular file (not a folder, pipe or
/// device) of at most kScriptMaxBytes. False with the cause, naming the
/// path, in `error`.
bool ReadScriptFile(const std::string& path, std::string& text, std::string& error);

/// ReadScriptFile() then ParseScript(); `error` is "PATH line N: message" for a mistake.
std::optional<std::vector<ScriptCommand>> LoadScriptFile(const std::string& path, std::string& error);

/// The name of a verb as written in scripts ("expect-text").
const char* ScriptVerbName(ScriptVerb verb);

}  // namespace engine
