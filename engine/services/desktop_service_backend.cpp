// Starting the link opener. posix_spawnp with an argument array keeps the
// link one argument whatever it holds (';', '&', '$(...)' mean nothing here),
// and glibc reports a program that cannot be run as the call's error, so a
// missing xdg-open is logged at once rather than lost in a child.
#include "engine/services/desktop_service_backend.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "engine/core/log.h"
#include "engine/services/dbus_notifier.h"
#include "engine/services/notifications.h"

extern char** environ;

namespace engine {

DesktopServiceBackend::DesktopServiceBackend(std::string opener, std::unique_ptr<DesktopNotifier> notifier)
    : opener_(std::move(opener)), notifier_(std::move(notifier)) {
    if (!notifier_) notifier_ = std::make_unique<DbusNotifier>();
}

DesktopServiceBackend::~DesktopServiceBackend() {
    Collect(false);
}

bool DesktopServiceBackend::OpenLink(const std::string& url) {
    Collect(false);

    posix_spawn_file_actions_t actions;
    posix_spawnattr_t attributes;
    posix_spawn_file_actions_init(&actions);
    posix_spawnattr_init(&attributes);
    // The opener must not read the game's terminal, and a Ctrl+C aimed at the
    // game must not take the browser with it.
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    sigset_t none, defaults;
    sigemptyset(&none);
    sigemptyset(&defaults);
    sigaddset(&defaults, SIGPIPE);
    posix_spawnattr_setsigmask(&attributes, &none);
    posix_spawnattr_setsigdefault(&attributes, &defaults);
    posix_spawnattr_setpgroup(&attributes, 0);
    posix_spawnattr_setflags(&attributes,
                             POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETPGROUP);

    std::string program = opener_;
    std::string argument = url;
    char* argv[] = {program.data(), argument.data(), nullptr};
    pid_t pid = 0;
    const int rc = posix_spawnp(&pid, program.c_str(), &actions, &attributes, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    posix_spawnattr_destroy(&attributes);

    if (rc != 0) {
        Log::Error("SERVICES: could not start '{}' to open {}: {}", opener_, url, std::strerror(rc));
        return false;
    }
    Log::Info("SERVICES: opening {}", url);
    children_.push_back({pid, url});
    return true;
}

void DesktopServiceBackend::ShowNotification(const Notification& notification) {
    Log::Info("SERVICES: notification: {}", Notifications::FormatLine(notification));
    notifier_->Notify(notification);
    if (hook_) hook_(notification);
}

void DesktopServiceBackend::Poll() {
    if (!children_.empty()) Collect(false);
    notifier_->Poll();
}

void DesktopServiceBackend::WaitForChildren() {
    Collect(true);
}

void DesktopServiceBackend::Collect(bool block) {
    for (std::size_t i = 0; i < children_.size();) {
        int status = 0;
        pid_t done;
        do {
            done = waitpid(children_[i].pid, &status, block ? 0 : WNOHANG);
        } while (done < 0 && errno == EINTR);
        if (done == 0) {  // still running
            ++i;
            continue;
        }
        // done < 0 (ECHILD): something else collected it; nothing to report.
        if (done > 0) Report(children_[i], status);
        children_.erase(children_.begin() + static_cast<std::ptrdiff_t>(i));
    }
}

void DesktopServiceBackend::Report(const Child& child, int status) const {
    if (WIFEXITED(status) && WEXITSTATUS(status) != 0)
        Log::Error("SERVICES: '{}' exited with status {} opening {}", opener_, WEXITSTATUS(status),
                   child.url);
    else if (WIFSIGNALED(status))
        Log::Error("SERVICES: '{}' was ended by signal {} opening {}", opener_, WTERMSIG(status), child.url);
}

}  // namespace engine
