// The name table of the sound-manager service.
#include "engine/audio/sound_manager.h"

#include <map>

#include "engine/audio/audio_system.h"
#include "engine/core/log.h"

namespace engine {
namespace {

// Maps names to clips and turns calls by name into calls on the running AudioSystem. The table is
// a function-local static, created on first use, so sounds can be registered before an audio
// system exists and stay registered after it ends.
std::map<std::string, AudioClipHandle, std::less<>>& Sounds() {
    static std::map<std::string, AudioClipHandle, std::less<>> sounds;
    return sounds;
}

AudioClipHandle Lookup(std::string_view name) {
    auto& sounds = Sounds();
    auto it = sounds.find(name);
    if (it == sounds.end()) {
        Log::Error("AUDIO: no sound named '{}' is registered", name);
        return nullptr;
    }
    return it->second;
}

AudioSystem* System(std::string_view name) {
    AudioSystem* sys = AudioSystem::current();
    if (!sys) Log::Warning("AUDIO: no audio system is running; '{}' is not played", name);
    return sys;
}

}  // namespace

void SoundManager::Register(const std::string& name, AudioClipHandle clip) {
    if (!clip) {
        Log::Error("AUDIO: sound '{}' registered without a clip; ignored", name);
        return;
    }
    // Replaces a clip of the same name; interface sounds already playing keep their own handle to
    // the old one.
    Sounds()[name] = std::move(clip);
}

bool SoundManager::IsRegistered(std::string_view name) {
    return Sounds().find(name) != Sounds().end();
}

SoundHandle SoundManager::PlaySound(std::string_view name, float volume) {
    // Looked up before the system, so an unknown name is reported even when no audio runs.
    AudioClipHandle clip = Lookup(name);
    if (!clip) return {};
    AudioSystem* sys = System(name);
    if (!sys) return {};
    return SoundHandle(sys->PlayInterface(clip, volume, "SoundManager"));
}

void SoundManager::PlayMusic(std::string_view name, float volume) {
    AudioClipHandle clip = Lookup(name);
    if (!clip) return;
    // Music is compared by name, so a new clip registered under the playing name is not picked up
    // until the music stops or changes.
    if (AudioSystem* sys = System(name)) sys->PlayMusic(clip, std::string(name), volume);
}

void SoundManager::StopMusic() {
    if (AudioSystem* sys = AudioSystem::current()) sys->StopMusic();
}

void SoundManager::SetMusicVolume(float volume) {
    if (AudioSystem* sys = AudioSystem::current()) sys->SetMusicVolume(volume);
}

std::string SoundManager::currentMusic() {
    AudioSystem* sys = AudioSystem::current();
    // Returned by value, so it outlives the system.
    return sys ? sys->musicName() : std::string();
}

void SoundManager::Clear() {
    Sounds().clear();
}

}  // namespace engine
