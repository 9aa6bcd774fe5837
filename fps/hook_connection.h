// A listener's hold on one hook of the player package (fps::Hook): the listener
// runs while the connection lives and stops the moment it is dropped, so a
// component that keeps its connections as members is unplugged with it, and
// one that resets them in OnDisable removes only its own listeners.
#pragma once

#include <memory>

namespace fps {

/// The part of a hook's listener that its connection can switch off.
struct HookListenerState {
    virtual ~HookListenerState() = default;
    bool connected = true;
};

/// Scoped: disconnects when destroyed, reset or assigned over. Move-only.
class HookConnection {
  public:
    HookConnection() = default;
    explicit HookConnection(std::weak_ptr<HookListenerState> listener) : listener_(std::move(listener)) {}
    HookConnection(const HookConnection&) = delete;
    HookConnection& operator=(const HookConnection&) = delete;
    HookConnection(HookConnection&& other) noexcept = default;
    HookConnection& operator=(HookConnection&& other) noexcept {
        if (this != &other) {
            Disconnect();
            listener_ = std::move(other.listener_);
        }
        return *this;
    }
    ~HookConnection() { Disconnect(); }

    /// Stops the listener; it never runs again, even inside a call already under way.
    void Disconnect() {
        if (std::shared_ptr<HookListenerState> listener = listener_.lock()) listener->connected = false;
        listener_.reset();
    }
    /// Whether the listener is still on its hook (a hook's Reset also unplugs it).
    bool connected() const {
        const std::shared_ptr<HookListenerState> listener = listener_.lock();
        return listener && listener->connected;
    }

  private:
    std::weak_ptr<HookListenerState> listener_;
};

}  // namespace fps
