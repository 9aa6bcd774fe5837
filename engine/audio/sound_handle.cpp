// Handle calls go through the running audio system; a finished sound ignores them.
#include "engine/audio/sound_handle.h"

#include "engine/audio/audio_system.h"

namespace engine {

bool SoundHandle::isPlaying() const {
    AudioSystem* sys = AudioSystem::current();
    return sys && sys->IsInterfacePlaying(voice_);
}

void SoundHandle::SetVolume(float volume) const {
    if (AudioSystem* sys = AudioSystem::current()) sys->SetInterfaceVolume(voice_, volume);
}

void SoundHandle::Stop() const {
    if (AudioSystem* sys = AudioSystem::current()) sys->StopInterface(voice_);
}

}  // namespace engine
