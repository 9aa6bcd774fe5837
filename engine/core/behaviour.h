// A component that can be switched on and off (`enabled`), and that owns timed
// sequences and delayed invocations: the base of the game's own components.
#pragma once

#include <array>
#include <cstring>
#include <functional>

#include "engine/core/component.h"
#include "engine/core/sequence.h"

namespace engine {

/// Identity of a member function, for CancelInvoke.
struct MethodKey {
    std::array<unsigned char, 16> bytes{};
    bool operator==(const MethodKey&) const = default;
    template <typename T>
    static MethodKey Of(void (T::*method)()) {
        static_assert(sizeof(method) <= 16);
        MethodKey k;
        std::memcpy(k.bytes.data(), &method, sizeof(method));
        return k;
    }
};

class Behaviour : public Component {
  public:
    bool enabled() const { return isEnabledSelf(); }
    /// Turning a behaviour off runs its OnDisable only; its sequences go on.
    void SetEnabled(bool on) { SetEnabledSelf(on); }
    /// Active in hierarchy and enabled.
    bool isActiveAndEnabled() const;

    /// Starts a sequence: it runs now up to its first wait, then from the frame's
    /// sequence phase. It ends when it returns, when this behaviour is destroyed
    /// or its object deactivated, or on StopSequence/StopAllSequences.
    SequenceHandle StartSequence(Sequence sequence);
    void StopSequence(SequenceHandle handle);
    void StopAllSequences();

    /// Runs `method` after `delay` seconds of game time (again every `repeatRate`
    /// seconds when that is above zero). Invocations survive deactivation and
    /// end only with CancelInvoke or the behaviour's destruction.
    template <typename T>
    void Invoke(void (T::*method)(), float delay) {
        InvokeRepeating(method, delay, 0.0f);
    }
    template <typename T>
    void InvokeRepeating(void (T::*method)(), float delay, float repeatRate) {
        T* self = static_cast<T*>(this);
        ScheduleInvoke(
            MethodKey::Of(method), [self, method] { (self->*method)(); }, delay, repeatRate);
    }
    template <typename T>
    void CancelInvoke(void (T::*method)()) {
        CancelInvokeKey(MethodKey::Of(method), true);
    }
    void CancelInvoke() { CancelInvokeKey(MethodKey{}, false); }
    template <typename T>
    bool IsInvoking(void (T::*method)()) const {
        return IsInvokingKey(MethodKey::Of(method));
    }

  private:
    void ScheduleInvoke(MethodKey key, std::function<void()> call, float delay, float repeatRate);
    void CancelInvokeKey(MethodKey key, bool matchKey);
    bool IsInvokingKey(MethodKey key) const;
};

}  // namespace engine
