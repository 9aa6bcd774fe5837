// Component and Behaviour: enabling, sequences and delayed invocations.
#include "engine/core/component.h"

#include "engine/core/behaviour.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"

namespace engine {

// Passes work on to the one running Engine: the component itself stores its enabled flag and owner
// pointer, while sequences, invocations and changes of the live state are carried out by the
// engine. The sequence and invoke calls go straight to Engine::Get, so they need an engine;
// changing the flag alone does not. The object accessors need the component to be attached.
Component::~Component() = default;

Transform& Component::transform() const {
    return gameObject_->transform();
}
const std::string& Component::name() const {
    return gameObject_->name;
}
bool Component::CompareTag(std::string_view tag) const {
    return gameObject_->CompareTag(tag);
}

void Component::SetEnabledSelf(bool on) {
    if (enabledSelf_ == on) return;
    enabledSelf_ = on;
    // Only the flag changes when there is no object or engine, or once the component is destroyed;
    // no hook may run then.
    if (!gameObject_ || !Engine::Exists() || destroyed_) return;
    Engine& e = Engine::Get();
    if (on) {
        // Not yet woken (inside a build, or the object is inactive): the wake-up will see the flag.
        if (awoken_ && gameObject_->activeInHierarchy()) e.MakeLive(*this);
    } else if (live_) {
        e.MakeUnlive(*this);
    }
}

bool Behaviour::isActiveAndEnabled() const {
    return enabled() && gameObject().activeInHierarchy();
}

SequenceHandle Behaviour::StartSequence(Sequence sequence) {
    if (!sequence.valid()) return {};
    // Only the object's activity is checked, so a disabled behaviour on an active object can still
    // start a sequence.
    if (!gameObject().activeInHierarchy()) {
        Log::Error("ENGINE: cannot start a sequence on '{}': the object is inactive", name());
        return {};
    }
    return Engine::Get().sequences().Start(std::move(sequence), this);
}

void Behaviour::StopSequence(SequenceHandle handle) {
    Engine::Get().sequences().Stop(handle);
}
void Behaviour::StopAllSequences() {
    Engine::Get().sequences().StopOwnedBy(this);
}

void Behaviour::ScheduleInvoke(MethodKey key, std::function<void()> call, float delay, float repeatRate) {
    Engine::Get().ScheduleInvoke(*this, key, std::move(call), delay, repeatRate);
}

void Behaviour::CancelInvokeKey(MethodKey key, bool matchKey) {
    Engine::Get().CancelInvoke(*this, key, matchKey);
}

bool Behaviour::IsInvokingKey(MethodKey key) const {
    return Engine::Get().IsInvoking(*this, key);
}

}  // namespace engine
