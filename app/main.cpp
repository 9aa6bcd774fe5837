// ridgefire: the game's executable.
#include <cstdio>
#include <string>
#include <vector>

#include "app/command_line.h"
#include "app/game_app.h"
#include "engine/core/system_memory.h"

// Turns the arguments into a CommandLine and lets GameApp's result become the exit status; a parse
// error, help or version ends the process before GameApp exists.
int main(int argc, char** argv) {
    engine::SystemMemory::KeepFewArenas();  // before the loaders and painters start their threads
    std::vector<std::string> args(argv + 1, argv + argc);
    std::string error;
    auto cl = ridgefire::ParseCommandLine(args, error);
    if (!cl) {
        std::fprintf(stderr, "ridgefire: %s\n", error.c_str());
        return ridgefire::kExitUsage;
    }
    // Tested before version, so a command line with both prints just the usage text.
    if (cl->help) {
        std::fputs(ridgefire::UsageText().c_str(), stdout);
        return ridgefire::kExitOk;
    }
    if (cl->version) {
        std::printf("ridgefire %s\n", RIDGEFIRE_VERSION);
        return ridgefire::kExitOk;
    }
    return ridgefire::GameApp(std::move(*cl)).Run();
}
