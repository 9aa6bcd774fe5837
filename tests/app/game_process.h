// The ridgefire executable as a separate process in the robustness tests:
// started with its output in a file, waited for, or killed on the spot; and
// the scratch data folders those runs use.
#pragma once

#include <sys/types.h>

#include <filesystem>
#include <string>
#include <vector>

namespace ridgefire_test {

/// How a finished run ended.
struct GameResult {
    int exitCode = -1;   // -1 when it did not exit by itself
    int signal = 0;      // the signal that ended it, 0 when it exited
    std::string output;  // stdout and stderr together
    /// "exit 0", "signal 6" and the last lines of the output, for failure messages.
    std::string Describe() const;
};

class GameProcess {
  public:
    /// Starts the game with `args`; stdout and stderr both go to `outputFile`.
    /// With `withoutRoot`, a test running as root starts it as the user
    /// "nobody" (uid 65534), for whom permission bits count; started()
    /// is then false when root could not be given up.
    GameProcess(const std::vector<std::string>& args, const std::filesystem::path& outputFile,
                bool withoutRoot = false);
    /// Kills and reaps a process still running.
    ~GameProcess();
    GameProcess(const GameProcess&) = delete;
    GameProcess& operator=(const GameProcess&) = delete;

    bool started() const { return pid_ > 0; }
    /// True while the process has not ended (reaps it when it has).
    bool Running();
    /// SIGKILL, then reaps it.
    void Kill();
    /// Waits for the end and returns how it ended with its output so far.
    GameResult Wait();
    /// The output written so far.
    std::string Output() const;

  private:
    void StartAsNobody(const std::vector<char*>& argv, const std::filesystem::path& outputFile);
    void Reap(int rawStatus);
    pid_t pid_ = -1;
    bool ended_ = false;
    GameResult result_;
    std::filesystem::path outputFile_;
};

/// Runs the game to its end with `args`; the output goes through a file in `scratch`.
GameResult RunGame(const std::vector<std::string>& args, const std::filesystem::path& scratch);

/// A fresh empty folder under the temp folder, named after `tag` and this process.
std::filesystem::path FreshFolder(const std::string& tag);

/// The scenes of the first front end's list as this build registers them.
std::vector<std::string> FirstListScenes();

}  // namespace ridgefire_test
