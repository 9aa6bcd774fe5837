// Every screen of the first front end, built as the game builds it, headless:
// each has an enabled AudioListener, so that its clicks, jingles and music are
// heard, and playing a sound there never logs that it plays silent.
#include <gtest/gtest.h>

#include <string>

#include "engine/audio/audio_listener.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/audio_system.h"
#include "engine/audio/synth.h"
#include "engine/core/game_object.h"
#include "tests/scenes/game_scenes_test.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;

class ScreenSoundTest : public GameScenesTest<testing::TestWithParam<const char*>> {
  protected:
    ScreenSoundTest() { engine.GetOrAddSystem<engine::AudioSystem>(); }
};

TEST_P(ScreenSoundTest, TheScreenHasAnEnabledListenerAndItsSoundsAreHeard) {
    const std::string scene = GetParam();
    ASSERT_TRUE(engine.LoadSceneNow(scene)) << scene;
    engine.RunFrames(3, kFrame);
    const engine::AudioListener* listener = engine::AudioListener::active();
    ASSERT_NE(listener, nullptr) << "no ears on " << scene;
    EXPECT_TRUE(listener->gameObject().activeInHierarchy());

    // A click through a source of the screen, as its buttons play one.
    engine::GameObject* clicker = engine::GameObject::Create("ClickProbe");
    auto* source = clicker->AddComponent<engine::AudioSource>();
    source->PlayOneShot(engine::Synth::Click());
    engine.RunFrames(3, kFrame);
    EXPECT_FALSE(log.Contains(engine::LogLevel::Warning, "plays silent")) << scene;
}

INSTANTIATE_TEST_SUITE_P(FirstFrontEnd, ScreenSoundTest,
                         testing::Values("MainMenu", "GunSelection", "ModeSelection", "LevelSelection",
                                         "GamePlay", "GamePlayMars"),
                         [](const testing::TestParamInfo<const char*>& info) {
                             return std::string(info.param);
                         });

}  // namespace
