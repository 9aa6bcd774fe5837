// The scene lists of the build: the first front end's ("MainMenu" …
// "GamePlayMars") and the second's ("Main_Menu", its "GamePlay",
// "SurvivalMode", "LoadScreen"). The start scene picks the list.
#pragma once

#include <string_view>

namespace scenes {

inline constexpr const char* kFirstFrontEnd = "first";
inline constexpr const char* kSecondFrontEnd = "second";

/// Registers every scene of both lists (safe to call more than once).
void RegisterGameScenes();

/// A scene where a level is played ("GamePlay", "GamePlayMars", "SurvivalMode"), not a menu.
bool IsLevelScene(std::string_view scene);

}  // namespace scenes
