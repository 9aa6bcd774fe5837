// The classic main menu's pictures: each is painted on a worker while its
// sprite shows a placeholder, and lands under the very handle the sprite
// holds, so a component that keeps plain sprites shows the painted picture
// without being told.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/render/image_store.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "scenes/classic_menu_pictures.h"
#include "scenes/late_pictures.h"
#include "scenes/showcase_guns.h"
#include "scenes/soldier_looks.h"

namespace {

using scenes::LatePictures;

// Steps frames until every picture is in place, for at most 20 s of real time.
bool StepUntilInPlace(engine::Engine& engine, LatePictures& pictures) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!pictures.allInPlace() && std::chrono::steady_clock::now() < end) {
        engine.Frame(1.0f / 60.0f);
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return pictures.allInPlace();
}

TEST(LatePicturesTest, EachPaintedPictureLandsUnderTheHandleItsSpriteHolds) {
    engine::ImageStore::Clear();
    engine::Engine engine;
    engine::GameObject* g = engine::GameObject::Create("UIManagers");
    auto* pictures = g->AddComponent<LatePictures>();
    const scenes::SoldierLook& soldier = scenes::SoldierLooks().at(2);
    const engine::Sprite portrait =
        pictures->Add(scenes::SoldierPortraitJob(soldier), engine::Color::Black());
    const engine::Sprite details =
        pictures->Add(scenes::GunDetailsJob(*scenes::ShowcaseGuns::Def(3)), engine::Color::Black());
    ASSERT_TRUE(portrait.valid());
    EXPECT_LE(engine::ImageStore::Get(portrait.texture)->width, 2) << "the placeholder stands in first";

    const auto start = std::chrono::steady_clock::now();
    ASSERT_TRUE(StepUntilInPlace(engine, *pictures));
    const double ms =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    RecordProperty("painted_ms", static_cast<int>(ms));
    // An image showing the sprite draws the whole painted picture (painted at the screen's scale).
    const engine::Texture2D* painted = engine::ImageStore::Get(portrait.texture);
    EXPECT_GT(painted->width, 2);
    engine::GameObject* shown = engine::GameObject::Create("Shown");
    auto* image = shown->AddComponent<engine::Image>();
    image->sprite = portrait;
    EXPECT_EQ(image->spriteSize(), engine::Vector2(painted->width, painted->height));
    EXPECT_GT(engine::ImageStore::Get(details.texture)->height, 2);

    // A second menu while the first lives takes them as they are.
    auto* again = engine::GameObject::Create("Again")->AddComponent<LatePictures>();
    const engine::Sprite reused = again->Add(scenes::SoldierPortraitJob(soldier), engine::Color::Black());
    EXPECT_EQ(reused.texture, portrait.texture);
    EXPECT_TRUE(again->allInPlace());

    // They go with the scene; the next start paints them anew under the same handle.
    engine::Destroy(g);
    engine::Destroy(&again->gameObject());
    engine.Frame(1.0f / 60.0f);
    EXPECT_FALSE(engine::ImageStore::Find(scenes::SoldierPortraitJob(soldier).name).valid());
    auto* next = engine::GameObject::Create("Next")->AddComponent<LatePictures>();
    const engine::Sprite repainted = next->Add(scenes::SoldierPortraitJob(soldier), engine::Color::Black());
    EXPECT_EQ(repainted.texture, portrait.texture);
    ASSERT_TRUE(StepUntilInPlace(engine, *next));
    EXPECT_GT(engine::ImageStore::Get(repainted.texture)->width, 2);
}

// A picture that waits for its image is painted only once a watched image shows it
// while active; the others stay placeholders and are never painted.
TEST(LatePicturesTest, APictureThatWaitsIsPaintedOnlyOnceAWatchedActiveImageShowsIt) {
    engine::ImageStore::Clear();
    engine::Engine engine;
    auto* pictures = engine::GameObject::Create("UIManagers")->AddComponent<LatePictures>();
    std::vector<engine::Sprite> specs;
    for (int gun : {0, 1, 2})
        specs.push_back(pictures->AddWhenShown(scenes::GunDetailsJob(*scenes::ShowcaseGuns::Def(gun)),
                                               engine::Color::Black()));
    engine::GameObject* panel = engine::GameObject::CreateWith<engine::RectTransform>("GunSelection");
    engine::GameObject* shown =
        engine::GameObject::CreateWith<engine::RectTransform>("SpecImage", &panel->transform());
    auto* details = shown->AddComponent<engine::Image>();
    details->sprite = specs[1];
    pictures->Watch(details);
    // An unwatched image showing a waiting picture does not start it.
    engine::GameObject::CreateWith<engine::RectTransform>("Elsewhere")
        ->AddComponent<engine::Image>()
        ->sprite = specs[2];

    // While the panel is hidden nothing is painted, however long the menu runs.
    panel->SetActive(false);
    for (int frame = 0; frame < 30; ++frame) engine.Frame(1.0f / 60.0f);
    EXPECT_TRUE(pictures->allInPlace()) << "nothing asked for while hidden";
    for (const engine::Sprite& s : specs) EXPECT_LE(engine::ImageStore::Get(s.texture)->width, 2);

    panel->SetActive(true);
    engine.Frame(1.0f / 60.0f);
    EXPECT_FALSE(pictures->allInPlace()) << "the shown gun's picture is being painted";
    ASSERT_TRUE(StepUntilInPlace(engine, *pictures));
    const int painted[] = {0, 1, 0};  // only the gun shown
    for (size_t i = 0; i < specs.size(); ++i)
        EXPECT_EQ(engine::ImageStore::Get(specs[i].texture)->width > 2, painted[i] == 1) << "gun " << i;

    // Showing another gun paints that one too, once.
    details->sprite = specs[0];
    ASSERT_TRUE(StepUntilInPlace(engine, *pictures));
    engine.Frame(1.0f / 60.0f);
    ASSERT_TRUE(StepUntilInPlace(engine, *pictures));
    EXPECT_GT(engine::ImageStore::Get(specs[0].texture)->width, 2);
    EXPECT_LE(engine::ImageStore::Get(specs[2].texture)->width, 2);
}

}  // namespace
