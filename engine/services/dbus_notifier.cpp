// Notify calls over libdbus. The connection is private to the game (not the
// process-wide shared one SDL may also hold) and is never set to end the
// process when the bus goes away. libdbus only times out a call inside its
// own main loop, which the game does not run, so the wait for an answer is
// timed here.
#include "engine/services/dbus_notifier.h"

#include <dbus/dbus.h>
#include <sys/stat.h>

#include <cstdint>
#include <cstdlib>

#include "engine/core/log.h"
#include "engine/core/utf8.h"

namespace engine {
namespace {

// D-Bus strings must be well-formed UTF-8 (libdbus refuses anything else):
// a stored reminder's text is, unless the store was edited by hand.
std::string WellFormed(const std::string& text) {
    // Works through the text one code point at a time. Where decoding fails, a single byte is
    // replaced and decoding resumes at the next, so one bad byte does not swallow the good text
    // after it. A NUL is replaced too, because AppendString passes a C string, which would end
    // there.
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        char32_t code = 0;
        const std::size_t length = DecodeUtf8(text, i, code);
        if (length == 0 || code == 0) {
            out += "\xef\xbf\xbd";  // U+FFFD, the replacement character
            ++i;
            continue;
        }
        out.append(text, i, length);
        i += length;
    }
    return out;
}

// For strings libdbus wants the address of the char pointer, not the pointer itself, and copies
// the text into the message. The text must already be valid UTF-8, hence WellFormed around the
// reminder's fields.
bool AppendString(DBusMessageIter* iter, const std::string& text) {
    const char* value = text.c_str();
    return dbus_message_iter_append_basic(iter, DBUS_TYPE_STRING, &value);
}

// The arguments of Notify: app_name, replaces_id, app_icon, summary, body,
// actions, hints, expire_timeout (-1: the service's own choice).
bool AppendNotifyArguments(DBusMessage* message, const Notification& n) {
    // The order of the appends sets the message's signature, here susssasa{sv}i. Moving an
    // argument or changing its type would make this a call the service does not recognise.
    DBusMessageIter args;
    dbus_message_iter_init_append(message, &args);
    const dbus_uint32_t replacesNothing = 0;
    const dbus_int32_t serviceTimeout = -1;
    bool ok = AppendString(&args, DbusNotifier::kAppName) &&
              dbus_message_iter_append_basic(&args, DBUS_TYPE_UINT32, &replacesNothing) &&
              AppendString(&args, WellFormed(n.largeIcon)) && AppendString(&args, WellFormed(n.title)) &&
              AppendString(&args, WellFormed(n.message));
    if (!ok) return false;

    DBusMessageIter actions;
    // No actions are offered, but the argument must still be present, so an empty array is opened
    // and closed.
    ok = dbus_message_iter_open_container(&args, DBUS_TYPE_ARRAY, DBUS_TYPE_STRING_AS_STRING, &actions) &&
         dbus_message_iter_close_container(&args, &actions);
    if (!ok) return false;

    // One hint: normal urgency, so the desktop neither hides it nor keeps it on screen.
    DBusMessageIter hints, entry, variant;
    const char* urgencyKey = "urgency";
    const unsigned char normal = 1;
    // Containers nest as array, dictionary entry, variant, and each must be closed before its
    // parent is used again. The chain stops at the first failure, and Notify then drops the
    // message unsent.
    ok = dbus_message_iter_open_container(&args, DBUS_TYPE_ARRAY, "{sv}", &hints) &&
         dbus_message_iter_open_container(&hints, DBUS_TYPE_DICT_ENTRY, nullptr, &entry) &&
         dbus_message_iter_append_basic(&entry, DBUS_TYPE_STRING, &urgencyKey) &&
         dbus_message_iter_open_container(&entry, DBUS_TYPE_VARIANT, DBUS_TYPE_BYTE_AS_STRING, &variant) &&
         dbus_message_iter_append_basic(&variant, DBUS_TYPE_BYTE, &normal) &&
         dbus_message_iter_close_container(&entry, &variant) &&
         dbus_message_iter_close_container(&hints, &entry) &&
         dbus_message_iter_close_container(&args, &hints);
    return ok && dbus_message_iter_append_basic(&args, DBUS_TYPE_INT32, &serviceTimeout);
}

}  // namespace

DbusNotifier::DbusNotifier(std::string busAddress) : address_(std::move(busAddress)) {}

DbusNotifier::~DbusNotifier() {
    Disconnect();
}

std::string DbusNotifier::SessionBusAddress() {
    if (const char* address = std::getenv("DBUS_SESSION_BUS_ADDRESS"); address && *address) return address;
    if (const char* runtime = std::getenv("XDG_RUNTIME_DIR"); runtime && *runtime) {
        const std::string socket = std::string(runtime) + "/bus";
        struct stat info {};
        // The type check keeps an ordinary file or folder of that name from being taken for the
        // bus.
        if (stat(socket.c_str(), &info) == 0 && S_ISSOCK(info.st_mode)) return "unix:path=" + socket;
    }
    return {};
}

void DbusNotifier::LogOnce(const std::string& cause, const std::string& line) {
    // insert reports true only for a new cause, so the key decides and not the wording: a second
    // line under the same cause is dropped even if its text differs.
    if (logged_.insert(cause).second) Log::Warning("SERVICES: {}", line);
}

