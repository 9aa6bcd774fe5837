// Parsing the flags of a run; every mistake names the flag and what was wrong.
#include "app/command_line.h"

#include <fmt/format.h>
#include <charconv>
#include <cmath>

#include "engine/core/printable_text.h"
#include "engine/desktop/window_settings.h"

namespace ridgefire {
namespace {

// The whole text must be the number: from_chars stops at the first character it cannot use, so
// "12x" leaves ptr short of the end and fails. Empty text, leading spaces, a plus sign and values
// too large for T fail too, and so does a minus sign when T is unsigned.
template <typename T>
bool ParseNumber(const std::string& text, T& out) {
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc() && ptr == end;
}

// stof throws on text that is no number or is out of range, and the catch turns that into false.
// It also accepts a valid beginning, so "0.5s" is refused by comparing used with the length, and
// it reads "inf" and "nan", which isfinite refuses. On false, out may already have been written.
bool ParseFloat(const std::string& text, float& out) {
    try {
        size_t used = 0;
        out = std::stof(text, &used);
        return used == text.size() && std::isfinite(out);
    } catch (...) {
        return false;
    }
}

// Seconds per frame of a fixed-step run: below a ten-thousandth of a second a
// script's wait or a menu's three-second splash takes days of frames; above a
// second the physics steps skip past what they should hit.
constexpr float kMinFixedDt = 1e-4f;
constexpr float kMaxFixedDt = 1.0f;

// The window sizes the desktop accepts for a stored size too.
constexpr int kMinWindowWidth = engine::WindowSettings::kMinWidth;
constexpr int kMinWindowHeight = engine::WindowSettings::kMinHeight;
constexpr int kMaxWindowSize = engine::WindowSettings::kMaxSize;

// "1024x768" (or with a capital X): both whole numbers within the desktop's bounds.
bool ParseWindowSize(const std::string& text, std::optional<int>& width, std::optional<int>& height) {
    // Splits at the first x: "1024x768" gives "1024" and "768". In "1024x768x2" the second part is
    // "768x2", which ParseNumber refuses, and a missing side is empty text and fails the same way.
    const size_t x = text.find_first_of("xX");
    if (x == std::string::npos) return false;
    int w = 0, h = 0;
    if (!ParseNumber(text.substr(0, x), w) || !ParseNumber(text.substr(x + 1), h)) return false;
    // The check runs on the local w and h, so the caller's width and height are either both set or
    // both left as they were.
    if (w < kMinWindowWidth || w > kMaxWindowSize || h < kMinWindowHeight || h > kMaxWindowSize) return false;
    width = w;
    height = h;
    return true;
}

// Goes through the arguments once, left to right, and gives up at the first mistake with error
// filled in. A value flag given twice keeps its last value. Rules that involve two flags wait
// until after the loop, so the order in which they were typed does not matter. The arguments must
// not include the program's name, which would be refused as an unknown flag.
std::optional<CommandLine> ParseFlags(const std::vector<std::string>& args, std::string& error) {
    CommandLine cl;
    bool untilGiven = false;
    for (size_t i = 0; i < args.size(); ++i) {
        // Bound to the flag's own element, so messages still name the flag after value() has moved
        // i on.
        const std::string& flag = args[i];
        // Takes the argument after the flag, whatever it looks like, and moves i onto it so that
        // the loop does not read it as a flag. With nothing left it writes the error itself, which
        // is why callers just return nullopt.
        auto value = [&](std::string& out) {
            if (i + 1 >= args.size()) {
                error = fmt::format("{} needs a value", flag);
                return false;
            }
            out = args[++i];
            return true;
        };
        std::string v;
        if (flag == "--headless") {
            cl.headless = true;
        } else if (flag == "--scene") {
            if (!value(cl.scene)) return std::nullopt;
            // An empty quoted argument still counts as a value for value(), so emptiness has to be
            // checked separately here.
            if (cl.scene.empty()) {
                error = "--scene needs a scene name";
                return std::nullopt;
            }
        } else if (flag == "--front-end") {
            if (!value(cl.frontEnd)) return std::nullopt;
            if (cl.frontEnd != "first" && cl.frontEnd != "second") {
                error = fmt::format("--front-end needs first or second, not '{}'", cl.frontEnd);
                return std::nullopt;
            }
        } else if (flag == "--frames") {
            long long n = 0;
            if (!value(v)) return std::nullopt;
            if (!ParseNumber(v, n) || n < 0) {
                error = fmt::format("--frames needs a whole number of frames (0 or more), not '{}'", v);
                return std::nullopt;
            }
            cl.frames = n;
        } else if (flag == "--fixed-dt") {
            float dt = 0;
            if (!value(v)) return std::nullopt;
            // Both bounds are themselves allowed. A NaN would pass these two comparisons, since
            // each would be false; ParseFloat has already refused it.
            if (!ParseFloat(v, dt) || dt < kMinFixedDt || dt > kMaxFixedDt) {
                error = fmt::format("--fixed-dt needs seconds per frame from {} to {}, not '{}'", kMinFixedDt,
                                    kMaxFixedDt, v);
                return std::nullopt;
            }
            cl.fixedDt = dt;
        } else if (flag == "--data-dir") {
            if (!value(cl.dataDir)) return std::nullopt;
            if (cl.dataDir.empty()) {
                error = "--data-dir needs a folder";
                return std::nullopt;
            }
        } else if (flag == "--seed") {
            uint64_t s = 0;
            if (!value(v)) return std::nullopt;
            // Parsed as unsigned 64-bit: 0 is accepted, while a negative or larger number is
            // refused, not wrapped round to another seed.
            if (!ParseNumber(v, s)) {
                error = fmt::format("--seed needs a whole number, not '{}'", v);
                return std::nullopt;
            }
            cl.seed = s;
        } else if (flag == "--autoplay") {
            cl.autoplay = true;
        } else if (flag == "--until") {
            if (!value(v)) return std::nullopt;
            // AutoplayStop::Parse decides which goals exist, and the message below lists them by
            // hand. A change to the goals has to be repeated there and in UsageText.
            auto stop = AutoplayStop::Parse(v);
            if (!stop) {
                error = fmt::format(
                    "--until is level-complete, level-failed, levels=N (N 1 or more) or waves=N (N 1 to 21), "
                    "not '{}'",
                    v);
                return std::nullopt;
            }
            cl.until = *stop;
            untilGiven = true;
        } else if (flag == "--screenshot") {
            if (!value(cl.screenshot)) return std::nullopt;
        } else if (flag == "--window-size") {
            if (!value(v)) return std::nullopt;
            // Fills the width and height in cl directly, and only when the whole size is accepted.
            if (!ParseWindowSize(v, cl.windowWidth, cl.windowHeight)) {
                error = fmt::format("--window-size needs WIDTHxHEIGHT from {}x{} to {}x{}, not '{}'",
                                    kMinWindowWidth, kMinWindowHeight, kMaxWindowSize, kMaxWindowSize, v);
                return std::nullopt;
            }
        } else if (flag == "--script") {
            if (!value(cl.script)) return std::nullopt;
        } else if (flag == "--monkey") {
            long long n = 0;
            if (!value(v)) return std::nullopt;
            if (!ParseNumber(v, n) || n < 1) {
                error = fmt::format("--monkey needs a whole number of events (1 or more), not '{}'", v);
                return std::nullopt;
            }
            cl.monkey = n;
        } else if (flag == "--stats") {
            cl.stats = true;
        } else if (flag == "--prefs-dump") {
            cl.prefsDump = true;
        } else if (flag == "--notifications") {
            cl.notifications = true;
        } else if (flag == "--log-level") {
            if (!value(cl.logLevel)) return std::nullopt;
            if (cl.logLevel != "info" && cl.logLevel != "warning" && cl.logLevel != "error" &&
                cl.logLevel != "none") {
                error =
                    fmt::format("--log-level is one of info, warning, error, none; not '{}'", cl.logLevel);
                return std::nullopt;
            }
        } else if (flag == "--help" || flag == "-h") {
            // Only noted here, and parsing goes on: a mistake later on the line still makes the
            // whole parse fail.
            cl.help = true;
        } else if (flag == "--version") {
            cl.version = true;
        } else {
            // A bare word ends up here too, because nothing is accepted without a flag in front of
            // it.
            error = fmt::format("unknown flag '{}' (see --help)", flag);
            return std::nullopt;
        }
    }
    // The message names one conflicting flag, looking at --script, then --autoplay, then --frames:
    // "--monkey 50 --frames 10 --autoplay" is told about --autoplay.
    if (cl.monkey && (!cl.script.empty() || cl.autoplay || cl.frames)) {
        error = fmt::format("--monkey drives the run by itself; it does not go with {}",
                            !cl.script.empty() ? "--script"
                            : cl.autoplay      ? "--autoplay"
                                               : "--frames");
        return std::nullopt;
    }
    // Tested after the loop so that "--until levels=2 --autoplay" is as good as the other order.
    if (untilGiven && !cl.autoplay) {
        error = "--until stops the bot; it needs --autoplay";
        return std::nullopt;
    }
    return cl;
}

}  // namespace

// On success error is left untouched, so callers should go by the returned optional and not by
// whether error is empty.
std::optional<CommandLine> ParseCommandLine(const std::vector<std::string>& args, std::string& error) {
    auto cl = ParseFlags(args, error);
    // The message quotes what was typed, which may hold terminal control sequences.
    if (!cl) error = engine::PrintableText(error);
    return cl;
}

// The ranges and choices here are typed by hand, while the --fixed-dt and --window-size errors are
// built from the constants. When a limit, default or flag changes in ParseFlags, this text has to
// be changed with it, for example "from 0.0001 to 1" with kMinFixedDt and kMaxFixedDt.
std::string UsageText() {
    return "Usage: ridgefire [flags]\n"
           "\n"
           "  --headless          run without a window or sound device\n"
           "  --scene NAME        start in scene NAME: MainMenu (default), GunSelection, ModeSelection,\n"
           "                      LevelSelection, GamePlay or GamePlayMars; Main_Menu starts the\n"
           "                      second front end, as does SurvivalMode\n"
           "  --front-end WHICH   first (default) or second: the scene list --scene is looked up in;\n"
           "                      --front-end second --scene GamePlay starts a mission\n"
           "  --frames N          stop after N frames\n"
           "  --fixed-dt S        seconds of game per frame in a headless or script run (default 1/60;\n"
           "                      from 0.0001 to 1)\n"
           "  --data-dir DIR      keep saves and the log in DIR\n"
           "                      (default $XDG_DATA_HOME/ridgefire or ~/.local/share/ridgefire)\n"
           "  --seed N            seed the random numbers (a headless run is then the same each time)\n"
           "  --autoplay          let the bot play: menus, gun shop, levels, one line per screen\n"
           "  --until WHEN        stop the bot at level-complete, level-failed, levels=N or (in\n"
           "                      SurvivalMode) waves=N, N survival waves completed\n"
           "  --script FILE       drive the run from a script of taps, keys, waits and checks, in the\n"
           "                      window (a 'screenshot FILE' line keeps what it shows) or --headless\n"
           "  --monkey N          feed N random taps, drags, keys and gamepad moves, going through\n"
           "                      every scene of the list; --seed repeats a run\n"
           "  --screenshot FILE   write the last frame as PNG (needs the window)\n"
           "  --window-size WxH   open the window at W x H pixels (e.g. 1024x768 or 2560x1080)\n"
           "  --stats             print frame time percentiles (and draw counts and moving frames in the\n"
           "                      window), memory, and live objects and resident size per scene at exit\n"
           "  --prefs-dump        print the saved progress as key=value lines and exit\n"
           "  --notifications     list the scheduled reminders and exit\n"
           "  --log-level LEVEL   what the terminal shows: info, warning, error or none (default\n"
           "                      warning); the log file in the data folder keeps every line\n"
           "  --help              this text\n"
           "  --version           the game's version\n";
}

}  // namespace ridgefire
