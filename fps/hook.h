// One point where the game extends the player package: a typed list of
// listeners, each held by a scoped HookConnection that its owner keeps, so
// several listeners share a hook and each goes with its owner. (The hooks
// were single global slots once: the last writer won and any OnDisable
// cleared the slot for everybody.)
#pragma once

#include <functional>
#include <memory>
#include <type_traits>
#include <utility>
#include <vector>

#include "fps/hook_connection.h"

namespace fps {

template <typename Signature>
class Hook;

/// Calling a hook runs its listeners in connection order. A hook returning
/// bool asks a question: it answers true as soon as one listener does, and
/// false with no listener. A listener connected during a call runs from the
/// next call; one disconnected during a call does not run again. The list is
/// shared copy-on-write, so a call allocates nothing. Main thread only.
template <typename R, typename... Args>
class Hook<R(Args...)> {
    static_assert(std::is_void_v<R> || std::is_same_v<R, bool>, "a hook returns nothing or a yes/no answer");

  public:
    using Function = std::function<R(Args...)>;

    Hook() = default;
    Hook(const Hook&) = delete;
    Hook& operator=(const Hook&) = delete;

    /// Adds `function` at the end of the list; it runs until the returned
    /// connection is dropped or disconnected.
    [[nodiscard]] HookConnection Connect(Function function) {
        auto listener = std::make_shared<Listener>();
        listener->function = std::move(function);
        auto next = std::make_shared<List>();
        if (listeners_)
            for (const std::shared_ptr<Listener>& l : *listeners_)
                if (l->connected) next->push_back(l);  // drops the disconnected on the way
        next->push_back(listener);
        listeners_ = std::move(next);
        return HookConnection(listener);
    }

    /// Whether any listener is connected.
    explicit operator bool() const {
        if (!listeners_) return false;
        for (const std::shared_ptr<Listener>& l : *listeners_)
            if (l->connected) return true;
        return false;
    }

    R operator()(Args... args) const {
        const std::shared_ptr<const List> listeners = listeners_;  // survives changes made by a listener
        if (!listeners) return R();
        for (const std::shared_ptr<Listener>& l : *listeners) {
            if (!l->connected) continue;
            if constexpr (std::is_void_v<R>) {
                l->function(args...);
            } else if (l->function(args...)) {
                return true;
            }
        }
        return R();
    }

    /// Unplugs every listener (a fresh run inside one process, tests).
    void Reset() {
        if (listeners_)
            for (const std::shared_ptr<Listener>& l : *listeners_) l->connected = false;
        listeners_.reset();
    }

  private:
    struct Listener : HookListenerState {
        Function function;
    };
    using List = std::vector<std::shared_ptr<Listener>>;

    std::shared_ptr<const List> listeners_;  // null until the first connection
};

}  // namespace fps
