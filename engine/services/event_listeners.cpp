// Calling listeners with their owners checked.
#include "engine/services/event_listeners.h"

#include <algorithm>
#include <exception>

#include "engine/core/log.h"

namespace engine {

// Keeps callbacks in the order they were added, each under an id that counts up from 1, so a
// removed listener's id is not handed to a later one. An owner is stored as an object id plus a
// flag, not as a pointer; Invoke and size resolve that id on each call, so destroying the owner
// silences its entry without a RemoveListener.
EventListeners::Id EventListeners::AddListener(std::function<void()> listener, const Object* owner) {
    const Id id = nextId_++;
    entries_.push_back({id, std::move(listener), owner != nullptr, owner ? owner->id() : ObjectId{}});
    return id;
}

void EventListeners::RemoveListener(Id id) {
    entries_.erase(
        std::remove_if(entries_.begin(), entries_.end(), [&](const Entry& e) { return e.id == id; }),
        entries_.end());
}

void EventListeners::RemoveAllListeners() {
    entries_.clear();
}

void EventListeners::Invoke() {
    entries_.erase(
        std::remove_if(entries_.begin(), entries_.end(), [&](const Entry& e) { return !Alive(e); }),
        entries_.end());
    // The loop walks a copy of the ids because a listener may change entries_ while it runs; a
    // listener added meanwhile is not in the copy and waits for the next Invoke.
    std::vector<Id> ids;
    ids.reserve(entries_.size());
    for (const Entry& e : entries_) ids.push_back(e.id);
    for (Id id : ids) {
        // Looked up afresh each time: an earlier listener may have removed this one or destroyed its owner.
        auto it = std::find_if(entries_.begin(), entries_.end(), [&](const Entry& e) { return e.id == id; });
        if (it == entries_.end() || !Alive(*it) || !it->call) continue;
        // Runs a copy, so a listener that removes itself does not destroy the function that is
        // executing.
        std::function<void()> call = it->call;
        try {
            call();
        } catch (const std::exception& ex) {
            Log::Error("SERVICES: an event listener threw: {}", ex.what());
        } catch (...) {
            Log::Error("SERVICES: an event listener threw");
        }
    }
}

std::size_t EventListeners::size() const {
    return static_cast<std::size_t>(
        std::count_if(entries_.begin(), entries_.end(), [&](const Entry& e) { return Alive(e); }));
}

}  // namespace engine
