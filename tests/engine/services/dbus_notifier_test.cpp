// Reminders reach the desktop's notification service over the session bus.
// The tests start a private bus of their own (dbus-daemon with a config that
// activates no services) and a stand-in notification service on it, so no
// real desktop is touched; without dbus-daemon they are skipped and the
// recording notifier's tests below still run. Also: no bus and no service are
// each logged once, and the desktop backend hands due reminders on.
#include "engine/services/dbus_notifier.h"

#include <dbus/dbus.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/prefs/memory_prefs_store.h"
#include "engine/prefs/prefs.h"
#include "engine/services/clock.h"
#include "engine/services/desktop_service_backend.h"
#include "engine/services/notifications.h"
#include "engine/services/recording_notifier.h"
#include "engine/services/services.h"
#include "engine/services/services_system.h"
#include "tests/engine/services/scratch_folder.h"

extern char** environ;

namespace engine {
namespace {

using engine::testing::ScratchFolder;
using namespace std::chrono_literals;

// A bus of the test's own: it listens in the scratch folder and starts no service.
constexpr const char* kBusConfig = R"(<!DOCTYPE busconfig PUBLIC
 "-//freedesktop//DTD D-BUS Bus Configuration 1.0//EN"
 "http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd">
<busconfig>
  <type>session</type>
  <listen>unix:dir=@DIR@</listen>
  <auth>EXTERNAL</auth>
  <policy context="default">
    <allow send_destination="*" eavesdrop="true"/>
    <allow eavesdrop="true"/>
    <allow own="*"/>
  </policy>
</busconfig>
)";

bool OnPath(const std::string& program) {
    const char* path = std::getenv("PATH");
    std::string dirs = path ? path : "/usr/bin:/bin";
    for (std::size_t start = 0; start <= dirs.size();) {
        std::size_t end = dirs.find(':', start);
        if (end == std::string::npos) end = dirs.size();
        if (access((dirs.substr(start, end - start) + "/" + program).c_str(), X_OK) == 0) return true;
        start = end + 1;
    }
    return false;
}

// dbus-daemon in the foreground, its address read from a pipe; ended when the test ends.
class PrivateBus {
  public:
    explicit PrivateBus(const ScratchFolder& folder) {
        std::string config = kBusConfig;
        config.replace(config.find("@DIR@"), 5, folder.Path().string());
        const std::string configPath = folder.Write("bus.conf", config).string();
        int out[2];
        if (pipe(out) != 0) return;
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addclose(&actions, out[0]);  // the write end stays open in the bus
        posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY,
                                         0);  // its start-up chatter
        std::string program = "dbus-daemon", configArg = "--config-file=" + configPath, fork = "--nofork",
                    print = "--print-address=" + std::to_string(out[1]);
        char* argv[] = {program.data(), configArg.data(), fork.data(), print.data(), nullptr};
        const int rc = posix_spawnp(&pid_, program.c_str(), &actions, nullptr, argv, environ);
        posix_spawn_file_actions_destroy(&actions);
        close(out[1]);
        if (rc != 0) {
            pid_ = 0;
            close(out[0]);
            return;
        }
        address_ = ReadLine(out[0]);
        close(out[0]);
    }
    ~PrivateBus() {
        if (pid_ <= 0) return;
        kill(pid_, SIGTERM);
        int status = 0;
        waitpid(pid_, &status, 0);
    }
    PrivateBus(const PrivateBus&) = delete;
    PrivateBus& operator=(const PrivateBus&) = delete;

    /// Empty when the bus did not start.
    const std::string& address() const { return address_; }

  private:
    static std::string ReadLine(int fd) {
        std::string line;
        const auto deadline = std::chrono::steady_clock::now() + 10s;
        while (std::chrono::steady_clock::now() < deadline) {
            pollfd p{fd, POLLIN, 0};
            if (poll(&p, 1, 100) <= 0) continue;
            char c;
            if (read(fd, &c, 1) != 1) break;
            if (c == '\n') return line;
            line.push_back(c);
        }
        return {};
    }
    pid_t pid_ = 0;
    std::string address_;
};

