// On the loading screen of level selection: once the level has begun to load,
// the menus' pictures (the gun shop's cards, the mode pictures, the level
// covers, all hidden behind the loading screen now) leave memory, so that the
// level is prepared without them; the next menu paints them again.
#pragma once

#include <string>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/object.h"
#include "game/frontend/loading_controller.h"

namespace scenes {

class MenuPicturesRelease : public engine::Behaviour {
  public:
    /// The loader whose load starts the release.
    engine::Ref<LoadingController> loader;
    /// Pictures that stay: the loading screen's own, and what the main menu cannot open without.
    std::vector<std::string> keep;

    void Update() override;

  private:
    bool released_ = false;
};

}  // namespace scenes
