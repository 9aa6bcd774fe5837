// Volumes from the settings to the sound.
#include "app/settings_wiring.h"

#include "engine/audio/audio_system.h"

namespace ridgefire {

// Copies the two volume settings into the audio system at construction and again whenever a change
// to either key is reported, for as long as watch_ holds the subscription; destruction sets both
// volumes back to 1.
SettingsWiring::SettingsWiring() {
    ApplyVolumes();
    watch_ = engine::Settings::Subscribe([](std::string_view key) {
        if (key == engine::settings::kMusicVolume.key || key == engine::settings::kEffectsVolume.key)
            ApplyVolumes();
    });
}

SettingsWiring::~SettingsWiring() {
    engine::AudioSystem::musicVolume = 1;
    engine::AudioSystem::effectsVolume = 1;
}

void SettingsWiring::ApplyVolumes() {
    // A stored 80 becomes a factor of 0.8.
    engine::AudioSystem::musicVolume =
        static_cast<float>(engine::Settings::Get(engine::settings::kMusicVolume)) / 100.0f;
    engine::AudioSystem::effectsVolume =
        static_cast<float>(engine::Settings::Get(engine::settings::kEffectsVolume)) / 100.0f;
}

}  // namespace ridgefire