// What a Notify call carried.
struct Received {
    std::string appName, appIcon, summary, body;
    dbus_uint32_t replacesId = 99;
    dbus_int32_t expireTimeout = 0;
};

// A stand-in for the desktop's notification service: owns the name and answers each Notify.
class FakeNotificationService {
  public:
    explicit FakeNotificationService(const std::string& address) {
        DBusError error;
        dbus_error_init(&error);
        connection_ = dbus_connection_open_private(address.c_str(), &error);
        if (connection_ && dbus_bus_register(connection_, &error))
            owned_ = dbus_bus_request_name(connection_, DbusNotifier::kService, DBUS_NAME_FLAG_DO_NOT_QUEUE,
                                           &error) == DBUS_REQUEST_NAME_REPLY_PRIMARY_OWNER;
        dbus_error_free(&error);
    }
    ~FakeNotificationService() {
        if (!connection_) return;
        dbus_connection_close(connection_);
        dbus_connection_unref(connection_);
    }
    bool owned() const { return owned_; }
    const std::vector<Received>& received() const { return received_; }

    /// Answers what has arrived, for at most `wait`.
    void Serve(std::chrono::milliseconds wait) {
        const auto deadline = std::chrono::steady_clock::now() + wait;
        do {
            dbus_connection_read_write(connection_, 20);
            while (DBusMessage* message = dbus_connection_pop_message(connection_)) {
                if (dbus_message_is_method_call(message, DbusNotifier::kInterface, "Notify")) Answer(message);
                dbus_message_unref(message);
            }
        } while (std::chrono::steady_clock::now() < deadline);
    }

  private:
    void Answer(DBusMessage* call) {
        Received r;
        DBusMessageIter it;
        const char* text = nullptr;
        auto nextString = [&](std::string& out) {
            if (dbus_message_iter_get_arg_type(&it) != DBUS_TYPE_STRING) return;
            dbus_message_iter_get_basic(&it, &text);
            out = text;
        };
        if (dbus_message_iter_init(call, &it)) {
            nextString(r.appName);
            dbus_message_iter_next(&it);
            if (dbus_message_iter_get_arg_type(&it) == DBUS_TYPE_UINT32)
                dbus_message_iter_get_basic(&it, &r.replacesId);
            dbus_message_iter_next(&it);
            nextString(r.appIcon);
            dbus_message_iter_next(&it);
            nextString(r.summary);
            dbus_message_iter_next(&it);
            nextString(r.body);
            dbus_message_iter_next(&it);  // actions
            dbus_message_iter_next(&it);  // hints
            dbus_message_iter_next(&it);
            if (dbus_message_iter_get_arg_type(&it) == DBUS_TYPE_INT32)
                dbus_message_iter_get_basic(&it, &r.expireTimeout);
        }
        received_.push_back(r);
        DBusMessage* reply = dbus_message_new_method_return(call);
        const dbus_uint32_t id = static_cast<dbus_uint32_t>(received_.size());
        dbus_message_append_args(reply, DBUS_TYPE_UINT32, &id, DBUS_TYPE_INVALID);
        dbus_connection_send(connection_, reply, nullptr);
        dbus_connection_flush(connection_);
        dbus_message_unref(reply);
    }

    DBusConnection* connection_ = nullptr;
    bool owned_ = false;
    std::vector<Received> received_;
};

// Sets an environment variable (or unsets it, for nullopt) for the life of the guard.
class EnvGuard {
  public:
    EnvGuard(const char* name, std::optional<std::string> value) : name_(name) {
        if (const char* old = std::getenv(name)) old_ = old;
        if (value)
            setenv(name, value->c_str(), 1);
        else
            unsetenv(name);
    }
    ~EnvGuard() {
        if (old_)
            setenv(name_, old_->c_str(), 1);
        else
            unsetenv(name_);
    }
    EnvGuard(const EnvGuard&) = delete;
    EnvGuard& operator=(const EnvGuard&) = delete;

