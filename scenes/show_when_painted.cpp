// Polls the warmer while the image is on screen; an image never shown asks for
// nothing, so its picture stays with the warmer until it is.
#include "scenes/show_when_painted.h"

#include "engine/core/game_object.h"
#include "engine/ui/image.h"

namespace scenes {

ShowWhenPainted* ShowWhenPainted::Attach(engine::Image& image, PictureJob job,
                                         std::optional<engine::Color> shownColor) {
    PictureWarmer::Start({job});
    auto* show = image.gameObject().AddComponent<ShowWhenPainted>();
    show->job = std::move(job);
    show->shownColor = shownColor;
    if (show->TryShow()) show->SetEnabled(false);
    return show;
}

void ShowWhenPainted::Update() {
    if (TryShow()) SetEnabled(false);
}

bool ShowWhenPainted::TryShow() {
    auto* image = GetComponent<engine::Image>();
    if (!image || !job.paint) return true;
    engine::TextureHandle h = PictureWarmer::TakeReady(job.name);
    // Nobody is painting it and it is not there (the store was emptied since): paint it here, once.
    if (!h.valid() && isActiveAndEnabled() && !PictureWarmer::Pending(job.name)) h = PictureWarmer::Get(job);
    if (!h.valid()) return false;
    image->sprite = engine::ImageStore::WholeSprite(h);
    image->type = shownType;
    if (shownColor) image->color = *shownColor;
    return true;
}

}  // namespace scenes
