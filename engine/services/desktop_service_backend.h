// The services of a desktop run: links go to the desktop's opener program
// (xdg-open), started directly with the link as its one argument, never
// through a shell; due notifications are logged, handed to the desktop's
// notification service (DbusNotifier, unless a test gives another notifier)
// and to a hook that the desktop layer can draw from.
#pragma once

#include <sys/types.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/services/desktop_notifier.h"
#include "engine/services/notification.h"
#include "engine/services/service_backend.h"

namespace engine {

class DesktopServiceBackend final : public ServiceBackend {
  public:
    /// `opener` is the program that opens a link: a name looked up in PATH
    /// ("xdg-open") or a path. Tests point it at a script of their own.
    /// `notifier` shows due notifications; null means the session bus's
    /// notification service (DbusNotifier).
    explicit DesktopServiceBackend(std::string opener = "xdg-open",
                                   std::unique_ptr<DesktopNotifier> notifier = nullptr);
    /// Collects the helpers that have finished; those still running are left
    /// to finish on their own (the game never waits for them).
    ~DesktopServiceBackend() override;
    DesktopServiceBackend(const DesktopServiceBackend&) = delete;
    DesktopServiceBackend& operator=(const DesktopServiceBackend&) = delete;

    /// Starts `opener url` with posix_spawn (stdin from /dev/null, its own
    /// process group) and returns at once. False, with an error logged, when
    /// the program cannot be started; a non-zero exit status is logged later
    /// by Poll().
    bool OpenLink(const std::string& url) override;
    /// Logs the notification, hands it to the notifier and passes it to the
    /// hook, if one is set.
    void ShowNotification(const Notification& notification) override;
    /// Collects finished helpers without blocking and logs any failure; reads
    /// the notifier's answers.
    void Poll() override;
    bool IsHeadless() const override { return false; }

    /// Called with each due notification (the desktop window shows it).
    void SetNotificationHook(std::function<void(const Notification&)> hook) { hook_ = std::move(hook); }
    const std::string& opener() const { return opener_; }
    /// Helpers started and not yet collected.
    int RunningCount() const { return static_cast<int>(children_.size()); }
    /// Blocks until every helper has finished, collecting and logging each.
    /// For tests and tools only: the game itself never waits on a helper.
    void WaitForChildren();

  private:
    struct Child {
        pid_t pid;
        std::string url;
    };
    void Collect(bool block);
    void Report(const Child& child, int status) const;

    std::string opener_;
    std::vector<Child> children_;
    std::function<void(const Notification&)> hook_;
    std::unique_ptr<DesktopNotifier> notifier_;
};

}  // namespace engine
