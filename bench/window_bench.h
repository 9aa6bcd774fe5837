// The start of the benchmark programs that draw in a window (render_frame,
// markers_frame, props_frame): the video driver they were asked for
// ("--driver=xvfb", the default, "offscreen" or the desktop's own), a virtual
// display when xvfb is asked for and none is open, and the benchmarks run
// in it.
#pragma once

#include <string>
#include <vector>

#include "engine/desktop/desktop_options.h"

namespace bench {

class WindowBench {
  public:
    /// For "offscreen", points SDL at its offscreen driver and away from any open display.
    static void SelectDriver(const std::string& driver);
    /// The benchmarks' window: 1280 x 720, unpaced (no frame cap, no vsync), silent, its size not
    /// remembered, and allowed to stay invisible under the offscreen driver.
    static engine::DesktopOptions WindowOptions(const std::string& driver);
    /// Runs the benchmarks named in `args` (the program's arguments less its own), inside a
    /// virtual display of its own when `driver` is "xvfb" and no DISPLAY is set. Returns the
    /// program's exit code: 2 (told on stderr under `program`'s name) when the display does not start.
    static int RunBenchmarks(const std::string& driver, const char* program, std::vector<char*> args);
};

}  // namespace bench
