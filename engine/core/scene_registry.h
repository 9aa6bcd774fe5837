// The scene lists of the build: each front end has its own list, and a scene
// name is looked up in the active list (both front ends have a "GamePlay").
// A scene is a builder registered under its name.
#pragma once

#include <atomic>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

/// Lets the heavy half of a build report how far it has got (0..1).
class LoadProgress {
  public:
    void Report(float fraction) { value_.store(fraction < 0 ? 0 : (fraction > 1 ? 1 : fraction)); }
    float value() const { return value_.load(); }

  private:
    std::atomic<float> value_{0};
};

struct SceneDefinition {
    /// Heavy work with no objects (navigation bake, mesh generation); may run on
    /// a worker thread. Its result is handed to `build`. May be empty.
    std::function<std::shared_ptr<void>(LoadProgress&)> prepare;
    /// Makes the scene's objects on the main thread.
    std::function<void(const std::shared_ptr<void>& prepared)> build;
};

class SceneRegistry {
  public:
    /// Adds (or replaces) `scene` in the list `list`, keeping registration order.
    static void Register(const std::string& list, const std::string& scene, SceneDefinition def);
    /// The definition of `scene` in the active list, or null.
    static const SceneDefinition* Find(std::string_view scene);
    static const SceneDefinition* Find(std::string_view list, std::string_view scene);
    /// Makes the first list holding `startScene` active; false when no list has it.
    static bool SelectListFor(std::string_view startScene);
    static bool SetActiveList(std::string_view list);
    static const std::string& ActiveList();
    static std::vector<std::string> Lists();
    static std::vector<std::string> ScenesOf(std::string_view list);
    /// Removes a list (tests that register scenes of their own).
    static void RemoveList(std::string_view list);
};

}  // namespace engine
