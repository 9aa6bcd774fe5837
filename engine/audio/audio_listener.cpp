// The list of live listeners.
#include "engine/audio/audio_listener.h"

#include <algorithm>
#include <vector>

namespace engine {
namespace {

// Keeps enabled listeners in a list in enabling order, and active() hands out the front one.
std::vector<AudioListener*>& Registry() {
    static std::vector<AudioListener*> listeners;
    return listeners;
}

}  // namespace

AudioListener::~AudioListener() {
    Unregister();
}

void AudioListener::OnEnable() {
    if (registered_) return;
    Registry().push_back(this);
    registered_ = true;
}

void AudioListener::OnDisable() {
    Unregister();
}

void AudioListener::Unregister() {
    if (!registered_) return;
    auto& list = Registry();
    // The others keep their order: with A and B enabled, disabling A makes B active, and
    // re-enabling A puts it behind B.
    list.erase(std::remove(list.begin(), list.end(), this), list.end());
    registered_ = false;
}

AudioListener* AudioListener::active() {
    return Registry().empty() ? nullptr : Registry().front();
}

}  // namespace engine
