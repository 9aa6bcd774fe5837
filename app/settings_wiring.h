// The settings that belong to no scene, applied for the whole run: the music and
// effects volumes of the sound. (The window applies its own; a level applies the
// player's controls, view and HUD.)
#pragma once

#include <string_view>

#include "engine/prefs/settings.h"

namespace ridgefire {

class SettingsWiring {
  public:
    /// Applies the stored values now and every change from here on.
    SettingsWiring();
    ~SettingsWiring();
    SettingsWiring(const SettingsWiring&) = delete;
    SettingsWiring& operator=(const SettingsWiring&) = delete;

    /// Sets the sound's volumes from the settings.
    static void ApplyVolumes();

  private:
    engine::Settings::Subscription watch_;
};

}  // namespace ridgefire
