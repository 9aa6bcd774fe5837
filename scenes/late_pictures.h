// Pictures that components keep as plain sprites (a details picture per gun, a
// portrait per soldier) but that are painted on the picture warmer's workers,
// so that the menu's first frame waits for none of them: each sprite's handle
// holds a small placeholder until its picture is painted, and is then filled
// in place (the same handle), so every sprite and image showing it changes by
// itself. The pictures go from the store with the scene (a mission needs none
// of them); the next start of the scene paints them again behind its splash.
// A picture one of many could show (a details picture per gun, one shown at a
// time) may wait to be painted until a watched image first shows it, so the
// menu holds only the pictures the player looked at.
#pragma once

#include <string>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/object.h"
#include "engine/render/image_store.h"
#include "engine/ui/image.h"
#include "scenes/picture_warmer.h"

namespace scenes {

class LatePictures : public engine::Behaviour {
  public:
    /// The sprite of `job`'s picture: at once when the store has it painted, else a
    /// placeholder in `waiting` colour that the painted picture replaces.
    engine::Sprite Add(PictureJob job, engine::Color waiting);
    /// Like `Add`, but painting starts only once an image given to `Watch` shows the
    /// sprite while it is active.
    engine::Sprite AddWhenShown(PictureJob job, engine::Color waiting);
    /// An image whose sprite may be one of `AddWhenShown`'s.
    void Watch(engine::Image* image);
    /// Every picture asked for is in place.
    bool allInPlace() const { return pending_.empty(); }

    /// Starts the waiting pictures a watched image shows, and moves each picture that
    /// has been painted into its sprites' handle.
    void Update() override;
    /// Lets every picture asked for go from the store (its handle comes back with the next Add).
    void OnDestroy() override;

  private:
    struct Pending {
        std::string name;      ///< the handle the sprites hold
        std::string painting;  ///< the warmer's job
    };
    struct Waiting {
        engine::TextureHandle handle;
        PictureJob job;
    };
    enum class When { Now, Shown };
    /// The picture at once when painted, else a placeholder and its painting started
    /// now or once a watched image shows it.
    engine::Sprite Ask(PictureJob job, engine::Color waiting, When when);
    engine::Sprite Placeholder(const std::string& name, engine::Color waiting);
    void StartPainting(PictureJob job);
    void StartWhatWatchedImagesShow();

    std::vector<Pending> pending_;
    std::vector<Waiting> waiting_;  ///< pictures no watched image has shown yet
    std::vector<engine::Ref<engine::Image>> watched_;
    std::vector<engine::TextureHandle> pictures_;  ///< every handle handed out
};

}  // namespace scenes
