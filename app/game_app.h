// One run of the game: sets up the data folder, the log, the saved progress
// and the engine, starts the chosen scene and runs the frame loop until the
// frame count is reached or the game asks to quit.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "app/command_line.h"
#include "engine/script/script.h"

namespace engine {
class Engine;
}

namespace ridgefire {

/// Exit statuses of a run.
enum ExitStatus : int { kExitOk = 0, kExitCheckFailed = 1, kExitUsage = 2 };

class GameApp {
  public:
    explicit GameApp(CommandLine commandLine) : cl_(std::move(commandLine)) {}
    /// Runs to the end and returns the process exit status.
    int Run();

  private:
    void OpenStore(const std::filesystem::path& folder, const std::string& folderNotWritable);
    int DumpPrefs();
    int PrintNotifications();
    int RunLoop();
    /// Reads and checks the --script file before anything else starts; false (told on stderr) when it cannot
    /// run.
    bool LoadScript();
    CommandLine cl_;
    std::optional<std::vector<engine::ScriptCommand>> script_;
    std::string notSavedReason_;  // why this run's progress is not kept; empty when it is
};

/// Registers the scene lists of the build (the game's own and the tool scenes).
void RegisterAllScenes();

/// The systems of a run without a window: input, widgets, the visible-set
/// query, silent audio, services.
void AddHeadlessSystems(engine::Engine& engine);

/// The window lost focus: a level in play opens its pause dialog, without the
/// pause button's ad. Anything else goes on as it is.
void OnWindowFocusLost();

/// Set by SIGINT/SIGTERM: the loop ends after the current frame.
void InstallStopSignals();
bool StopRequested();

}  // namespace ridgefire
