// Scenes of the "tools" list that the build carries besides the game's own:
// "Empty" (nothing in it) for start-up timing and smoke runs, and
// "WidgetTest" (a counting button) for play scripts.
#pragma once

namespace ridgefire {

inline constexpr const char* kToolSceneList = "tools";
void RegisterToolScenes();

}  // namespace ridgefire