  private:
    const char* name_;
    std::optional<std::string> old_;
};

Notification Reminder(std::string title = "CLAIM YOUR REWARD NOW!") {
    Notification n;
    n.title = std::move(title);
    n.message = "Your Daily Reward is Ready, Tap To Claim.";
    n.smallIcon = "bell";
    n.largeIcon = "ridgefire";
    n.colour = Color::Yellow();
    return n;
}

// Polls `notifier` until `done` or a few seconds have passed.
void PollUntil(DbusNotifier& notifier, const std::function<bool()>& done) {
    const auto deadline = std::chrono::steady_clock::now() + 5s;
    while (!done() && std::chrono::steady_clock::now() < deadline) {
        notifier.Poll();
        std::this_thread::sleep_for(5ms);
    }
}

class DbusNotifierTest : public ::testing::Test {
  protected:
    void SetUp() override {
        Log::SetStderr(false);
        if (!OnPath("dbus-daemon")) GTEST_SKIP() << "dbus-daemon is not installed: no private bus to test on";
        bus_ = std::make_unique<PrivateBus>(folder_);
        ASSERT_FALSE(bus_->address().empty()) << "dbus-daemon did not start";
    }
    void TearDown() override {
        Prefs::SetStore(nullptr);
        Services::Install(nullptr);
        Clock::ClearTest();
        Log::SetStderr(true);
    }
    const std::string& address() const { return bus_->address(); }

    ScratchFolder folder_;
    std::unique_ptr<PrivateBus> bus_;
};

// The whole road: a reminder due at the game's start goes from the store
// through the services system and the desktop backend to the service.
TEST_F(DbusNotifierTest, ADueReminderReachesTheNotificationServiceWhenTheGameStarts) {
    FakeNotificationService service(address());
    ASSERT_TRUE(service.owned());
    Prefs::SetStore(std::make_unique<MemoryPrefsStore>());
    Clock::SetTestDate(14, 5, 2024);
    Notifications::Schedule("CLAIM YOUR REWARD NOW!", "Your Daily Reward is Ready, Tap To Claim.", 0, "bell",
                            "ridgefire", Color::Yellow());
    Notifications::Schedule("later", "tomorrow", 24 * 3600.0);
    auto owned = std::make_unique<DbusNotifier>(address());
    DbusNotifier& notifier = *owned;
    Services::Install(std::make_unique<DesktopServiceBackend>("xdg-open", std::move(owned)));
    LogCapture log;

    Engine engine;
    engine.AddSystem(std::make_unique<ServicesSystem>());
    engine.Frame(1 / 60.f);
    service.Serve(300ms);
    PollUntil(notifier, [&] { return notifier.accepted() == 1; });

    ASSERT_EQ(service.received().size(), 1u);
    const Received& r = service.received()[0];
    EXPECT_EQ(r.appName, "Ridgefire");
    EXPECT_EQ(r.summary, "CLAIM YOUR REWARD NOW!");
    EXPECT_EQ(r.body, "Your Daily Reward is Ready, Tap To Claim.");
    EXPECT_EQ(r.appIcon, "ridgefire");
    EXPECT_EQ(r.replacesId, 0u);
    EXPECT_EQ(r.expireTimeout, -1);
    EXPECT_EQ(notifier.accepted(), 1);
    EXPECT_EQ(log.Count(LogLevel::Warning), 0u);
    ASSERT_EQ(Notifications::Pending().size(), 1u) << "the one due tomorrow stays in the store";
}

