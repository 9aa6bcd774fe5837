// The game's sound-manager service: interface sounds and music by name (the
// second front end's "Button" clicks and "MM" menu music). Names are
// registered once with their clips and survive scene loads; one music channel
// plays at a time. An unknown name is logged and ignored.
#pragma once

#include <string>
#include <string_view>

#include "engine/audio/audio_clip.h"
#include "engine/audio/sound_handle.h"

namespace engine {

class SoundManager {
  public:
    /// Names `clip` (replacing an earlier clip of the name). A null clip is logged and ignored.
    static void Register(const std::string& name, AudioClipHandle clip);
    static bool IsRegistered(std::string_view name);
    /// Plays a registered sound once at `volume` 0..1 over everything else.
    /// Unknown name or no audio system: logged, and an invalid handle.
    static SoundHandle PlaySound(std::string_view name, float volume = 1.0f);
    /// Loops a registered clip on the music channel, replacing other music; the
    /// music already playing under this name goes on undisturbed.
    static void PlayMusic(std::string_view name, float volume = 1.0f);
    static void StopMusic();
    static void SetMusicVolume(float volume);
    /// The name of the music playing, empty when none.
    static std::string currentMusic();
    /// Forgets every registered name (tests, restarts).
    static void Clear();
};

}  // namespace engine
