// The pictures in use: those on an image or raw image of any loaded object
// (shown or hidden, since a hidden panel may open at any moment), those a
// waiting image will take when they are painted, and those the new scene's
// build asked the warmer for (it may keep a sprite aside for later).
#include "scenes/unused_picture_release.h"

#include <cstdint>
#include <set>
#include <string>

#include "engine/core/game_object.h"
#include "engine/ui/image.h"
#include "engine/ui/raw_image.h"
#include "scenes/picture_warmer.h"
#include "scenes/show_when_painted.h"

namespace scenes {

void UnusedPictureRelease::SceneUnloading(engine::Scene&) {
    PictureWarmer::SceneBuildBegins();
}

void UnusedPictureRelease::SceneLoaded(engine::Scene&) {
    LetGoUnused();
}

void UnusedPictureRelease::LetGoUnused() {
    std::set<uint32_t> shown;
    std::set<std::string> wanted;
    engine::GameObject::ForEachLoadedObject([&](engine::GameObject& g) {
        for (const engine::Image* image : g.GetComponents<engine::Image>())
            if (image->sprite.texture.valid()) shown.insert(image->sprite.texture.id);
        for (const engine::RawImage* raw : g.GetComponents<engine::RawImage>())
            if (raw->texture.valid()) shown.insert(raw->texture.id);
        for (const ShowWhenPainted* waiting : g.GetComponents<ShowWhenPainted>())
            if (waiting->enabled()) wanted.insert(waiting->job.name);
    });
    PictureWarmer::LetGoUnused(shown, wanted);
}

}  // namespace scenes
