// How a level scene wires its HUD widgets to the controllers: the held
// buttons (fire, zoom, run, jump, gun change) to pointer down and up, the
// reload and pause buttons to their clicks, the zoom slider to its change.
#pragma once

struct HudHandles;
class _GameUIController;
class _PlayerUIController;

class HudBindings {
  public:
    /// Binds each widget to its handler (a null widget is left out): a held button's press and release (each
    /// finger on its own), reload's click to Reload(0), pause's click to `dialogs.GamePaused` (skipped
    /// without `dialogs`), the slider's change to ZoomValueChange. The bindings are skipped once a controller
    /// has been destroyed.
    static void Bind(const HudHandles& widgets, _PlayerUIController& controls, _GameUIController* dialogs);
};
