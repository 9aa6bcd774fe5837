// Mode selection, built as the game builds it and tapped by object name: the
// cross-promotion panel that opens at start with game time stopped and offers
// its close button after three real seconds, the four buttons told apart by
// name (mode, video ad, next scene) and the back key. The layout is in
// layout_fit_test.cpp with the other screens'.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "game/ads/custom_ads_controller.h"
#include "game/frontend/mode_selection.h"
#include "menu_test_fixture.h"
#include "scenes/front_end_promotions.h"

namespace {

using menu_test::MenuSceneTest;

// Drives the mode selection screen, which opens under a cross-promotion panel that holds game time
// at 0. OpenPastPanel waits for the close button and taps it, leaving the cards reachable and time
// running; the script's wait still advances while game time stands still. The tests then press
// buttons, or call ModeSelect directly, and check the chosen mode, the ads shown and the scene
// asked for. The mode and the ad count outlive a scene load, so tests set or measure them before
// acting, and they clear the log before asking whether a load was requested, since an old line
// could decide the answer.
class ModeSelectionTest : public MenuSceneTest {
  protected:
    /// Opens the screen and closes the cross-promotion panel as a player would.
    void OpenPastPanel() {
        Open("ModeSelection");
        ASSERT_EQ(Run("wait 3.1\ntap Cross"), "");
    }
    bool Active(const char* name) { return Named(name) && Named(name)->activeInHierarchy(); }
    engine::AudioSource* music() { return On<engine::AudioSource>("ModeSelection"); }
    ModeSelection* screen() { return On<ModeSelection>("ModeSelection"); }
};

TEST_F(ModeSelectionTest, PanelOpensAtStartWithGameTimeStoppedAndOffersCloseAfterThreeRealSeconds) {
    Open("ModeSelection");
    CustomAdsController* panel = CustomAdsController::instance.get();
    ASSERT_NE(panel, nullptr);
    EXPECT_TRUE(Active("CustomAdsPanel"));
    EXPECT_EQ(engine::Time::timeScale, 0.0f);
    EXPECT_FALSE(Active("CrossBtn"));
    bool logged = false;  // the pick is written to the log, as information
    for (const engine::LogLine& line : log.Lines())
        logged = logged ||
                 (line.level == engine::LogLevel::Info &&
                  line.text == "ADS: the cross-promotion panel shows picture " + std::to_string(panel->rand));
    EXPECT_TRUE(logged);
    ASSERT_GE(panel->rand, 0);
    ASSERT_LT(panel->rand, static_cast<int>(panel->AdSprites.size()));
    EXPECT_EQ(On<engine::Image>("BannerAdImage")->sprite.texture,
              panel->AdSprites[static_cast<size_t>(panel->rand)].texture);
    // The panel covers the mode cards.
    for (const char* name : {"Classic", "Challenge", "SpaceMode", "Back"})
        EXPECT_FALSE(Tappable(name)) << name;

    const double gameTime = engine::Time::time;
    Frames(170);  // 2.85 s of real time since the panel opened
    EXPECT_FALSE(Active("CrossBtn"));
    Frames(12);  // 3.05 s
    EXPECT_TRUE(Active("CrossBtn"));
    EXPECT_EQ(engine::Time::time, gameTime) << "game time stands still while the panel is up";
    EXPECT_EQ(engine::Time::timeScale, 0.0f);

    ASSERT_EQ(Run("tap Cross"), "");
    EXPECT_FALSE(Active("CustomAdsPanel"));
    EXPECT_EQ(engine::Time::timeScale, 1.0f);
    EXPECT_TRUE(links->opened.empty());
    for (const char* name : {"Classic", "Challenge", "SpaceMode", "Back"})
        EXPECT_TRUE(Tappable(name)) << name;
}

TEST_F(ModeSelectionTest, ThePictureOpensItsPageEvenBeforeTheCloseButtonShows) {
    Open("ModeSelection");
    const int shown = CustomAdsController::instance->rand;
    ASSERT_EQ(Run("tap OpenUrl"), "");
    ASSERT_EQ(links->opened.size(), 1u);
    // The panel's pick and the promotion list share one index, so the picture shown and the page
    // opened must belong together.
    EXPECT_EQ(links->opened[0].url, scenes::FrontEndPromotions()[static_cast<size_t>(shown)].url);
    // Opening the page also closes the panel and restarts game time, just as the close button
    // does.
    EXPECT_FALSE(Active("CustomAdsPanel"));
    EXPECT_EQ(engine::Time::timeScale, 1.0f);
}

TEST_F(ModeSelectionTest, EachButtonSetsItsModeAndLeavesForItsScene) {
    struct Case {
        const char* button;
        int mode;
        size_t videoAds;
        const char* scene;
    };
    const Case cases[] = {
        {"Classic", 0, 1, "LevelSelection"},
        {"Challenge", 1, 1, "LevelSelection"},
        {"SpaceMode", 2, 1, "LevelSelection"},
        // Back leaves the challenge mode selected and shows no ad.
        {"Back", 1, 0, "GunSelection"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        // Reopened for each case, because the tap before may have left for another scene.
        OpenPastPanel();
        // No button sets -1, so even Classic's mode 0 is seen to be written and not left over.
        _Constants::ModeSelected = -1;
        // Readied for Back as well, so its count of 0 means that it asked for no ad, not that none
        // was available.
        SetVideoReady();
        const size_t adsBefore = VideoAdsShown();
        log.Clear();
        ASSERT_EQ(Run(std::string("tap ") + c.button), "");
        EXPECT_EQ(_Constants::ModeSelected, c.mode);
        EXPECT_EQ(VideoAdsShown() - adsBefore, c.videoAds);
        EXPECT_TRUE(LoadAsked(c.scene));
    }
}

TEST_F(ModeSelectionTest, AButtonOfAnyOtherNameOnlyClicks) {
    OpenPastPanel();
    _Constants::ModeSelected = 2;
    SetVideoReady();
    log.Clear();
    const int clicks = music()->oneShotCount();
    // Called directly with the panel's picture button, whose name is none of the four; a real tap
    // could not reach it now that the panel is closed.
    screen()->ModeSelect(On<engine::Button>("OpenUrl"));
    // Runs a frame so that a load requested by the call would show before the checks.
    Frames(1);
    EXPECT_EQ(music()->oneShotCount() - clicks, 1);
    EXPECT_EQ(_Constants::ModeSelected, 2);
    EXPECT_EQ(VideoAdsShown(), 0u);
    EXPECT_TRUE(NoLoadAsked());
    EXPECT_EQ(engine::SceneManager::GetActiveScene().name(), "ModeSelection");
}

TEST_F(ModeSelectionTest, BackKeyPressesBackOnlyWhileNothingCoversIt) {
    Open("ModeSelection");
    // Back would set the mode to 1, so a 2 that survives the first Escape shows that the key did
    // nothing under the panel.
    _Constants::ModeSelected = 2;
    log.Clear();
    ASSERT_EQ(Run("key Escape"), "");
    EXPECT_TRUE(Active("CustomAdsPanel"));
    EXPECT_EQ(_Constants::ModeSelected, 2);
    EXPECT_TRUE(NoLoadAsked());

    // The lines run in order: the same key works once Cross has removed the panel.
    ASSERT_EQ(Run("wait 3.1\ntap Cross\nkey Escape"), "");
    EXPECT_EQ(_Constants::ModeSelected, 1);
    EXPECT_EQ(VideoAdsShown(), 0u);
    EXPECT_TRUE(LoadAsked("GunSelection"));
}

}  // namespace
