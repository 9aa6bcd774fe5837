// The settings screen's layout, one piece for every screen that offers it: the
// first front end's main menu and its levels' pause dialog build it on their
// canvas with MakeSettingsPanel, and a gear button (MakeSettingsButton) opens
// it. A second front end does the same two calls:
//
//     SettingsPanel* settings = scenes::MakeSettingsPanel(canvas);
//     scenes::MakeSettingsButton(parent, placement, settings);
//
// The panel draws over whatever is on that canvas, takes every tap while open,
// and closes with its BACK button or the back key.
#pragma once

#include "scenes/menu_kit.h"

class SettingsPanel;

namespace engine {
class Button;
class Transform;
}  // namespace engine

namespace scenes {

/// The settings panel (hidden) on `canvas`, drawn over everything made on it before.
SettingsPanel* MakeSettingsPanel(engine::Transform* canvas);
/// A button that opens `panel` (a gear, with `label` beside it when not empty). Made before
/// the panel (so that the panel covers it), it may be given a null panel and wired after.
engine::Button* MakeSettingsButton(engine::Transform* parent, const Placement& at, SettingsPanel* panel,
                                   const std::string& label = "");

}  // namespace scenes
