// The cross-promotion panel: a random picture from the list, game time
// stopped while it is up, the close button after three seconds of real time,
// the picture's address opened through the services, and the empty and short
// lists that must not be read past their end.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/scene_registry.h"
#include "engine/core/time.h"
#include "engine/input/input_queue.h"
#include "engine/input/input_system.h"
#include "engine/render/image_store.h"
#include "engine/services/headless_service_backend.h"
#include "engine/services/services.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_system.h"
#include "game/ads/custom_ads_controller.h"

namespace {

constexpr const char* kList = "cross-promotion-tests";
constexpr float kFrame = 1.0f / 60.0f;

// Build runs inside LoadSceneNow, through the loader registered in the constructor, so a test sets
// `pictures` and `addresses` first, then calls Load, and uses `controller` and the panel after
// that. The tests drive the controller directly or through Tap, and read the outcome from the
// panel's objects, the static time scale, the captured log and the links kept by the service
// backend.
class CustomAdsControllerTest : public testing::Test {
  protected:
    CustomAdsControllerTest() {
        engine::Log::SetStderr(false);
        engine::InputQueue::Clear();
        auto recorder = std::make_unique<engine::HeadlessServiceBackend>();
        // The raw pointer is taken before the move, because Services takes over the backend on the
        // next line. It is for use until the destructor installs nullptr.
        links = recorder.get();
        engine::Services::Install(std::move(recorder));
        engine.AddSystem(std::make_unique<engine::InputSystem>());
        ui = &engine.GetOrAddSystem<engine::UISystem>();
        // The loader captures `this` and reads the two counts when the scene loads, not here. The
        // registration must therefore not outlive the fixture, which is why the destructor removes
        // the whole list.
        engine::SceneRegistry::Register(kList, "ModeSelection",
                                        {nullptr, [this](const std::shared_ptr<void>&) { Build(); }});
        engine::SceneRegistry::SetActiveList(kList);
    }
    // The body runs before the members are destroyed, so the scene list and the services are
    // withdrawn while `engine` still exists.
    ~CustomAdsControllerTest() override {
        engine::SceneRegistry::RemoveList(kList);
        engine::Services::Install(nullptr);
        engine::InputQueue::Clear();
        engine::Log::SetStderr(true);
    }

    // The mode-selection screen's panel: a canvas holding the hidden panel, its
    // picture (tap: OpenUrl) and its hidden close button (tap: Cross).
    void Build() {
        using engine::GameObject;
        using engine::RectTransform;
        GameObject* canvas = GameObject::CreateWith<RectTransform>("Canvas");
        canvas->AddComponent<engine::Canvas>();
        static_cast<RectTransform&>(canvas->transform()).Stretch();
        // The controller sits on an object of its own, outside the canvas and the panel, so hiding
        // the panel does not deactivate the object that has to show it again.
        controller = GameObject::Create("CustomAds")->AddComponent<CustomAdsController>();

        GameObject* panel = GameObject::CreateWith<RectTransform>("CustomAdsPanel", &canvas->transform());
        static_cast<RectTransform&>(panel->transform()).Stretch();
        GameObject* picture = GameObject::CreateWith<RectTransform>("BannerAdImage", &panel->transform());
        static_cast<RectTransform&>(picture->transform()).sizeDelta = {800, 450};
        auto* image = picture->AddComponent<engine::Image>();
        picture->AddComponent<engine::Button>()->onClick.AddListener(controller,
                                                                     &CustomAdsController::OpenUrl);
        GameObject* cross = GameObject::CreateWith<RectTransform>("CrossBtn", &panel->transform());
        auto& crossRect = static_cast<RectTransform&>(cross->transform());
        crossRect.SetAnchorsAndPivot({1, 1}, {1, 1}, {1, 1});
        crossRect.sizeDelta = {120, 120};
        cross->AddComponent<engine::Image>();
        cross->AddComponent<engine::Button>()->onClick.AddListener(controller, &CustomAdsController::Cross);
        // The close button is hidden in its own right as well as through the panel. The tests read
        // its activeSelf, which does not depend on whether the panel is active.
        cross->SetActive(false);
        panel->SetActive(false);

        controller->CustomAdsPanel = panel;
        controller->CrossBtn = cross;
        controller->BannerAdImage = image;
        // Every picture gets a texture of its own name and shade, so comparing texture handles
        // tells which one is on show.
        for (int i = 0; i < pictures; ++i)
            controller->AdSprites.push_back(engine::ImageStore::WholeSprite(engine::ImageStore::Solid(
                "promo-" + std::to_string(i), 16, 9, engine::Color{0.1f * i, 0.5f, 0.2f})));
        // Addresses are counted apart from pictures and paired with them by index. With 2 pictures
        // and 1 address, picture 1 has no entry in AdsUrl.
        for (int i = 0; i < addresses; ++i)
            controller->AdsUrl.push_back("https://ridgefire.example/promo/" + std::to_string(i));
    }

