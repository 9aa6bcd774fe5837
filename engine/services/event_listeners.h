// A list of parameterless listeners for an engine event (the loading screen's
// "scene ready"). A listener can name the scene object or component it
// belongs to; it is then dropped once that owner is destroyed, so a loading
// scene's prompt that subscribed and then went away is never called.
#pragma once

#include <cstddef>
#include <functional>
#include <vector>

#include "engine/core/object.h"

namespace engine {

class EventListeners {
  public:
    using Id = int;

    /// Adds `listener` at the end of the list. With an `owner`, it is dropped
    /// (not called) once the owner has been destroyed. The id removes it.
    Id AddListener(std::function<void()> listener, const Object* owner = nullptr);
    /// Removes the listener with `id`; nothing happens when there is none.
    void RemoveListener(Id id);
    void RemoveAllListeners();

    /// Calls every listener in the order added. Listeners may add or remove
    /// listeners meanwhile; the call runs those present when it began (minus
    /// any removed before their turn). A listener that throws is logged and
    /// the rest still run.
    void Invoke();
    /// Listeners whose owner (if any) is alive.
    std::size_t size() const;

  private:
    struct Entry {
        Id id;
        std::function<void()> call;
        bool owned;
        ObjectId owner;
    };
    bool Alive(const Entry& e) const { return !e.owned || Object::Resolve(e.owner) != nullptr; }

    std::vector<Entry> entries_;
    Id nextId_ = 1;
};

}  // namespace engine
