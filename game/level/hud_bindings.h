// How a level scene wires its HUD widgets to the controllers: the held
// buttons (fire, zoom, run, jump, gun change) to pointer down and up, the
// reload and pause buttons to their clicks, the zoom slider to its change.
#pragma once

namespace engine {
class Button;
class Slider;
}  // namespace engine

class _GameUIController;
class _PlayerUIController;

/// The HUD's widgets; any may be null (a level without that control).
struct HudWidgets {
    engine::Button* fire = nullptr;
    engine::Button* zoom = nullptr;
    engine::Button* run = nullptr;
    engine::Button* jump = nullptr;
    engine::Button* gunChange = nullptr;
    engine::Button* reload = nullptr;
    engine::Button* pause = nullptr;
    engine::Slider* zoomSlider = nullptr;
};

class HudBindings {
  public:
    /// Binds each widget to its handler: a held button's press and release (each finger
    /// on its own), reload's click to Reload(0), pause's click to `dialogs.GamePaused`
    /// (skipped without `dialogs`), the slider's change to ZoomValueChange. The bindings
    /// are skipped once a controller has been destroyed.
    static void Bind(const HudWidgets& widgets, _PlayerUIController& controls, _GameUIController* dialogs);
};
