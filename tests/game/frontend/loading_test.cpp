// The loading overlay of level selection (progress fed by a real background
// load, held at 0.9 until the tap to continue), the loading scene's progress
// bar and "press any key" prompt over the loading-screen service, and the
// colour fades of the level, which run in game time and stand still at time
// scale 0 (only the loading sequences wait frame by frame, whatever the time scale).
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "engine/core/screen.h"
#include "engine/input/key_code.h"
#include "engine/render/image_store.h"
#include "engine/services/loading_screen.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "game/frontend/level_load_fade.h"
#include "game/frontend/press_any_key_to_continue.h"
#include "game/frontend/progress_bar.h"
#include "game/frontend/screen_overlay.h"
#include "tests/game/frontend/level_selection_world.h"

namespace level_selection_test {
namespace {

using engine::Color;
using engine::GameObject;
using engine::LogLevel;
using engine::Time;

// At namespace scope, so the build functions and the tests reach the same counter. Stage() adds a
// build of its own, so a test compares with a value read after its scene is up, not with zero.
int stageBuilds = 0;  // builds of the fade tests' stage scenes

// Adds its scenes to the list the base constructor has already created and made active. The base
// destructor removes that whole list, so nothing has to be unregistered here.
class LoadingTest : public LevelSelectionWorld {
  protected:
    LoadingTest() {
        stageBuilds = 0;
        engine::SceneDefinition instant;  // nothing to prepare: ready at the first poll
        instant.build = [](const std::shared_ptr<void>&) { GameObject::Create("instant-level"); };
        engine::SceneRegistry::Register(kTestList, "InstantLevel", instant);
        // Two stages, so a test can change the active scene in the middle of a fade and see which
        // one the fade reloads.
        for (const char* stage : {"FadeStage", "OtherStage"}) {
            engine::SceneDefinition def;
            def.build = [](const std::shared_ptr<void>&) { ++stageBuilds; };
            engine::SceneRegistry::Register(kTestList, stage, def);
        }
        engine::SceneDefinition prompt;  // a loading scene: a progress bar and the prompt
        prompt.build = [](const std::shared_ptr<void>&) {
            GameObject* canvas = GameObject::CreateWith<engine::RectTransform>("Canvas");
            canvas->AddComponent<engine::Canvas>();
            GameObject* bar = GameObject::CreateWith<engine::RectTransform>("Bar", &canvas->transform());
            bar->AddComponent<engine::Slider>();
            bar->AddComponent<ProgressBar>();
            GameObject* label = GameObject::CreateWith<engine::RectTransform>("Prompt", &canvas->transform());
            label->AddComponent<engine::Text>()->text = "Press any key to continue";
            label->AddComponent<PressAnyKeyToContinue>();
        };
        engine::SceneRegistry::Register(kTestList, "LoadScreenPressToContinue", prompt);
    }

    static LoadingController* Loader() { return LoadingController::instance.get(); }
    // Neither the controller nor its slider is checked for null, so level selection must be open
    // before this is called.
    static float SliderValue() { return Loader()->ProgressSlider->value(); }

    /// Frames of the fade tests: 1/64 s adds up exactly.
    static constexpr float kStep = 1.0f / 64;
    void Step(int frames) { engine.RunFrames(frames, kStep); }

