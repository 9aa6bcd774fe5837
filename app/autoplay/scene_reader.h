// What the bot can see of a scene: objects by name (shown or hidden), their
// texts, the buttons a finger could press. Only reads; nothing here changes the
// game. Pointers returned are for the current frame only.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace engine {
class GameObject;
class Selectable;
}  // namespace engine

namespace ridgefire {

class SceneReader {
  public:
    /// The first loaded object named `name`, preferring one that is active in hierarchy; null if none.
    static engine::GameObject* FindAny(std::string_view name);
    /// Some object named `name` is active in hierarchy.
    static bool IsShown(std::string_view name);
    /// An object named `name` exists and none of that name is active in hierarchy.
    static bool IsHidden(std::string_view name);
    /// An active, enabled, interactable selectable on an object named `name`, or null.
    static engine::Selectable* Pressable(std::string_view name);
    /// The text of the first Text on or below the shown object `name`; empty if none.
    static std::string TextOf(std::string_view name);
    /// The first whole number in `text` (digit groups with ',' or '.' between them count
    /// as one number: "1,500 $" is 1500); nothing if there is no digit.
    static std::optional<long long> NumberIn(std::string_view text);
    /// The active scene's name.
    static const std::string& SceneName();
    /// The active scene's handle: it changes with every load, the same scene's again included.
    static int SceneHandle();
};

}  // namespace ridgefire
