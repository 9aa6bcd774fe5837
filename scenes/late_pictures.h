// Pictures that components keep as plain sprites (a details picture per gun, a
// portrait per soldier) but that are painted on the picture warmer's workers,
// so that the menu's first frame waits for none of them: each sprite's handle
// holds a small placeholder until its picture is painted, and is then filled
// in place (the same handle), so every sprite and image showing it changes by
// itself. The pictures go from the store with the scene (a mission needs none
// of them); the next start of the scene paints them again behind its splash.
#pragma once

#include <string>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/render/image_store.h"
#include "scenes/picture_warmer.h"

namespace scenes {

class LatePictures : public engine::Behaviour {
  public:
    /// The sprite of `job`'s picture: at once when the store has it painted, else a
    /// placeholder in `waiting` colour that the painted picture replaces.
    engine::Sprite Add(PictureJob job, engine::Color waiting);
    /// Every picture asked for is in place.
    bool allInPlace() const { return pending_.empty(); }

    /// Moves each picture that has been painted into its sprites' handle.
    void Update() override;
    /// Lets every picture asked for go from the store (its handle comes back with the next Add).
    void OnDestroy() override;

  private:
    struct Pending {
        std::string name;      ///< the handle the sprites hold
        std::string painting;  ///< the warmer's job
    };
    std::vector<Pending> pending_;
    std::vector<engine::TextureHandle> pictures_;  ///< every handle handed out
};

}  // namespace scenes
