// The listener list behind every widget event (a button's click, a toggle's
// change, a slider's move): scene builders bind the screen controllers'
// handlers to it. A listener may add or remove listeners, itself included,
// while the event is being invoked.
#pragma once

#include <cassert>
#include <cstdint>
#include <functional>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/object.h"

namespace engine {

/// Identifies one added listener, for RemoveListener. 0 is never used.
using ListenerId = uint32_t;

template <typename... Args>
class UIEvent {
  public:
    using Listener = std::function<void(Args...)>;

    UIEvent() = default;
    // Copying an event would copy bindings to whatever the original was bound to.
    UIEvent(const UIEvent&) = delete;
    UIEvent& operator=(const UIEvent&) = delete;

    /// Adds a listener, called after those already there. One added during an Invoke is
    /// first called by the next Invoke.
    ListenerId AddListener(Listener listener) {
        assert(listener && "UIEvent::AddListener needs a callable");
        Entry e{++lastId_, std::move(listener), {}, false};
        (invoking_ > 0 ? added_ : entries_).push_back(std::move(e));
        return lastId_;
    }
    /// Binds a member handler of a scene component. The call is skipped once the component
    /// has been destroyed, so a button never reaches into a screen that is gone.
    template <typename T>
    ListenerId AddListener(T* target, void (T::*method)(Args...)) {
        static_assert(std::is_base_of_v<Object, T>, "bind handlers of scene objects or components");
        assert(target && method && "UIEvent::AddListener needs a target and a handler");
        const ObjectId id = target->id();
        Entry e{++lastId_, [target, method](Args... args) { (target->*method)(args...); }, id, false};
        (invoking_ > 0 ? added_ : entries_).push_back(std::move(e));
        return lastId_;
    }
    /// Removes one listener; false when no listener has this id.
    bool RemoveListener(ListenerId id) {
        for (auto* list : {&entries_, &added_})
            for (Entry& e : *list)
                if (e.id == id && !e.removed) {
                    Drop(e);
                    return true;
                }
        return false;
    }
    void RemoveAllListeners() {
        added_.clear();
        if (invoking_ == 0) {
            entries_.clear();
            return;
        }
        for (Entry& e : entries_) e.removed = true;
    }
    /// Number of listeners that the next Invoke would call.
    size_t listenerCount() const {
        size_t n = 0;
        for (const Entry& e : entries_) n += e.removed ? 0 : 1;
        for (const Entry& e : added_) n += e.removed ? 0 : 1;
        return n;
    }

    /// Calls each listener in the order added. Listeners removed during the call are not
    /// called after their removal; those bound to a destroyed component are skipped.
    void Invoke(Args... args) {
        ++invoking_;
        const size_t n = entries_.size();  // entries_ never grows or shrinks while invoking
        for (size_t i = 0; i < n; ++i) {
            Entry& e = entries_[i];
            if (e.removed) continue;
            if (!e.target.IsNull() && !Object::Resolve(e.target)) continue;
            e.call(args...);
        }
        if (--invoking_ == 0) Settle();
    }

  private:
    struct Entry {
        ListenerId id;
        Listener call;
        ObjectId target;  // null for plain callables
        bool removed;
    };

    void Drop(Entry& e) {
        // While invoking, the callable may be the one running: keep it alive until Settle.
        e.removed = true;
        if (invoking_ == 0) Settle();
    }
    void Settle() {
        for (Entry& e : added_) entries_.push_back(std::move(e));
        added_.clear();
        std::erase_if(entries_, [](const Entry& e) { return e.removed; });
    }

    std::vector<Entry> entries_;
    std::vector<Entry> added_;  // added during an Invoke
    ListenerId lastId_ = 0;
    int invoking_ = 0;
};

}  // namespace engine
