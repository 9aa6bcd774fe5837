// The picture warmer: pictures painted on workers once each, handed to the
// store only on the main thread's asking, never painted twice whoever asks
// first, and a screen's image that takes its picture the frame it is ready.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/scene_registry.h"
#include "engine/core/screen.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "scenes/picture_warmer.h"
#include "scenes/show_when_painted.h"
#include "scenes/unused_picture_release.h"

namespace {

using scenes::PictureJob;
using scenes::PictureWarmer;

// Jobs that count their paintings and can be held at a gate, so a test can
// catch a picture before it is painted. The jobs share the counts with the
// test, so a worker still painting after a failed test touches nothing freed.
struct Counts {
    std::atomic<int> paintings{0};
    std::atomic<bool> open{true};
    std::mutex mutex;
    std::set<std::thread::id> threads;
};

struct Paintings {
    std::shared_ptr<Counts> counts = std::make_shared<Counts>();
    ~Paintings() { counts->open = true; }
    int count() const { return counts->paintings.load(); }
    void Hold(bool held) { counts->open = !held; }
    bool PaintedOn(std::thread::id thread) {
        std::lock_guard lock(counts->mutex);
        return counts->threads.count(thread) > 0;
    }

    PictureJob Job(const std::string& name, uint8_t shade) {
        return {name, [c = counts, shade] {
                    while (!c->open.load()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
                    ++c->paintings;
                    {
                        std::lock_guard lock(c->mutex);
                        c->threads.insert(std::this_thread::get_id());
                    }
                    engine::Texture2D t;
                    t.width = t.height = 2;
                    t.pixels.assign(16, shade);
                    return t;
                }};
    }
};

// Menus are laid out for 1920 × 1080: on such a screen every picture keeps the
// size it was painted at.
class PictureWarmerTest : public ::testing::Test {
  protected:
    void SetUp() override {
        engine::Screen::width = 1920;
        engine::Screen::height = 1080;
    }
    void TearDown() override { engine::Screen::Reset(); }
};

// Asks until the workers are through with `name` (bounded, so a lost picture fails).
engine::TextureHandle TakeWhenReady(const std::string& name) {
    for (int tries = 0; tries < 5000; ++tries) {
        if (engine::TextureHandle h = PictureWarmer::TakeReady(name); h.valid()) return h;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return {};
}

TEST_F(PictureWarmerTest, PaintsOnWorkersOnceAndStoresOnlyWhenAsked) {
    Paintings paintings;
    std::vector<PictureJob> jobs;
    for (int i = 0; i < 6; ++i) jobs.push_back(paintings.Job("warmer-test/a" + std::to_string(i), 10));
    PictureWarmer::Start(jobs);
    PictureWarmer::Start(jobs);  // started twice: painted once

    for (int i = 0; i < 6; ++i) {
        const std::string name = "warmer-test/a" + std::to_string(i);
        const engine::TextureHandle h = TakeWhenReady(name);
        ASSERT_TRUE(h.valid()) << name;
        const engine::Texture2D* t = engine::ImageStore::Get(h);
        ASSERT_NE(t, nullptr);
        EXPECT_EQ(t->name, name) << "stored under the job's name";
        EXPECT_EQ(t->pixels, std::vector<uint8_t>(16, 10));
    }
    EXPECT_EQ(paintings.count(), 6);
    EXPECT_FALSE(paintings.PaintedOn(std::this_thread::get_id())) << "painted on the main thread";

    PictureWarmer::Start(jobs);  // stored now: nothing to do
    EXPECT_FALSE(PictureWarmer::Pending("warmer-test/a0"));
    EXPECT_EQ(PictureWarmer::Get(jobs[0]), engine::ImageStore::Find("warmer-test/a0"));
    EXPECT_EQ(paintings.count(), 6);
}

TEST_F(PictureWarmerTest, GetWaitsForAPictureBeingPaintedAndPaintsAnUnknownOneHere) {
    Paintings paintings;
    paintings.Hold(true);  // the worker's painting holds at the gate
    const PictureJob held = paintings.Job("warmer-test/held", 20);
    PictureWarmer::Start({held});
    for (int tries = 0; tries < 50; ++tries) {
        EXPECT_FALSE(PictureWarmer::TakeReady("warmer-test/held").valid())
            << "handed out before it was painted";
        EXPECT_TRUE(PictureWarmer::Pending("warmer-test/held"));
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    paintings.Hold(false);
    const engine::TextureHandle h =
        PictureWarmer::Get(held);  // waits for the worker (or paints it, if still queued)
    ASSERT_TRUE(h.valid());
    EXPECT_EQ(engine::ImageStore::Get(h)->pixels, std::vector<uint8_t>(16, 20));
    EXPECT_EQ(paintings.count(), 1) << "painted twice";

    Paintings elsewhere;
    const engine::TextureHandle here = PictureWarmer::Get(elsewhere.Job("warmer-test/unknown", 30));
    ASSERT_TRUE(here.valid());
    EXPECT_EQ(elsewhere.count(), 1);
    EXPECT_TRUE(elsewhere.PaintedOn(std::this_thread::get_id()))
        << "an unknown picture is painted at once, here";
}

TEST_F(PictureWarmerTest, AnImageKeepsItsPlaceholderUntilItsPictureIsReady) {
    engine::Engine engine;
    Paintings paintings;
    paintings.Hold(true);
    auto* card = engine::GameObject::CreateWith<engine::RectTransform>("card")->AddComponent<engine::Image>();
    card->color = engine::Color(0.2f, 0.2f, 0.2f);
    scenes::ShowWhenPainted::Attach(*card, paintings.Job("warmer-test/card", 40), engine::Color::White());
    engine.RunFrames(5, 1.0f / 60);
    EXPECT_FALSE(card->sprite.valid()) << "shown before it was painted";
    EXPECT_EQ(card->color, engine::Color(0.2f, 0.2f, 0.2f));

    paintings.Hold(false);
    for (int frame = 0; frame < 5000 && !card->sprite.valid(); ++frame) {
        engine.Frame(1.0f / 60);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ASSERT_TRUE(card->sprite.valid()) << "the picture never reached the image";
    EXPECT_EQ(card->sprite.texture, engine::ImageStore::Find("warmer-test/card"));
    EXPECT_EQ(card->color, engine::Color::White());
    EXPECT_EQ(paintings.count(), 1);
}

// The shop builds a card for every gun and shows one at a time: a hidden image
// has nothing painted for it until it is first shown.
TEST_F(PictureWarmerTest, AHiddenImageHasItsPicturePaintedOnlyOnceItIsShown) {
    engine::Engine engine;
    Paintings shown, hidden;
    auto* slot = engine::GameObject::CreateWith<engine::RectTransform>("slot");
    auto* front =
        engine::GameObject::CreateWith<engine::RectTransform>("front")->AddComponent<engine::Image>();
    auto* back = engine::GameObject::CreateWith<engine::RectTransform>("back", &slot->transform())
                     ->AddComponent<engine::Image>();
    scenes::ShowWhenPainted::Attach(*front, shown.Job("warmer-test/shown-card", 80));
    scenes::ShowWhenPainted::Attach(*back, hidden.Job("warmer-test/hidden-card", 90));
    slot->SetActive(false);
    for (int frame = 0; frame < 5000 && !front->sprite.valid(); ++frame) {
        engine.Frame(1.0f / 60);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ASSERT_TRUE(front->sprite.valid()) << "the shown card never got its picture";
    engine.RunFrames(5, 1.0f / 60);
    EXPECT_EQ(hidden.count(), 0) << "a card nobody saw was painted";
    EXPECT_FALSE(PictureWarmer::Pending("warmer-test/hidden-card"));

    slot->SetActive(true);
    for (int frame = 0; frame < 5000 && !back->sprite.valid(); ++frame) {
        engine.Frame(1.0f / 60);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ASSERT_TRUE(back->sprite.valid()) << "the card shown later never got its picture";
    EXPECT_EQ(hidden.count(), 1);
    EXPECT_FALSE(hidden.PaintedOn(std::this_thread::get_id())) << "painted on the main thread";
}

// Once a scene is built, a warmer's picture that no loaded widget shows and no
// waiting image asks for leaves the store; pictures on a widget (shown or
// hidden), asked for, or not the warmer's stay. The next screen showing it
// paints it again, under the same handle.
TEST_F(PictureWarmerTest, APictureNoLoadedSceneUsesGoesWhenTheNextSceneIsBuilt) {
    constexpr const char* kList = "warmer-test-scenes";
    Paintings paintings;
    const PictureJob left = paintings.Job("warmer-test/left-behind", 100);
    const PictureJob onScreen = paintings.Job("warmer-test/on-screen", 110);
    const PictureJob onHidden = paintings.Job("warmer-test/on-hidden", 120);
    const PictureJob waitedFor = paintings.Job("warmer-test/waited-for", 130);
    const PictureJob heldAside = paintings.Job("warmer-test/held-aside", 140);
    PictureWarmer::Start({left});
    ASSERT_TRUE(TakeWhenReady(left.name).valid());
    const engine::TextureHandle own = engine::ImageStore::Solid("warmer-test/not-the-warmers", 2, 2, {});
    const engine::TextureHandle leftHandle = engine::ImageStore::Find(left.name);

    engine::Sprite asideSprite;
    engine::Engine engine;
    engine.AddSystem(std::make_unique<scenes::UnusedPictureRelease>());
    engine::SceneRegistry::Register(
        kList, "Shop",
        {nullptr, [&](const std::shared_ptr<void>&) {
             auto* card =
                 engine::GameObject::CreateWith<engine::RectTransform>("card")->AddComponent<engine::Image>();
             card->sprite = engine::ImageStore::WholeSprite(leftHandle);
         }});
    engine::SceneRegistry::Register(
        kList, "Next",
        {nullptr, [&](const std::shared_ptr<void>&) {
             auto* shown = engine::GameObject::CreateWith<engine::RectTransform>("shown")
                               ->AddComponent<engine::Image>();
             shown->sprite = engine::ImageStore::WholeSprite(engine::ImageStore::Find(onScreen.name));
             auto* hidden = engine::GameObject::CreateWith<engine::RectTransform>("hidden")
                                ->AddComponent<engine::Image>();
             hidden->sprite = engine::ImageStore::WholeSprite(engine::ImageStore::Find(onHidden.name));
             hidden->gameObject().SetActive(false);
             auto* waiting = engine::GameObject::CreateWith<engine::RectTransform>("waiting")
                                 ->AddComponent<engine::Image>();
             waiting->gameObject().SetActive(false);  // takes the picture when it is shown
             waiting->gameObject().AddComponent<scenes::ShowWhenPainted>()->job = waitedFor;
             // Kept for later, as the promotions' rotation keeps its sprites.
             asideSprite = engine::ImageStore::WholeSprite(PictureWarmer::Get(heldAside));
         }});
    ASSERT_TRUE(engine::SceneRegistry::SetActiveList(kList));
    ASSERT_TRUE(engine.LoadSceneNow("Shop"));
    EXPECT_TRUE(engine::ImageStore::Find(left.name).valid()) << "the shop's own card went";
    // Taken while the shop shows, for the next screen.
    PictureWarmer::Start({onScreen, onHidden, waitedFor, heldAside});
    for (const PictureJob* job : {&onScreen, &onHidden, &waitedFor, &heldAside})
        ASSERT_TRUE(TakeWhenReady(job->name).valid()) << job->name;
    ASSERT_TRUE(engine.LoadSceneNow("Next"));
    EXPECT_FALSE(engine::ImageStore::Find(left.name).valid()) << "the shop's card outlived the shop";
    EXPECT_TRUE(engine::ImageStore::Find(onScreen.name).valid()) << "a shown picture went";
    EXPECT_TRUE(engine::ImageStore::Find(onHidden.name).valid()) << "a hidden panel's picture went";
    EXPECT_TRUE(engine::ImageStore::Find(waitedFor.name).valid()) << "a picture an image waits for went";
    EXPECT_TRUE(engine::ImageStore::Find(heldAside.name).valid()) << "a picture the build kept aside went";
    EXPECT_EQ(engine::ImageStore::Find(heldAside.name), asideSprite.texture);
    EXPECT_EQ(engine::ImageStore::Find("warmer-test/not-the-warmers"), own)
        << "a picture not the warmer's went";

    const int before = paintings.count();
    PictureWarmer::Start({left});
    EXPECT_EQ(TakeWhenReady(left.name), leftHandle) << "painted again under another handle";
    EXPECT_EQ(paintings.count(), before + 1);
    engine::SceneRegistry::RemoveList(kList);
}

// A level starts: the warmer's pictures leave the store (but the kept one), a
// picture being painted then is dropped when done, and the next menu's asking
// paints them again.
TEST_F(PictureWarmerTest, LettingGoForgetsItsPicturesButTheKeptOnesAndTheNextAskPaintsThemAgain) {
    Paintings paintings;
    const PictureJob menu = paintings.Job("warmer-test/letgo-menu", 50);
    const PictureJob title = paintings.Job("warmer-test/letgo-title", 60);
    const PictureJob late = paintings.Job("warmer-test/letgo-late", 70);
    PictureWarmer::Start({menu, title});
    ASSERT_TRUE(TakeWhenReady(menu.name).valid());
    ASSERT_TRUE(TakeWhenReady(title.name).valid());
    paintings.Hold(true);
    PictureWarmer::Start({late});
    while (paintings.count() == 2 && !PictureWarmer::Pending(late.name)) std::this_thread::yield();

    PictureWarmer::LetGo({title.name});
    EXPECT_FALSE(engine::ImageStore::Find(menu.name).valid()) << "a menu picture stayed through the level";
    EXPECT_TRUE(engine::ImageStore::Find(title.name).valid()) << "the kept picture went";
    paintings.Hold(false);
    for (int tries = 0; tries < 2000 && PictureWarmer::Pending(late.name); ++tries)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    EXPECT_FALSE(PictureWarmer::TakeReady(late.name).valid()) << "painted for a menu that has gone";

    const int before = paintings.count();
    PictureWarmer::Start({menu});
    const engine::TextureHandle again = TakeWhenReady(menu.name);
    ASSERT_TRUE(again.valid());
    EXPECT_EQ(engine::ImageStore::Get(again)->pixels, std::vector<uint8_t>(16, 50));
    EXPECT_EQ(paintings.count(), before + 1) << "painted again, once";
}

// On a smaller screen a picture is stored at the size it takes there (a card
// of 480 × 600 at 1280 × 720 covers 320 × 400 pixels), its colours kept, and a
// pixel half over a clear column (black there) half clear but not darker.
TEST_F(PictureWarmerTest, PicturesAreStoredAtTheSizeTheyTakeOnTheScreen) {
    engine::Screen::width = 1280;
    engine::Screen::height = 720;
    const PictureJob card{"warmer-test/sized", [] {
                              engine::Texture2D t;
                              t.width = 480;
                              t.height = 600;
                              t.pixels.resize(480u * 600u * 4u);
                              for (size_t i = 0; i < t.pixels.size(); i += 4) {
                                  const bool clear = (i / 4) % 480 == 1;
                                  t.pixels[i] = clear ? 0 : 200;
                                  t.pixels[i + 1] = clear ? 0 : 100;
                                  t.pixels[i + 2] = clear ? 0 : 50;
                                  t.pixels[i + 3] = clear ? 0 : 255;
                              }
                              return t;
                          }};
    PictureWarmer::Start({card});
    const engine::TextureHandle h = TakeWhenReady(card.name);
    ASSERT_TRUE(h.valid());
    const engine::Texture2D* t = engine::ImageStore::Get(h);
    ASSERT_EQ(t->width, 320);
    ASSERT_EQ(t->height, 400);
    EXPECT_EQ(t->pixels.capacity(), t->pixels.size()) << "the shrunk picture holds the large one's memory";
    const uint8_t* inside = &t->pixels[(100u * 320u + 100u) * 4u];
    EXPECT_EQ(std::vector<uint8_t>(inside, inside + 4), (std::vector<uint8_t>{200, 100, 50, 255}));
    // The second column covers source columns 1 and 2, the first of them clear.
    const uint8_t* edge = &t->pixels[(10u * 320u + 1u) * 4u];
    EXPECT_EQ(std::vector<uint8_t>(edge, edge + 3), (std::vector<uint8_t>{200, 100, 50}));
    EXPECT_NEAR(edge[3], 128, 1);

    const engine::TextureHandle here = PictureWarmer::Get({"warmer-test/sized-here", card.paint});
    EXPECT_EQ(engine::ImageStore::Get(here)->width, 320) << "painted on the main thread: the same size";
}

}  // namespace
