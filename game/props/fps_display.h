// The frame-rate read-out: the smoothed frame time in milliseconds and the
// frames per second it makes, on a text widget. It keeps to the player's
// setting ("settings.showFrameRate", off by default): the settings panel's
// switch and the key (F3, which flips the setting) show and hide it at once.
#pragma once

#include <string>

#include "engine/core/behaviour.h"
#include "engine/core/object.h"
#include "engine/input/key_code.h"
#include "engine/prefs/settings.h"

namespace engine {
class Text;
}

class FPSDisplay : public engine::Behaviour {
  public:
    // Runtime.
    float deltaTime = 0;  ///< smoothed frame time, seconds
    float msec = 0;
    float fps = 0;
    std::string text;  ///< drawn by the immediate-mode label (the game leaves it empty)
    // Designer-set.
    engine::Ref<engine::Text> fpsText;  ///< the read-out; its object is shown while the read-out is on
    engine::KeyCode toggleKey = engine::KeyCode::F3;
    bool shown = false;  ///< runtime: follows the setting

    /// "20.0 ms (50 fps)": one decimal of milliseconds, whole frames per second.
    static std::string Format(float msec, float fps);
    /// The same into `out`, in place: a frame's read-out reuses the text's own storage.
    static void FormatInto(std::string& out, float msec, float fps);
    void SetShown(bool on);

    void Start() override;
    void Update() override;
    void OnGUI() override;

  private:
    engine::Settings::Subscription setting_;
};
