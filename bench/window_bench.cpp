// The window benchmarks' driver and display (see window_bench.h).
#include "bench/window_bench.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>

#include "engine/desktop/virtual_display.h"

namespace bench {

// Prepares and runs a windowed benchmark program; SelectDriver works through environment variables
// that SDL reads when its video starts, so it must be called before the window is opened.
void WindowBench::SelectDriver(const std::string& driver) {
    if (driver != "offscreen") return;
    unsetenv("DISPLAY");
    unsetenv("WAYLAND_DISPLAY");
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
}

engine::DesktopOptions WindowBench::WindowOptions(const std::string& driver) {
    engine::DesktopOptions o;
    o.width = 1280;
    o.height = 720;
    o.frameRateCap = 0;
    o.vsync = false;
    o.audio = false;
    o.rememberWindow = false;
    o.allowInvisible = driver == "offscreen";
    return o;
}

int WindowBench::RunBenchmarks(const std::string& driver, const char* program, std::vector<char*> args) {
    engine::VirtualDisplay xvfb;
    // A DISPLAY that is already set is used as it stands. The virtual display is declared outside
    // this block so that it outlives the benchmarks run below.
    if (driver == "xvfb" && !std::getenv("DISPLAY")) {
        std::string error;
        if (!xvfb.Start(1280, 720, error)) {
            std::fprintf(stderr, "%s: %s\n", program, error.c_str());
            return 2;
        }
    }
    int count = static_cast<int>(args.size());
    benchmark::Initialize(&count, args.data());
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

}  // namespace bench