    /// A stage scene with one fade object; the fade is started by the test.
    LevelLoadFade* Stage(const char* scene = "FadeStage") {
        EXPECT_TRUE(engine.LoadSceneNow(scene));
        Step(1);  // a frame in: Time::deltaTime is one frame
        return LevelLoadFade::Spawn();
    }
    static ScreenOverlay* OverlayOf(const char* name = "LevelLoadFade") {
        GameObject* g = Named(name);
        return g ? g->GetComponent<ScreenOverlay>() : nullptr;
    }
    // Gives -1 when there is no overlay. That lies outside 0..1, so a missing overlay cannot pass
    // for a clear one.
    static float Alpha() {
        ScreenOverlay* o = OverlayOf();
        return o ? o->color.a : -1.0f;
    }
};

// ---- the loading overlay ------------------------------------------------------

TEST_F(LoadingTest, ProgressFollowsTheLoadAndHoldsAtTheReadyPointUntilTheTap) {
    for (float report : {0.2f, 0.5f, 0.8f}) {
        SCOPED_TRACE(report);
        holdLevelScenes = true;
        levelSceneReport = report;
        Open(0);
        ASSERT_TRUE(Run("tap Play"));
        ASSERT_NE(Loader()->operatios, nullptr);
        // The scene loader reports 0.9 × the preparation's share; the slider shows it over 0.9.
        ASSERT_TRUE(FramesUntil([&] { return std::fabs(SliderValue() - report) < 1e-4f; }));
        // With a report of 0.5 the operation stands at 0.45, and 0.45 / 0.9 puts the slider back
        // at 0.5.
        EXPECT_NEAR(Loader()->operatios->progress(), 0.9f * report, 1e-4f);
        EXPECT_FALSE(Shown("TabToContinue"));

        holdLevelScenes = false;
        ASSERT_TRUE(FramesUntil([] { return Shown("TabToContinue"); }));
        // The operation moves on to 0.9 here, which would be a full slider. With a report of 0.2
        // the slider still shows 0.2, so the button is the sign of readiness, not the bar.
        EXPECT_NEAR(SliderValue(), report, 1e-4f) << "the slider is left as it was once the scene is ready";
        engine.RunFrames(30, kFrame);
        EXPECT_EQ(ActiveScene(), "LevelSelection") << "the loaded scene waits for the tap";
        EXPECT_FLOAT_EQ(Loader()->operatios->progress(), 0.9f);
        // A loaded scene stays at 0.9 and not done until it is activated, so waiting for isDone
        // before offering the tap would never end.
        EXPECT_FALSE(Loader()->operatios->isDone());

        ASSERT_TRUE(Run("tap TabToContinue"));
        EXPECT_EQ(ActiveScene(), "GamePlay");
        EXPECT_NE(GameObject::Find("level-scene-GamePlay"), nullptr);
    }
}

// The button waits for a later step even when there is nothing to prepare, so the frames are
// counted one by one here instead of with FramesUntil.
TEST_F(LoadingTest, ButtonShowsOnlyFromTheSecondStepEvenForASceneThatIsReadyAtOnce) {
    Open(0);
    Loader()->LoadLevel("InstantLevel");
    EXPECT_TRUE(Shown("loading"));
    EXPECT_FALSE(Shown("TabToContinue"));
    engine.Frame(kFrame);  // the first poll marks it ready, after this frame's step
    EXPECT_FALSE(Shown("TabToContinue"));
    engine.Frame(kFrame);
    EXPECT_TRUE(Shown("TabToContinue"));
    // The scene went from no progress to ready between two steps, and a ready scene leaves the
    // slider alone, so it never moved from 0.
    EXPECT_FLOAT_EQ(SliderValue(), 0.0f);
    // A key continues as well as a tap does.
    ASSERT_TRUE(Run("key Return"));
    EXPECT_EQ(ActiveScene(), "InstantLevel");
}

TEST_F(LoadingTest, LoadingGoesOnFrameByFrameAtTimeScaleZero) {
    Open(0);
    // Set only after level selection has run its first frame. FramesUntil counts frames and real
    // time, so it still ends while game time stands still.
    Time::timeScale = 0;
    ASSERT_TRUE(Run("tap Play"));
    ASSERT_TRUE(FramesUntil([] { return Shown("TabToContinue"); }));
    ASSERT_TRUE(Run("tap TabToContinue"));
    EXPECT_EQ(ActiveScene(), "GamePlay");
}

TEST_F(LoadingTest, ASceneThatCannotLoadGivesTheScreenBack) {
    Open(0);
    Loader()->LoadLevel("NoSuchLevel");
    // Checked before any frame runs: the failure is logged and the overlay taken down within the
    // LoadLevel call itself.
    EXPECT_TRUE(log.Contains(LogLevel::Error, "could not load 'NoSuchLevel'"));
    EXPECT_FALSE(Shown("loading"));
    EXPECT_FALSE(Shown("TabToContinue"));
    engine.RunFrames(5, kFrame);
    EXPECT_EQ(ActiveScene(), "LevelSelection");
    EXPECT_TRUE(Run("tap LevelSelected1")) << "the level grid takes taps again";
}

TEST_F(LoadingTest, TapToContinueWithNothingLoadedOnlyWarns) {
    Open(0);
    // Called directly, because the button that normally leads here is hidden while nothing is
    // loaded.
    Loader()->TabToContinue();
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "no loaded scene to continue to"));
    engine.RunFrames(3, kFrame);
    EXPECT_EQ(ActiveScene(), "LevelSelection");
}

// ---- the loading scene's progress bar and prompt ----------------------------------

