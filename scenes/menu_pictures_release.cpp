// Looks at the loader each frame while the loading screen shows, until its load has begun.
#include "scenes/menu_pictures_release.h"

#include "scenes/picture_warmer.h"

namespace scenes {

void MenuPicturesRelease::Update() {
    if (released_) return;
    const LoadingController* l = loader.get();
    if (!l || !l->operatios) return;
    released_ = true;
    PictureWarmer::LetGo(keep);
}

}  // namespace scenes
