// The stored sound setting on every screen of the first front end, in one
// table: sound is on exactly when "Sound" is 1 (or absent, a fresh install).
// Off, each screen's audio source is stopped when the screen starts and its
// buttons make no click. A value that is neither 0 nor 1 counts as off on
// every screen alike.
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>

#include "engine/audio/audio_source.h"
#include "engine/ui/button.h"
#include "game/frontend/level_selection.h"
#include "game/frontend/mode_selection.h"
#include "menu_test_fixture.h"

namespace {

using menu_test::MenuSceneTest;

class SoundSettingTest : public MenuSceneTest {};

struct SoundScreen {
    const char* scene;
    const char* sourceObject;     // the object whose audio source plays the clicks (and the music)
    bool music;                   // the source plays music while the screen shows
    std::function<void()> press;  // button presses that click with sound on
    int clicks;                   // how many clicks they make then
};

struct SoundCase {
    std::optional<int> stored;  // "Sound" before the screen opens; none: a fresh install
    bool soundOn;
};

TEST_F(SoundSettingTest, EveryScreenPlaysMusicAndClicksOnlyWithSoundOn) {
    const SoundScreen kScreens[] = {
        {"MainMenu", "UIManagers", true, [this] { ASSERT_EQ(Run("tap MoreApps"), ""); }, 1},
        {"ModeSelection", "ModeSelection", true,
         [this] { On<ModeSelection>("ModeSelection")->ModeSelect(On<engine::Button>("OpenUrl")); }, 1},
        {"GunSelection", "UIManagers", false,
         [this] { ASSERT_EQ(Run("tap NextGun\ntap buyClick\ntap BackBuyPanels\ntap PrevGun"), ""); }, 3},
        {"LevelSelection", "UIManagers", false, [this] { ASSERT_EQ(Run("tap LevelSelected1"), ""); }, 1},
    };
    const SoundCase kCases[] = {{std::nullopt, true}, {1, true}, {0, false}, {3, false}, {-1, false}};
    for (const SoundScreen& screen : kScreens) {
        for (const SoundCase& c : kCases) {
            SCOPED_TRACE(std::string(screen.scene) + ", " +
                         (c.stored ? "Sound=" + std::to_string(*c.stored) : "Sound absent"));
            engine::Prefs::SetStore(nullptr);
            _Constants::once = true;  // no splash in the way on the main menu
            ClaimedToday();           // nor the daily reward calendar
            _Constants::ModeSelected = 0;
            if (c.stored) engine::Prefs::SetInt("Sound", *c.stored);
            Open(screen.scene);
            engine::AudioSource* source = On<engine::AudioSource>(screen.sourceObject);
            ASSERT_NE(source, nullptr);
            if (screen.music) {
                EXPECT_EQ(source->isPlaying(), c.soundOn) << "the screen's music";
            }
            const int before = source->oneShotCount();
            screen.press();
            EXPECT_EQ(source->oneShotCount() - before, c.soundOn ? screen.clicks : 0) << "the clicks";
        }
    }
}

}  // namespace
