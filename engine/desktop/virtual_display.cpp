// Xvfb started with fork/exec; -displayfd tells us the display once it is ready.
// The server gets a clean signal state and no descriptors of ours but its pipe.
#include "engine/desktop/virtual_display.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

namespace engine {

namespace {

/// The full path of `program` on PATH, looked up before the fork (the child only execs).
std::string FindProgram(const std::string& program) {
    const char* path = std::getenv("PATH");
    std::string dirs = path ? path : "/usr/local/bin:/usr/bin:/bin";
    size_t start = 0;
    while (start <= dirs.size()) {
        const size_t end = std::min(dirs.find(':', start), dirs.size());
        std::string dir = dirs.substr(start, end - start);
        if (dir.empty()) dir = ".";
        const std::string candidate = dir + "/" + program;
        if (access(candidate.c_str(), X_OK) == 0) return candidate;
        start = end + 1;
    }
    return {};
}

/// Asks the server to stop, and kills it if it has not gone within two seconds:
/// a stuck server must not keep the program that started it from ending.
void EndServer(pid_t pid) {
    kill(pid, SIGTERM);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(2);
    while (std::chrono::steady_clock::now() < deadline) {
        const pid_t done = waitpid(pid, nullptr, WNOHANG);
        if (done == pid || (done < 0 && errno != EINTR)) return;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
}

}  // namespace

VirtualDisplay::~VirtualDisplay() {
    Stop();
}

bool VirtualDisplay::Start(int width, int height, std::string& error, double timeoutSeconds) {
    if (running()) return true;
    int fds[2];
    if (pipe(fds) != 0) {
        error = "cannot make a pipe for Xvfb";
        return false;
    }
    const std::string screen = std::to_string(width) + "x" + std::to_string(height) + "x24";
    // The server is told to write its display number on descriptor 3, the only one it keeps.
    const std::string fd = "3";
    const std::string path = FindProgram("Xvfb");
    if (path.empty()) {
        close(fds[0]);
        close(fds[1]);
        error = "Xvfb is not installed (the xvfb package)";
        return false;
    }
    // The server is a plain system program: no sanitizer runtime or driver preloaded
    // into it. Its environment is made before the fork (the child may only exec).
    std::vector<char*> env;
    for (char** e = environ; *e; ++e)
        if (std::strncmp(*e, "LD_PRELOAD=", 11) != 0) env.push_back(*e);
    env.push_back(nullptr);
    const char* argv[] = {"Xvfb",         "-displayfd", fd.c_str(), "-screen",  "0",
                          screen.c_str(), "-nolisten",  "tcp",      "-noreset", nullptr};
    const pid_t parent = getpid();
    pid_t pid = fork();
    if (pid < 0) {
        close(fds[0]);
        close(fds[1]);
        error = "cannot fork for Xvfb";
        return false;
    }
    if (pid == 0) {
        // The server goes when the program that started it goes, even if that one is killed.
        prctl(PR_SET_PDEATHSIG, SIGTERM);
        if (getppid() != parent) _exit(127);
        // Whatever the runner of the tests blocked or ignored must not reach the
        // server: it has to hear the SIGTERM that stops it.
        sigset_t none;
        sigemptyset(&none);
        sigprocmask(SIG_SETMASK, &none, nullptr);
        for (int s : {SIGTERM, SIGINT, SIGHUP, SIGPIPE, SIGALRM, SIGCHLD}) signal(s, SIG_DFL);
        // Xvfb talks on stdout/stderr about fonts and extensions; keep the test
        // output clean. It keeps no other descriptor of ours either: a pipe it
        // held open would keep the test runner waiting for the test's output to end.
        int devnull = open("/dev/null", O_RDWR);
        if (devnull >= 0) {
            dup2(devnull, STDIN_FILENO);
            dup2(devnull, STDOUT_FILENO);
            dup2(devnull, STDERR_FILENO);
        }
        const int ready = fds[1] == 3 ? 3 : dup2(fds[1], 3);
        if (ready != 3) _exit(127);
        close_range(4, ~0U, 0);
        execve(path.c_str(), const_cast<char* const*>(argv), env.data());
        _exit(127);
    }
    close(fds[1]);
    std::string number;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(timeoutSeconds);
    bool done = false;
    while (!done) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0) break;
        pollfd p{fds[0], POLLIN, 0};
        if (poll(&p, 1, static_cast<int>(left.count())) <= 0) break;
        char buffer[16];
        ssize_t n = read(fds[0], buffer, sizeof buffer);
        if (n <= 0) break;  // the server exited before it was ready
        for (ssize_t i = 0; i < n; ++i) {
            if (buffer[i] == '\n')
                done = true;
            else if (buffer[i] >= '0' && buffer[i] <= '9')
                number += buffer[i];
        }
    }
    close(fds[0]);
    if (!done || number.empty()) {
        EndServer(pid);
        error = "Xvfb did not start (is the xvfb package installed?)";
        return false;
    }
    pid_ = pid;
    display_ = ":" + number;
    const char* previous = std::getenv("DISPLAY");
    hadDisplay_ = previous != nullptr;
    previousDisplay_ = previous ? previous : "";
    setenv("DISPLAY", display_.c_str(), 1);
    return true;
}

void VirtualDisplay::Stop() {
    if (!running()) return;
    EndServer(pid_);
    pid_ = -1;
    if (hadDisplay_)
        setenv("DISPLAY", previousDisplay_.c_str(), 1);
    else
        unsetenv("DISPLAY");
    display_.clear();
}

}  // namespace engine