    CustomAdsController* Load() {
        EXPECT_TRUE(engine.LoadSceneNow("ModeSelection"));
        engine.Frame(kFrame);
        return controller;
    }
    // Rounding to the nearest frame absorbs the float error of the division, where truncating
    // could lose a frame: 2.9 s becomes 174 frames and 0.15 s becomes 9.
    void RunSeconds(float seconds) {
        engine.RunFrames(static_cast<int>(std::lround(seconds / kFrame)), kFrame);
    }
    engine::GameObject* panel() { return controller->CustomAdsPanel.get(); }
    engine::GameObject* cross() { return controller->CrossBtn.get(); }

    // The press and the release are put in different frames, so one tap costs two frames of real
    // time. A failed ASSERT leaves this helper but not the calling test, which goes on to its own
    // checks.
    void Tap(engine::GameObject* object) {
        auto* button = object->GetComponent<engine::Button>();
        ASSERT_TRUE(ui->CheckTap(*button).reachable()) << object->name;
        const engine::Vector2 at = engine::UISystem::ScreenCenterOf(*button->rectTransform());
        engine::InputQueue::TouchBegin(0, at);
        engine.Frame(kFrame);
        engine::InputQueue::TouchEnd(0, at);
        engine.Frame(kFrame);
    }

    // Both counts are read once, by Build. Changing them after Load has no effect on the scene
    // already built.
    int pictures = 1;
    int addresses = 1;
    CustomAdsController* controller = nullptr;
    engine::HeadlessServiceBackend* links = nullptr;
    // Declared before `engine` and so destroyed after it, which keeps the capture in place while
    // the engine shuts down.
    engine::LogCapture log;
    engine::Engine engine;
    engine::UISystem* ui = nullptr;
};

TEST_F(CustomAdsControllerTest, OnePictureIsAlwaysPictureZeroAndTheCloseButtonWaitsThreeRealSeconds) {
    Load();
    EXPECT_EQ(CustomAdsController::instance.get(), controller);
    for (uint64_t seed : {3u, 7u, 11u}) {
        engine::Random::InitState(seed);
        // An impossible index is planted first, so the 0 checked below must come from this showing
        // and not from the one before.
        controller->rand = -1;
        log.Clear();
        controller->ShowCustomAds();
        EXPECT_EQ(controller->rand, 0);
        ASSERT_FALSE(log.Lines().empty());
        EXPECT_EQ(log.Lines()[0].text, "ADS: the cross-promotion panel shows picture 0");
        EXPECT_EQ(log.Lines()[0].level, engine::LogLevel::Info);
    }
    EXPECT_TRUE(panel()->activeSelf());
    EXPECT_EQ(controller->BannerAdImage->sprite.texture, controller->AdSprites[0].texture);
    EXPECT_EQ(engine::Time::timeScale, 0.0f);

    const double gameClock = engine::Time::time;
    // No frame has run since the showings above, so this is 174 frames from the start, 6 short of
    // the 180 that make three seconds. The 9 frames run next bring it to 183, or 3.05 s.
    RunSeconds(2.9f);
    EXPECT_FALSE(cross()->activeSelf()) << "not before 3 s of real time";
    EXPECT_EQ(engine::Time::time, gameClock) << "game time stands still while the panel is up";
    RunSeconds(0.15f);
    EXPECT_TRUE(cross()->activeSelf());
    RunSeconds(5);
    EXPECT_EQ(engine::Time::timeScale, 0.0f) << "the panel stays until a button is used";

    Tap(cross());
    EXPECT_FALSE(panel()->activeSelf());
    // Three showings came before this one close, and the scale still returns to 1, not to the 0
    // that the second and third showings found.
    EXPECT_EQ(engine::Time::timeScale, 1.0f);
    EXPECT_TRUE(links->links().empty());

    // The close button is never hidden again: a second showing offers it at once.
    controller->ShowCustomAds();
    EXPECT_TRUE(cross()->activeSelf());
}

TEST_F(CustomAdsControllerTest, TappingThePictureBeforeTheCloseButtonOpensItsAddressAndClosesThePanel) {
    Load();
    controller->ShowCustomAds();
    RunSeconds(1);
    ASSERT_FALSE(cross()->activeSelf());
    Tap(&controller->BannerAdImage->gameObject());
    // The whole list is compared, so opening the address twice would fail as well as opening the
    // wrong one.
    EXPECT_EQ(links->links(), std::vector<std::string>{"https://ridgefire.example/promo/0"});
    EXPECT_FALSE(panel()->activeSelf());
    EXPECT_EQ(engine::Time::timeScale, 1.0f);
}

// Closing the panel, by either button, gives back the time scale it found, even
// when a second showing came while it was up.
TEST_F(CustomAdsControllerTest, ClosingGivesBackTheTimeScaleThePanelFound) {
    // A found scale of 0 catches a close that simply sets 1, and 0.5 catches one that gives back
    // either of the two usual values. Both buttons are tried with 0.
    const struct {
        float found;
        bool byPicture;
    } cases[] = {{0.0f, false}, {0.0f, true}, {0.5f, false}, {1.0f, true}};
    Load();
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "found " << c.found << (c.byPicture ? ", picture" : ", close"));
        engine::Time::timeScale = c.found;
        controller->ShowCustomAds();
        EXPECT_EQ(engine::Time::timeScale, 0.0f);
        // If this showing saved the scale again it would save 0, and the 0.5 row would end with
        // the game still stopped.
        controller->ShowCustomAds();  // shown again while up: it found its own stop
        RunSeconds(3.1f);
        if (c.byPicture)
            Tap(&controller->BannerAdImage->gameObject());
        else
            Tap(cross());
        EXPECT_FALSE(panel()->activeSelf());
        EXPECT_EQ(engine::Time::timeScale, c.found);
    }
    // The last row leaves 1 when it passes. The scale is static and EXPECT does not stop the test,
    // so it is set here in case a row failed.
    engine::Time::timeScale = 1;
}