TEST_F(LoadingTest, PromptIgnoresKeysAndTouchesUntilTheSceneIsReadyThenTheFirstActivatesIt) {
    Open(0);
    holdLevelScenes = true;
    ASSERT_TRUE(
        engine::LoadingScreen::Instance().LoadScene("GamePlayMars", "LoadScreenPressToContinue", true));
    // A limit below 100 turns off the real-time allowance of FramesUntil, so this gives up after
    // ten frames. The loading scene prepares nothing and needs no longer.
    ASSERT_TRUE(FramesUntil([] { return ActiveScene() == "LoadScreenPressToContinue"; }, 10));
    auto* bar = Named("Bar")->GetComponent<ProgressBar>();
    auto* prompt = Named("Prompt")->GetComponent<PressAnyKeyToContinue>();
    // The slider pointer is tested first because the bar may not have found its slider in the
    // earliest frames. The 0.5 is the default levelSceneReport, which the fixture restores for
    // each test.
    ASSERT_TRUE(FramesUntil([&] { return bar->slider && std::fabs(bar->slider->value() - 0.5f) < 1e-4f; }));
    ASSERT_NE(prompt->text.get(), nullptr);
    EXPECT_FALSE(prompt->text->enabled());

    // A key and a complete touch both arrive while the level is held. They must be dropped, not
    // remembered: the ten idle frames after the scene is ready would show a stored press
    // activating it.
    ASSERT_TRUE(Run("key Space"));
    engine::InputQueue::TouchBegin(3, {100, 100});
    engine.Frame(kFrame);
    engine::InputQueue::TouchEnd(3, {100, 100});
    engine.Frame(kFrame);
    EXPECT_FALSE(prompt->sceneIsReady);
    EXPECT_EQ(ActiveScene(), "LoadScreenPressToContinue");

    holdLevelScenes = false;
    ASSERT_TRUE(FramesUntil([&] { return prompt->sceneIsReady; }));
    EXPECT_TRUE(prompt->text->enabled());
    // Unlike the slider of the level-selection overlay, this bar does go to full once the scene is
    // ready.
    EXPECT_FLOAT_EQ(bar->slider->value(), 1.0f);
    engine.RunFrames(10, kFrame);
    EXPECT_EQ(ActiveScene(), "LoadScreenPressToContinue") << "nothing activates it but the player";

    // The start of the touch is enough. No TouchEnd is sent, and the level is active by the end of
    // the same frame.
    engine::InputQueue::TouchBegin(4, {300, 200});
    engine.Frame(kFrame);
    EXPECT_EQ(ActiveScene(), "GamePlayMars");
}

TEST_F(LoadingTest, ProgressBarAndPromptWithoutTheirWidgetsAreLogged) {
    Open(0);
    // Has neither a Slider nor a Text beside the two components, and the two frames let both look
    // for them and log the lack.
    GameObject* bare = GameObject::Create("bare");
    bare->AddComponent<ProgressBar>();
    bare->AddComponent<PressAnyKeyToContinue>();
    engine.RunFrames(2, kFrame);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "progress bar 'bare' has no slider"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "prompt 'bare' has no text"));
}

// ---- the fades ------------------------------------------------------------------------
// Stepped in 1/64 s frames, which add up exactly, so the frame a fade ends in is known.

TEST_F(LoadingTest, FadeInGoesFromNearlyOpaqueToClearInGameTimeThenRemovesItself) {
    LevelLoadFade* fade = Stage();
    // The arguments are the colour, the length in game seconds, and whether it fades in (true) or
    // out (false).
    fade->FadeAndLoadLevel(Color::Black(), 2, true);
    GameObject* object = Named("LevelLoadFade");
    EXPECT_EQ(object->layer(), LevelLoadFade::kOverlayLayer);
    EXPECT_EQ(object->transform().position(), (engine::Vector3{0.5f, 0.5f, 1000}));
    EXPECT_EQ(object->scene(), &engine.keptScene()) << "a fade-in lives across scene loads";
    ScreenOverlay* overlay = OverlayOf();
    ASSERT_NE(overlay, nullptr);
    const engine::Texture2D* picture = engine::ImageStore::Get(overlay->texture);
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->width, 1);
    EXPECT_EQ(picture->height, 1);
    // The picture is fully opaque, because the fade changes only the alpha of the overlay's
    // colour. That lets one picture serve every moment of the fade.
    EXPECT_EQ(picture->pixels, (std::vector<uint8_t>{0, 0, 0, 255}));

    // The first step already has one frame's time in.
    EXPECT_FLOAT_EQ(Alpha(), 1.0f - kStep / 2);
    // With the step taken in the starting call this makes 64 steps, or 1 s of 2 s, hence an alpha
    // of 0.5.
    Step(63);
    EXPECT_FLOAT_EQ(Alpha(), 0.5f);
    Step(64);  // 2 s in: the last step leaves it clear
    ASSERT_NE(Named("LevelLoadFade"), nullptr);
    EXPECT_FLOAT_EQ(Alpha(), 0.0f);
    // Clear and removed are two separate frames: the object is still there at alpha 0 and goes in
    // the next one.
    Step(1);
    EXPECT_EQ(Named("LevelLoadFade"), nullptr);
}

