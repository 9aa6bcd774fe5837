// Polls the warmer while the image is on screen; an image never shown asks for
// nothing and has nothing painted for it (the shop builds a card for every gun
// and shows one at a time).
#include "scenes/show_when_painted.h"

#include "engine/core/game_object.h"
#include "engine/ui/image.h"

namespace scenes {

ShowWhenPainted* ShowWhenPainted::Attach(engine::Image& image, PictureJob job,
                                         std::optional<engine::Color> shownColor) {
    auto* show = image.gameObject().AddComponent<ShowWhenPainted>();
    show->job = std::move(job);
    show->shownColor = shownColor;
    // Painted ahead (by an earlier screen): shown from the first frame.
    if (show->TryShow(false)) show->SetEnabled(false);
    return show;
}

void ShowWhenPainted::Update() {
    if (!asked_) {
        // The first frame the image is on screen: its picture is queued with the warmer.
        PictureWarmer::Start({job});
        asked_ = true;
    }
    if (TryShow(true)) SetEnabled(false);
}

bool ShowWhenPainted::TryShow(bool paintHereIfNobodyDoes) {
    auto* image = GetComponent<engine::Image>();
    if (!image || !job.paint) return true;
    engine::TextureHandle h = PictureWarmer::TakeReady(job.name);
    // Nobody is painting it and it is not there (the store was emptied since): paint it here, once.
    if (!h.valid() && paintHereIfNobodyDoes && isActiveAndEnabled() && !PictureWarmer::Pending(job.name))
        h = PictureWarmer::Get(job);
    if (!h.valid()) return false;
    image->sprite = engine::ImageStore::WholeSprite(h);
    image->type = shownType;
    if (shownColor) image->color = *shownColor;
    return true;
}

}  // namespace scenes
