// One named notification of the event bus: an ordered list of parameterless
// handlers, each a method bound to one object. A screen's button handler
// invokes an action; the manager that subscribed to it does the work.
#pragma once

#include <concepts>
#include <cstddef>
#include <cstring>
#include <memory>
#include <type_traits>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/object.h"

/// An action of _EventManager.
///
/// Invoke runs the handlers synchronously, in subscription order; an empty
/// action does nothing. Handlers may subscribe and unsubscribe (on this action or
/// any other) while an invoke runs; each invoke runs exactly the handlers that
/// were subscribed when it began: one unsubscribed meanwhile still runs this
/// time, one added meanwhile runs from the next invoke. Invokes may nest.
///
/// A handler whose object is a scene object or component (an engine::Object)
/// that has been destroyed without unsubscribing is skipped, logged as an
/// error and dropped. Any other subscriber must unsubscribe before it dies.
///
/// The list is shared copy-on-write, so an invoke allocates nothing; only a
/// change made while an invoke is walking the list copies it. Main thread only.
class GameAction {
  public:
    /// `name` is the action's name for the log; it must outlive the action.
    constexpr explicit GameAction(const char* name) : name_(name) {}
    GameAction(const GameAction&) = delete;
    GameAction& operator=(const GameAction&) = delete;

    const char* name() const { return name_; }

    /// Appends `object->*method` to the end of the list. The same pair may be
    /// subscribed more than once; it then runs once per entry.
    template <typename T, typename C>
    requires std::derived_from<T, C>
    void Subscribe(T* object, void (C::*method)()) { Add(MakeHandler<T, C>(object, method)); }

    /// Removes the most recently added entry of `object->*method`; no change
    /// when there is none.
    template <typename T, typename C>
    requires std::derived_from<T, C>
    void Unsubscribe(T* object, void (C::*method)()) { Remove(MakeHandler<T, C>(object, method)); }

    /// Runs every handler subscribed at this moment, in subscription order,
    /// before returning. Exceptions of a handler pass through unchanged.
    void Invoke();

    /// Number of entries in the list.
    std::size_t Count() const { return handlers_ ? handlers_->size() : 0; }
    /// Number of entries of `object->*method`.
    template <typename T, typename C>
    requires std::derived_from<T, C> std::size_t CountOf(T* object, void (C::*method)())
    const { return CountMatching(MakeHandler<T, C>(object, method)); }
    bool IsEmpty() const { return Count() == 0; }

    /// Removes every handler (tests, and a fresh run inside one process).
    void Clear() { handlers_.reset(); }

  private:
    struct Handler {
        void* object;
        engine::ObjectId owner;  // null unless the object is an engine::Object
        engine::MethodKey method;
        void (*call)(void* object, const engine::MethodKey& method);

        bool SameAs(const Handler& other) const {
            return object == other.object && method == other.method && call == other.call;
        }
    };
    using List = std::vector<Handler>;

    template <typename C>
    static void CallMember(void* object, const engine::MethodKey& key) {
        void (C::*method)();
        std::memcpy(&method, key.bytes.data(), sizeof(method));
        (static_cast<C*>(object)->*method)();
    }

    template <typename T, typename C>
    static Handler MakeHandler(T* object, void (C::*method)()) {
        C* target = object;
        Handler h{target, {}, engine::MethodKey::Of(method), &CallMember<C>};
        if constexpr (std::is_base_of_v<engine::Object, T>) {
            if (object) h.owner = static_cast<engine::Object*>(object)->id();
        }
        return h;
    }

    void Add(const Handler& handler);
    void Remove(const Handler& handler);
    std::size_t CountMatching(const Handler& handler) const;
    /// The list, made private to this action first if an invoke is walking it.
    List& Writable();
    void DropDestroyed();

    const char* name_;
    std::shared_ptr<List> handlers_;  // null until the first subscription
};