TEST_F(LoadingTest, FadeOutReachesOpaqueThenReloadsTheSceneActiveAtThatMoment) {
    LevelLoadFade* fade = Stage();
    fade->FadeAndLoadLevel(Color(0.8f, 0.1f, 0.1f), 2, false);
    // Kept across loads by hand, so it outlives the change of scene below.
    engine::DontDestroyOnLoad(Named("LevelLoadFade"));
    EXPECT_FLOAT_EQ(Alpha(), kStep / 2);
    Step(63);
    EXPECT_FLOAT_EQ(Alpha(), 0.5f);
    ASSERT_TRUE(engine.LoadSceneNow("OtherStage"));
    // Read after the change of scene, which itself counts as a build.
    const int before = stageBuilds;
    // 1 + 63 + 64 steps make 128, exactly 2 s. The overlay is opaque for a whole frame before the
    // reload.
    Step(64);
    EXPECT_FLOAT_EQ(Alpha(), 1.0f);
    EXPECT_EQ(stageBuilds, before);
    Step(1);  // the ending: the reload at the end of this frame
    EXPECT_EQ(stageBuilds, before + 1);
    EXPECT_EQ(ActiveScene(), "OtherStage");
    // A game second later the overlay goes.
    Step(63);
    EXPECT_NE(Named("LevelLoadFade"), nullptr);
    Step(2);
    EXPECT_EQ(Named("LevelLoadFade"), nullptr);
}

// A fade-out is not moved to the kept scene as a fade-in is, so without DontDestroyOnLoad the
// reload destroys its object at once and the one-second wait is never seen.
TEST_F(LoadingTest, RestartFadeGoesWithTheSceneItReloads) {
    LevelLoadFade* fade = Stage();
    fade->FadeAndLoadLevel(Color::Black(), 2, false);
    const int before = stageBuilds;
    Step(127);
    EXPECT_EQ(stageBuilds, before);
    Step(1);
    EXPECT_EQ(stageBuilds, before + 1);
    EXPECT_EQ(ActiveScene(), "FadeStage");
    EXPECT_EQ(Named("LevelLoadFade"), nullptr);
}

TEST_F(LoadingTest, DeathFadeGoesOpaqueWithoutReloadingAndLeavesASecondLater) {
    LevelLoadFade* fade = Stage();
    fade->FadeTest(Color::Black(), 4, false);
    const int before = stageBuilds;
    // 1 + 255 steps make 256, exactly the 4 s asked for.
    Step(255);
    EXPECT_FLOAT_EQ(Alpha(), 1.0f);
    Step(64);
    EXPECT_NE(Named("LevelLoadFade"), nullptr);
    Step(2);
    EXPECT_EQ(Named("LevelLoadFade"), nullptr);
    EXPECT_EQ(stageBuilds, before);
    EXPECT_EQ(ActiveScene(), "FadeStage");
}

