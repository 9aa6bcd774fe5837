// Placeholders filled in place once the warmer has painted their pictures.
#include "scenes/late_pictures.h"

#include <utility>

#include "engine/core/game_object.h"

namespace scenes {
namespace {

// Gives out sprites over tiny solid textures and later puts the real picture under the same store
// name. A request is painted at once through StartPainting, or sits in waiting_ until Update finds
// an active watched image showing its texture. Started jobs stay in pending_ under a suffixed name
// until Update takes the result, adds it under the plain name and forgets the suffixed one.
// OnDestroy forgets the handles gathered in pictures_.
constexpr int kPlaceholderSize = 2;
constexpr const char* kPaintingSuffix = "#painting";

bool IsPainted(engine::TextureHandle h) {
    const engine::Texture2D* t = engine::ImageStore::Get(h);
    // Placeholders are exactly 2 wide, so a wider texture must be a painted picture; a job painted
    // 2 wide or less would count as unpainted.
    return t && t->width > kPlaceholderSize;
}

// A sprite of no set size covers the whole texture, whatever size the picture comes in later.
engine::Sprite WholeOf(engine::TextureHandle h) {
    engine::Sprite s;
    s.texture = h;
    return s;
}

}  // namespace

engine::Sprite LatePictures::Add(PictureJob job, engine::Color waiting) {
    return Ask(std::move(job), waiting, When::Now);
}

engine::Sprite LatePictures::AddWhenShown(PictureJob job, engine::Color waiting) {
    return Ask(std::move(job), waiting, When::Shown);
}

engine::Sprite LatePictures::Ask(PictureJob job, engine::Color waiting, When when) {
    engine::TextureHandle h = engine::ImageStore::Find(job.name);
    if (h.valid() && IsPainted(h)) {
        pictures_.push_back(h);
        return WholeOf(h);
    }
    // Must come before the moves below, since it still reads job.name.
    const engine::Sprite placeholder = Placeholder(job.name, waiting);
    if (when == When::Now)
        StartPainting(std::move(job));
    else
        waiting_.push_back({placeholder.texture, std::move(job)});
    return placeholder;
}

void LatePictures::Watch(engine::Image* image) {
    watched_.emplace_back(image);
}

engine::Sprite LatePictures::Placeholder(const std::string& name, engine::Color waiting) {
    const engine::TextureHandle h =
        engine::ImageStore::Solid(name, kPlaceholderSize, kPlaceholderSize, waiting);
    pictures_.push_back(h);
    return WholeOf(h);
}

void LatePictures::StartPainting(PictureJob job) {
    // Both names are saved before job.name is overwritten: "a" is painted as "a#painting", so the
    // result doesn't land on the placeholder's own name.
    Pending pending{job.name, job.name + kPaintingSuffix};
    job.name = pending.painting;
    PictureWarmer::Start({std::move(job)});
    pending_.push_back(std::move(pending));
}

void LatePictures::StartWhatWatchedImagesShow() {
    for (const engine::Ref<engine::Image>& ref : watched_) {
        const engine::Image* image = ref.get();
        if (!image || !image->gameObject().activeInHierarchy()) continue;
        for (size_t i = 0; i < waiting_.size(); ++i) {
            if (waiting_[i].handle != image->sprite.texture) continue;
            StartPainting(std::move(waiting_[i].job));
            // The erase shifts later entries down, so the loop ends here instead of going on with
            // a stale i.
            waiting_.erase(waiting_.begin() + static_cast<std::ptrdiff_t>(i));
            break;
        }
    }
}

void LatePictures::Update() {
    StartWhatWatchedImagesShow();
    // i moves on only past an unfinished picture; after an erase the next entry already sits at i.
    for (size_t i = 0; i < pending_.size();) {
        const engine::TextureHandle painted = PictureWarmer::TakeReady(pending_[i].painting);
        const engine::Texture2D* picture =
            painted.valid() ? engine::ImageStore::GetMutable(painted) : nullptr;
        if (!picture) {
            ++i;
            continue;
        }
        engine::Texture2D moved = *picture;
        moved.name = pending_[i].name;
        engine::ImageStore::Add(std::move(moved));
        engine::ImageStore::Forget(painted);
        pending_.erase(pending_.begin() + static_cast<std::ptrdiff_t>(i));
    }
}

void LatePictures::OnDestroy() {
    for (engine::TextureHandle h : pictures_) engine::ImageStore::Forget(h);
    pictures_.clear();
    // A picture still being painted lands under its painting name; the next level's
    // let-go of the warmer's pictures takes it.
    pending_.clear();
    waiting_.clear();
    watched_.clear();
}

}  // namespace scenes
