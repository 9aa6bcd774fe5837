// The ridgefire command line: what a run was asked to do, parsed once at start.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "app/autoplay/autoplay_stop.h"

namespace ridgefire {

struct CommandLine {
    bool headless = false;
    std::string scene = "MainMenu";
    std::string frontEnd;             // "first" or "second"; empty: the list that holds `scene` first
    std::optional<long long> frames;  // stop after this many frames
    float fixedDt = 1.0f / 60.0f;     // seconds per frame of a headless run
    std::string dataDir;              // empty: the default data folder
    std::optional<uint64_t> seed;
    bool autoplay = false;
    AutoplayStop until;  // when an autoplay run stops (never: it keeps playing)
    std::string screenshot;
    std::optional<int> windowWidth, windowHeight;  // --window-size: this run's window, not remembered
    bool stats = false;  // frame time percentiles and draw counts at exit (window runs)
    std::string script;
    std::optional<long long> monkey;  // events of a monkey run (random input over every scene)
    bool prefsDump = false;
    bool notifications = false;
    std::string logLevel = "warning";  ///< the terminal's; the log file keeps every line
    bool help = false;
    bool version = false;
};

/// Parses `args` (without the program name). On a bad flag or value returns
/// nothing and sets `error` to a message naming it.
std::optional<CommandLine> ParseCommandLine(const std::vector<std::string>& args, std::string& error);

/// The text of --help.
std::string UsageText();

}  // namespace ridgefire