TEST_F(LoadingTest, FadesStandStillAtTimeScaleZero) {
    struct Case {
        const char* name;
        void (*start)(LevelLoadFade&);
        int framesToHold;  // frames after which the time scale goes to 0
        float alphaHeld;
    };
    const Case cases[] = {
        {"fade-in", [](LevelLoadFade& f) { f.FadeAndLoadLevel(Color::Black(), 2, true); }, 63, 0.5f},
        {"restart", [](LevelLoadFade& f) { f.FadeAndLoadLevel(Color::Black(), 2, false); }, 63, 0.5f},
        // Held in the one-second wait after it went opaque.
        {"death", [](LevelLoadFade& f) { f.FadeTest(Color::Black(), 4, false); }, 280, 1.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LevelLoadFade* fade = Stage();
        const int before = stageBuilds;
        c.start(*fade);
        Step(c.framesToHold);
        Time::timeScale = 0;
        // At normal speed 600 frames would be over 9 s, longer than any of the three sequences.
        Step(600);
        EXPECT_FLOAT_EQ(Alpha(), c.alphaHeld);
        EXPECT_NE(Named("LevelLoadFade"), nullptr);
        EXPECT_EQ(stageBuilds, before);
        // Has to be back at 1 before the next case too, or the frame inside Stage() would pass no
        // game time.
        Time::timeScale = 1;
        // About 4.7 s, enough for each case to finish from where it was held.
        Step(300);
        EXPECT_EQ(Named("LevelLoadFade"), nullptr);
    }
}

TEST_F(LoadingTest, FadeTestButtonFadesInTheOverlayAlreadyThere) {
    LevelLoadFade* fade = Stage();
    // fadeTest uses an overlay already on the object, whereas the other two starts make their own,
    // so the test has to add one first.
    auto* overlay = Named("LevelLoadFade")->AddComponent<ScreenOverlay>();
    overlay->texture = engine::ImageStore::Solid("test/white", 1, 1, Color::White());
    fade->fadeTest();
    // The same figures as a two-second fade-in: nearly opaque after the first step, clear after
    // 128.
    EXPECT_FLOAT_EQ(Alpha(), 1.0f - kStep / 2);
    Step(127);
    EXPECT_FLOAT_EQ(Alpha(), 0.0f);
    Step(1);
    EXPECT_EQ(Named("LevelLoadFade"), nullptr);
}

TEST_F(LoadingTest, FadesWithoutTheirObjectsAreLoggedAndDoNothing) {
    LevelLoadFade* bare = Stage();
    bare->fadeTest();  // no overlay on its object yet
    EXPECT_TRUE(log.Contains(LogLevel::Error, "has no overlay on its object"));
    // Over 3 s, longer than the button's fade takes. A fade that had started would have removed
    // the object by now.
    engine.RunFrames(200, kFrame);
    EXPECT_NE(Named("LevelLoadFade"), nullptr);

    GameObject* other = GameObject::Create("unwired");
    // Added by hand instead of through Spawn, so nothing has set the object that should carry the
    // overlay.
    auto* unwired = other->AddComponent<LevelLoadFade>();  // LevelLoadFadeobj left unset
    unwired->FadeAndLoadLevel(Color::Black(), 2, true);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "has no object for its overlay"));
    // The component's own object is not used as a fallback.
    EXPECT_EQ(other->GetComponent<ScreenOverlay>(), nullptr);
}

TEST_F(LoadingTest, OverlayCoversTheScreenInFrontOfTheWidgetsAtItsAlpha) {
    Open(0);
    LevelLoadFade* fade = LevelLoadFade::Spawn();
    fade->FadeTest(Color::Black(), 2, false);
    engine.RunFrames(60, kFrame);
    const engine::DrawList& drawn = engine.GetSystem<engine::UISystem>()->immediateDrawList();
    // The fade's quad is the only command in the immediate list, so index 0 below is certain to be
    // the overlay.
    ASSERT_EQ(drawn.size(), 1u);
    const engine::DrawCommand& quad = drawn.commands()[0];
    EXPECT_EQ(quad.texture, OverlayOf()->texture);
    EXPECT_FLOAT_EQ(quad.rect.width, static_cast<float>(engine::Screen::width));
    EXPECT_FLOAT_EQ(quad.rect.height, static_cast<float>(engine::Screen::height));
    EXPECT_NEAR(quad.color.a, Alpha(), 1e-5f);
    // One step in the starting call plus 60 frames: 61/60 s of 2 s, about 0.508. The tolerance is
    // there because 1/60 is not exact in a float.
    EXPECT_NEAR(Alpha(), 61 * kFrame / 2, 1e-3f);
}

TEST_F(LoadingTest, FadesOfOneColourShareOnePicture) {
    Stage()->FadeAndLoadLevel(Color::Black(), 1, true);
    // Counted after the first fade has made its picture. The second fade sits on an object of its
    // own and must still add none, or the store would grow with repeated fades.
    const size_t pictures = engine::ImageStore::count();
    LevelLoadFade::Spawn("second")->FadeAndLoadLevel(Color::Black(), 1, true);
    EXPECT_EQ(engine::ImageStore::count(), pictures);
}

}  // namespace
}  // namespace level_selection_test
