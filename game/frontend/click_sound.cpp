// The click rule of the first front end's screens.
#include "game/frontend/click_sound.h"

#include "engine/audio/audio_source.h"
#include "engine/prefs/prefs.h"
#include "game/state/pref_keys.h"

bool IsSoundOn() {
    return engine::Prefs::GetInt(pref_keys::Sound.name, pref_keys::Sound.defaultValue) == 1;
}

void PlayClickSound(engine::AudioSource* source) {
    if (!source || !IsSoundOn()) return;
    if (source->clip) source->PlayOneShot(source->clip, 1.0f);
}
