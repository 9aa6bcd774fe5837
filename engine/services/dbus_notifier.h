// The desktop's notification service, reached over the session bus: each due
// reminder becomes one Notify call of the freedesktop notifications interface
// (org.freedesktop.Notifications), sent without waiting; the answers are read
// once a frame, and a failure (no session bus, no notification service) is
// logged once and the game goes on. The bus is found from
// DBUS_SESSION_BUS_ADDRESS or $XDG_RUNTIME_DIR/bus only: no bus is ever
// started for the game.
#pragma once

#include <chrono>
#include <set>
#include <string>
#include <vector>

#include "engine/services/desktop_notifier.h"

struct DBusConnection;
struct DBusPendingCall;

namespace engine {

class DbusNotifier final : public DesktopNotifier {
  public:
    static constexpr const char* kService = "org.freedesktop.Notifications";
    static constexpr const char* kPath = "/org/freedesktop/Notifications";
    static constexpr const char* kInterface = "org.freedesktop.Notifications";
    /// The name the desktop shows the notifications under.
    static constexpr const char* kAppName = "Ridgefire";
    /// How long the service may take to answer one Notify (ms) before it counts as failed.
    static constexpr int kReplyTimeoutMs = 10000;

    /// `busAddress` is a D-Bus address ("unix:path=/run/user/1000/bus"); empty
    /// means the session bus of the environment. Nothing is connected until
    /// the first notification.
    explicit DbusNotifier(std::string busAddress = {});
    /// Sends what is still queued and closes the connection.
    ~DbusNotifier() override;
    DbusNotifier(const DbusNotifier&) = delete;
    DbusNotifier& operator=(const DbusNotifier&) = delete;

    /// Connects on first use, then sends one Notify call. False when there is
    /// no bus to send it on.
    bool Notify(const Notification& notification) override;
    /// Reads the answers that have arrived and logs a failure once per cause.
    void Poll() override;

    /// Notify calls the service has answered with a notification id.
    int accepted() const { return accepted_; }
    /// Notify calls sent and not answered yet.
    int awaiting() const { return static_cast<int>(pending_.size()); }

    /// The session bus address of the environment: DBUS_SESSION_BUS_ADDRESS,
    /// else the socket $XDG_RUNTIME_DIR/bus when it exists; empty when neither.
    static std::string SessionBusAddress();

  private:
    bool Connect();
    void Disconnect();
    void LogOnce(const std::string& cause, const std::string& line);
    void ReadAnswer(DBusPendingCall* call);

    std::string address_;
    DBusConnection* connection_ = nullptr;
    bool unreachable_ = false;  // connecting failed once: not tried again this run
    struct Awaited {
        DBusPendingCall* call;
        std::chrono::steady_clock::time_point sent;
    };
    std::vector<Awaited> pending_;
    int accepted_ = 0;
    std::set<std::string> logged_;  // causes already logged
};

}  // namespace engine