bool DbusNotifier::Connect() {
    // A live connection is reused. A dead one is torn down and sets unreachable_, which nothing
    // clears, so later calls return false at once instead of trying to connect for each reminder.
    if (connection_) {
        if (dbus_connection_get_is_connected(connection_)) return true;
        LogOnce("lost", "the session bus went away; due notifications are only logged from now on");
        Disconnect();
        unreachable_ = true;
    }
    if (unreachable_) return false;
    const std::string address = address_.empty() ? SessionBusAddress() : address_;
    if (address.empty()) {
        unreachable_ = true;
        LogOnce("no bus",
                "no session bus (DBUS_SESSION_BUS_ADDRESS is not set and $XDG_RUNTIME_DIR/bus does not "
                "exist); due notifications are only logged");
        return false;
    }
    DBusError error;
    dbus_error_init(&error);
    DBusConnection* connection = dbus_connection_open_private(address.c_str(), &error);
    if (connection) {
        dbus_connection_set_exit_on_disconnect(connection, FALSE);
        // Opening only reaches the socket; the bus accepts no other calls until the connection has
        // registered. On failure the private connection must be closed before its last reference
        // is dropped.
        if (!dbus_bus_register(connection, &error)) {
            dbus_connection_close(connection);
            dbus_connection_unref(connection);
            connection = nullptr;
        }
    }
    if (!connection) {
        unreachable_ = true;
        // The message text belongs to error, so it is formatted before the error is freed.
        LogOnce("no bus",
                fmt::format("cannot reach the session bus at {}: {}; due notifications are only logged",
                            address, error.message ? error.message : "unknown error"));
        dbus_error_free(&error);
        return false;
    }
    connection_ = connection;
    return true;
}

void DbusNotifier::Disconnect() {
    // Waiting calls are cancelled before the connection they belong to is released. They leave
    // awaiting() without being counted in accepted().
    for (Awaited& a : pending_) {
        dbus_pending_call_cancel(a.call);
        dbus_pending_call_unref(a.call);
    }
    pending_.clear();
    if (!connection_) return;
    // Flushing and closing need a live connection; the reference is dropped either way.
    if (dbus_connection_get_is_connected(connection_)) {
        dbus_connection_flush(connection_);
        dbus_connection_close(connection_);
    }
    dbus_connection_unref(connection_);
    connection_ = nullptr;
}

bool DbusNotifier::Notify(const Notification& notification) {
    if (!Connect()) return false;
    DBusMessage* message = dbus_message_new_method_call(kService, kPath, kInterface, "Notify");
    if (!message) {
        LogOnce("memory", "out of memory building a notification");
        return false;
    }
    DBusPendingCall* call = nullptr;
    // The send can report success yet leave call null when the connection has dropped, so the
    // pointer is tested as well.
    bool sent = AppendNotifyArguments(message, notification) &&
                dbus_connection_send_with_reply(connection_, message, &call, kReplyTimeoutMs) && call;
    // libdbus keeps its own reference to a queued message, so ours is released whether or not the
    // send worked.
    dbus_message_unref(message);
    if (!sent) {
        if (call) dbus_pending_call_unref(call);
        LogOnce("send", "a notification could not be sent on the session bus");
        return false;
    }
    // Our reference to the call passes to pending_; Poll or Disconnect releases it.
    pending_.push_back({call, std::chrono::steady_clock::now()});
    dbus_connection_flush(connection_);
    return true;
}

void DbusNotifier::ReadAnswer(DBusPendingCall* call) {
    // Stealing hands over ownership of the reply, hence the unref at the end. Poll calls this only
    // for completed calls.
    DBusMessage* reply = dbus_pending_call_steal_reply(call);
    if (!reply) return;
    if (dbus_message_get_type(reply) == DBUS_MESSAGE_TYPE_ERROR) {
        DBusError error;
        dbus_error_init(&error);
        dbus_set_error_from_message(&error, reply);
        // The D-Bus error name serves as the log cause, so each distinct kind of refusal is
        // reported once.
        const std::string name = error.name ? error.name : "unknown";
        if (name == DBUS_ERROR_SERVICE_UNKNOWN)
            LogOnce(name, "no notification service on the session bus; due notifications are only logged");
        else
            LogOnce(name, fmt::format("the notification service refused a notification: {} ({})",
                                      error.message ? error.message : "", name));
        dbus_error_free(&error);
    } else {
        ++accepted_;
    }
    dbus_message_unref(reply);
}

void DbusNotifier::Poll() {
    if (!connection_ || pending_.empty()) return;
    // A timeout of 0 reads what has already arrived and never holds up the frame.
    dbus_connection_read_write(connection_, 0);
    // Each dispatch handles one message, and dispatching a reply is what marks its pending call
    // completed, so the queue is drained before the calls are examined.
    while (dbus_connection_dispatch(connection_) == DBUS_DISPATCH_DATA_REMAINS) {
    }
    const auto now = std::chrono::steady_clock::now();
    // The index advances only past calls still waiting, since erasing moves the next one into the
    // same slot. With an answered call followed by a waiting one, the first is erased at 0, the
    // second is then checked at 0, and the loop ends at 1.
    for (std::size_t i = 0; i < pending_.size();) {
        DBusPendingCall* call = pending_[i].call;
        // Completion is tested before age, so an answer read in this poll counts even if it came
        // after the time limit.
        if (dbus_pending_call_get_completed(call)) {
            ReadAnswer(call);
        } else if (now - pending_[i].sent > std::chrono::milliseconds(kReplyTimeoutMs)) {
            LogOnce("timeout", "the notification service does not answer");
            dbus_pending_call_cancel(call);
        } else {
            ++i;
            continue;
        }
        dbus_pending_call_unref(call);
        pending_.erase(pending_.begin() + static_cast<std::ptrdiff_t>(i));
    }
    // Checked last, so answers that arrived before the bus went away are still read; Disconnect
    // then discards the rest.
    if (!dbus_connection_get_is_connected(connection_)) {
        LogOnce("lost", "the session bus went away; due notifications are only logged from now on");
        Disconnect();
        unreachable_ = true;
    }
}

}  // namespace engine
