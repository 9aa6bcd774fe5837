// The events an ad network raises (an interstitial loaded, a Chartboost ad
// dismissed): a list of handlers called in the order they were added. The ad
// manager adds its log handlers once and takes them off again when its scene
// goes, so a network never calls into a manager that no longer exists.
#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

namespace ads {

/// Names one handler added to an event; ids are unique across every event of the run.
using SubscriptionId = uint64_t;

namespace detail {
inline SubscriptionId NextSubscriptionId() {
    static std::atomic<SubscriptionId> next{1};
    return next.fetch_add(1);
}
}  // namespace detail

template <typename... Args>
class AdEvent {
  public:
    using Handler = std::function<void(Args...)>;

    /// Adds `handler` at the end; the id removes it again.
    SubscriptionId Add(Handler handler) {
        SubscriptionId id = detail::NextSubscriptionId();
        handlers_.push_back({id, std::move(handler)});
        return id;
    }
    /// Removes the handler with this id; false when it is not on this event.
    bool Remove(SubscriptionId id) {
        for (auto it = handlers_.begin(); it != handlers_.end(); ++it)
            if (it->first == id) {
                handlers_.erase(it);
                return true;
            }
        return false;
    }
    /// Calls every handler in order. A handler may add or remove handlers: the
    /// call walks a copy, so the change takes effect from the next Invoke.
    void Invoke(Args... args) const {
        std::vector<std::pair<SubscriptionId, Handler>> copy = handlers_;
        for (auto& entry : copy) entry.second(args...);
    }
    size_t handlerCount() const { return handlers_.size(); }
    void Clear() { handlers_.clear(); }

  private:
    std::vector<std::pair<SubscriptionId, Handler>> handlers_;
};

}  // namespace ads