TEST_F(CustomAdsControllerTest, TheRandomPickIsLoggedShownAndOpened) {
    pictures = 3;
    addresses = 3;
    Load();
    std::set<int> seen;
    for (uint64_t seed = 1; seed <= 40; ++seed) {
        engine::Random::InitState(seed);
        log.Clear();
        links->Clear();
        controller->ShowCustomAds();
        const int picked = controller->rand;
        // These bounds are ASSERTs because `picked` indexes AdSprites further down.
        ASSERT_GE(picked, 0);
        ASSERT_LT(picked, 3);
        seen.insert(picked);
        const auto lines = log.Lines();
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_EQ(lines[0].text, "ADS: the cross-promotion panel shows picture " + std::to_string(picked));
        EXPECT_EQ(controller->BannerAdImage->sprite.texture, controller->AdSprites[picked].texture);
        // Called directly instead of through a tap, so no frames are needed. It also closes the
        // panel before the next seed shows it again.
        controller->OpenUrl();
        EXPECT_EQ(links->links(),
                  std::vector<std::string>{"https://ridgefire.example/promo/" + std::to_string(picked)});
    }
    EXPECT_EQ(seen.size(), 3u) << "every picture comes up";
}

TEST_F(CustomAdsControllerTest, WithNoPicturesNothingShowsAndGameTimeRuns) {
    pictures = 0;
    Load();
    controller->ShowCustomAds();
    EXPECT_TRUE(
        log.Contains(engine::LogLevel::Error, "ADS: the cross-promotion panel 'CustomAds' has no pictures"));
    EXPECT_FALSE(panel()->activeSelf());
    EXPECT_EQ(engine::Time::timeScale, 1.0f);
    // Four seconds is past the three-second wait, so a close-button timer started in spite of the
    // empty list would be seen here.
    RunSeconds(4);
    EXPECT_FALSE(cross()->activeSelf());
}

TEST_F(CustomAdsControllerTest, APictureWithoutAnAddressOpensNothingButStillClosesThePanel) {
    pictures = 2;
    addresses = 1;
    Load();
    // Find a seed that picks the second picture, which has no address.
    for (uint64_t seed = 1; controller->rand != 1 && seed < 100; ++seed) {
        engine::Random::InitState(seed);
        controller->ShowCustomAds();
    }
    ASSERT_EQ(controller->rand, 1);
    controller->OpenUrl();
    EXPECT_TRUE(links->links().empty());
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "has no address for picture 1 (1 addresses)"));
    EXPECT_FALSE(panel()->activeSelf());
    EXPECT_EQ(engine::Time::timeScale, 1.0f);
}

TEST_F(CustomAdsControllerTest, InstanceGoesWithItsScene) {
    Load();
    ASSERT_EQ(CustomAdsController::instance.get(), controller);
    engine::Destroy(&controller->gameObject());
    engine.Frame(kFrame);
    // The static handle itself is tested, because `controller` is a plain pointer that must not be
    // followed once its object is destroyed.
    EXPECT_FALSE(CustomAdsController::instance);
}

}  // namespace
