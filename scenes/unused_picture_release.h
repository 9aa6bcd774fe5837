// Once a scene is built, the menu pictures that no loaded scene shows leave
// memory (their pixels and their GPU copy): the gun shop's cards once the shop
// is left, level covers outside level selection, the mode pictures outside mode
// selection. The next screen that shows one paints it again on the picture
// warmer's workers. Works for every screen without its own code.
#pragma once

#include "engine/core/engine_system.h"

namespace scenes {

class UnusedPictureRelease : public engine::EngineSystem {
  public:
    void SceneUnloading(engine::Scene& scene) override;
    void SceneLoaded(engine::Scene& scene) override;
    /// Walks the loaded scenes' widgets and lets the warmer forget the pictures none of them uses.
    static void LetGoUnused();
};

}  // namespace scenes