TEST_F(DbusNotifierTest, TextThatIsNotUtf8IsSentWithReplacementCharacters) {
    FakeNotificationService service(address());
    ASSERT_TRUE(service.owned());
    DbusNotifier notifier(address());
    ASSERT_TRUE(notifier.Notify(Reminder("Claim \xff now")));
    service.Serve(300ms);
    PollUntil(notifier, [&] { return notifier.accepted() == 1; });
    ASSERT_EQ(service.received().size(), 1u);
    EXPECT_EQ(service.received()[0].summary, "Claim \xef\xbf\xbd now");
}

TEST_F(DbusNotifierTest, NoNotificationServiceOnTheBusIsLoggedOnce) {
    DbusNotifier notifier(address());
    LogCapture log;
    EXPECT_TRUE(notifier.Notify(Reminder()));
    EXPECT_TRUE(notifier.Notify(Reminder("second")));
    PollUntil(notifier, [&] { return notifier.awaiting() == 0; });
    EXPECT_EQ(notifier.awaiting(), 0);
    EXPECT_EQ(notifier.accepted(), 0);
    EXPECT_EQ(log.Count(LogLevel::Warning), 1u);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "no notification service on the session bus"));
}

// The session bus of the environment is the one used when no address is given.
TEST_F(DbusNotifierTest, TheEnvironmentNamesTheSessionBus) {
    EnvGuard bus("DBUS_SESSION_BUS_ADDRESS", address());
    FakeNotificationService service(address());
    ASSERT_TRUE(service.owned());
    DbusNotifier notifier;
    ASSERT_TRUE(notifier.Notify(Reminder()));
    service.Serve(300ms);
    PollUntil(notifier, [&] { return notifier.accepted() == 1; });
    EXPECT_EQ(service.received().size(), 1u);
}

// Without a bus the game goes on: one warning, and every notification after it is only logged.
TEST(DbusNotifierWithoutBusTest, NoSessionBusIsLoggedOnceAndTheGameGoesOn) {
    Log::SetStderr(false);
    ScratchFolder empty;
    struct Case {
        std::optional<std::string> envAddress;
        std::string address;
        const char* mentions;
    };
    const Case cases[] = {
        {std::nullopt, "", "no session bus"},
        {std::nullopt, "unix:path=" + (empty / "no-bus-here").string(), "cannot reach the session bus"},
        {"unix:path=" + (empty / "gone").string(), "", "cannot reach the session bus"},
    };
    for (const Case& c : cases) {
        EnvGuard bus("DBUS_SESSION_BUS_ADDRESS", c.envAddress);
        EnvGuard runtime("XDG_RUNTIME_DIR", empty.Path().string());
        LogCapture log;
        DbusNotifier notifier(c.address);
        EXPECT_FALSE(notifier.Notify(Reminder())) << c.mentions;
        EXPECT_FALSE(notifier.Notify(Reminder("again"))) << c.mentions;
        notifier.Poll();
        EXPECT_EQ(log.Count(LogLevel::Warning), 1u) << c.mentions;
        EXPECT_TRUE(log.Contains(LogLevel::Warning, c.mentions)) << c.mentions;
    }
    Log::SetStderr(true);
}

TEST(DesktopBackendNotifierTest, TheDesktopBackendHandsEachDueReminderToItsNotifier) {
    Log::SetStderr(false);
    auto owned = std::make_unique<RecordingNotifier>();
    RecordingNotifier& notifier = *owned;
    DesktopServiceBackend backend("xdg-open", std::move(owned));
    std::vector<std::string> hooked;
    backend.SetNotificationHook([&](const Notification& n) { hooked.push_back(n.title); });
    backend.ShowNotification(Reminder("first"));
    backend.ShowNotification(Reminder("second"));
    ASSERT_EQ(notifier.notified().size(), 2u);
    EXPECT_EQ(notifier.notified()[0], Reminder("first"));
    EXPECT_EQ(notifier.notified()[1].title, "second");
    EXPECT_EQ(hooked, (std::vector<std::string>{"first", "second"}));
    Log::SetStderr(true);
}

}  // namespace
}  // namespace engine
