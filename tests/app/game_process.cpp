// Starting, waiting for and killing the ridgefire executable from a test.
#include "tests/app/game_process.h"

#include <fcntl.h>
#include <grp.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <sstream>

#include "app/game_app.h"
#include "engine/core/scene_registry.h"
#include "scenes/scene_lists.h"

// Runs the executable as a child process and turns its wait status into a GameResult. The
// constructor starts the child with posix_spawn, or with fork and execve when a root test asks to
// give up root; a failed start leaves pid_ at -1. Running, Kill and Wait collect the child through
// Reap, whose ended_ flag keeps a collected pid from being waited for or signalled again. Output
// goes through a file, so it can be read during the run and after a kill.
extern char** environ;

namespace ridgefire_test {

std::string GameResult::Describe() const {
    std::string how = signal ? "signal " + std::to_string(signal) : "exit " + std::to_string(exitCode);
    // The end of the output is where a sanitizer or an assertion says what went wrong.
    const size_t keep = 4000;
    // With 10000 bytes of output, this prints "..." and then the bytes from offset 6000 on.
    return how + "\n" + (output.size() > keep ? "..." + output.substr(output.size() - keep) : output);
}

GameProcess::GameProcess(const std::vector<std::string>& args, const std::filesystem::path& outputFile,
                         bool withoutRoot)
    : outputFile_(outputFile) {
    std::vector<std::string> argv = {RIDGEFIRE_EXE};
    argv.insert(argv.end(), args.begin(), args.end());
    // These pointers refer into the strings of argv, so argv must be complete before this loop and
    // outlive the start.
    std::vector<char*> raw;
    for (std::string& a : argv) raw.push_back(a.data());
    raw.push_back(nullptr);

    if (withoutRoot && geteuid() == 0) {
        StartAsNobody(raw, outputFile);
        return;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, outputFile.c_str(),
                                     O_WRONLY | O_CREAT | O_TRUNC, 0644);
    // Duplicating the descriptor makes both streams share one file offset; two separate opens
    // would overwrite each other.
    posix_spawn_file_actions_adddup2(&actions, STDOUT_FILENO, STDERR_FILENO);
    pid_t pid = -1;
    if (posix_spawn(&pid, raw[0], &actions, nullptr, raw.data(), environ) == 0) pid_ = pid;
    posix_spawn_file_actions_destroy(&actions);
}

void GameProcess::StartAsNobody(const std::vector<char*>& argv, const std::filesystem::path& outputFile) {
    const int output = open(outputFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (output < 0) return;
    int ready[2];  // closed by exec; a byte on it means root could not be given up
    if (pipe2(ready, O_CLOEXEC) != 0) {
        close(output);
        return;
    }
    const pid_t pid = fork();
    if (pid == 0) {
        const uid_t nobody = 65534;
        dup2(output, STDOUT_FILENO);
        dup2(output, STDERR_FILENO);
        // The order matters: once setuid has succeeded, the process may no longer change its
        // groups.
        if (setgroups(0, nullptr) == 0 && setgid(nobody) == 0 && setuid(nobody) == 0)
            execve(argv[0], argv.data(), environ);
        const char failed = 1;
        [[maybe_unused]] ssize_t n = write(ready[1], &failed, 1);
        // _exit skips the exit handlers and stdio buffers that the fork copied from the test.
        _exit(127);
    }
    close(output);
    // While the parent held a write end, the read below could never see end of file.
    close(ready[1]);
    char failed = 0;
    // A result of 0 means execve closed the pipe, so the game is running; a result of 1 is the
    // failure byte, and that child is reaped here.
    const bool dropped = pid > 0 && read(ready[0], &failed, 1) == 0;
    close(ready[0]);
    if (pid > 0 && !dropped) {
        int raw = 0;
        waitpid(pid, &raw, 0);
        return;
    }
    pid_ = pid;
}

GameProcess::~GameProcess() {
    if (pid_ > 0 && !ended_) Kill();
}

void GameProcess::Reap(int rawStatus) {
    ended_ = true;
    if (WIFEXITED(rawStatus)) result_.exitCode = WEXITSTATUS(rawStatus);
    if (WIFSIGNALED(rawStatus)) result_.signal = WTERMSIG(rawStatus);
}

bool GameProcess::Running() {
    if (pid_ <= 0 || ended_) return false;
    int raw = 0;
    if (waitpid(pid_, &raw, WNOHANG) == pid_) Reap(raw);
    return !ended_;
}

void GameProcess::Kill() {
    if (pid_ <= 0 || ended_) return;
    kill(pid_, SIGKILL);
    int raw = 0;
    // The game may have ended just before the signal; the status then still reports its own exit.
    if (waitpid(pid_, &raw, 0) == pid_) Reap(raw);
}

GameResult GameProcess::Wait() {
    if (pid_ > 0 && !ended_) {
        int raw = 0;
        if (waitpid(pid_, &raw, 0) == pid_) Reap(raw);
    }
    result_.output = Output();
    return result_;
}

std::string GameProcess::Output() const {
    std::ifstream in(outputFile_);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

GameResult RunGame(const std::vector<std::string>& args, const std::filesystem::path& scratch) {
    GameProcess game(args, scratch / "output.txt");
    if (!game.started()) return GameResult{-1, 0, "could not start " RIDGEFIRE_EXE};
    return game.Wait();
}

std::filesystem::path FreshFolder(const std::string& tag) {
    std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("ridgefire-" + tag + "-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    return dir;
}

std::vector<std::string> FirstListScenes() {
    // The registry belongs to this test process, so it must be filled here before it is asked.
    ridgefire::RegisterAllScenes();
    return engine::SceneRegistry::ScenesOf(scenes::kFirstFrontEnd);
}

}  // namespace ridgefire_test
