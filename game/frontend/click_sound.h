// The menus of the first front end play their click through the screen's own
// audio source, and only while the "Sound" setting is 1.
#pragma once

namespace engine {
class AudioSource;
}

/// True when the "Sound" setting is on (1, the default).
bool IsSoundOn();
/// Plays the source's clip once when sound is on; a missing source is skipped.
void PlayClickSound(engine::AudioSource* source);
