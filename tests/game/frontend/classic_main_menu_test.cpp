// The second front end's menu scene "Main_Menu", built as the game builds it
// and tapped by object name: the splash and the main panel, the way through
// the character, mode, gun and level panels, the locks and the briefing, the
// purchase dialogs, the back key and the exit prompt, the video unlock, and
// every list that a stored value indexes ("SelectedPlayer", "Equiped",
// `pointer`, the chosen level) staying within its bounds.
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "engine/core/scene_manager.h"
#include "engine/core/screen.h"
#include "engine/core/time.h"
#include "engine/prefs/prefs.h"
#include "engine/render/image_store.h"
#include "engine/services/application.h"
#include "engine/services/loading_screen.h"
#include "engine/ui/button.h"
#include "engine/ui/font_metrics.h"
#include "engine/ui/image.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "game/frontend/character_selection.h"
#include "game/frontend/gun_selection_controller.h"
#include "game/frontend/main_menu.h"
#include "game/state/object_names.h"
#include "game/survival/ui_custom.h"
#include "menu_test_fixture.h"

namespace {

namespace on = object_names;
using menu_test::MenuSceneTest;

// Drives the menu as a player would: `Run` plays a script of taps, waits and keys and gives back
// an empty string when every step worked. The tests then read the result from the panels, the
// components and the stored prefs. The helpers look each object up again on every call, so they
// also serve tests that open the scene several times.
class ClassicMainMenuTest : public MenuSceneTest {
  protected:
    // `ifLevelComplete` is static and outlives the scene. One test sets it, and left true it would
    // make the next test's menu open on the level panel. The destructor also runs after a failed
    // ASSERT.
    ~ClassicMainMenuTest() override { UI_Custom::ifLevelComplete = false; }

    void OpenMenu() { Open("Main_Menu"); }
    /// From the splash to the gun panel: soldier `soldier`, mode button `mode`.
    void ToGunPanel(int soldier = 0, const char* mode = on::levels) {
        // Opens the scene afresh each time, so a test may store new prefs and call this again in a
        // loop.
        OpenMenu();
        // The splash takes every tap and is gone after about 2.08 s, so the walk waits 2.1 s
        // before the first tap.
        std::string walk = "wait 2.1\ntap play\n";
        // The character panel starts on soldier 0, so one "next" per step reaches the wanted one:
        // `soldier` 1 adds a single tap.
        for (int i = 0; i < soldier; ++i) walk += "tap next\n";
        walk += std::string("tap select\ntap ") + mode + "\n";
        // ASSERT needs a void function, and its failure ends this helper only, not the test that
        // called it.
        ASSERT_EQ(Run(walk), "");
    }
    void ToLevelPanel() {
        // Gun 0 is shown and owned on a fresh install, so "select" leads straight on to the level
        // panel.
        ToGunPanel();
        ASSERT_EQ(Run("tap select"), "");
    }
    bool Active(std::string_view name) {
        // An object that does not exist counts as not active, and so does one whose parent panel
        // is switched off.
        engine::GameObject* g = Named(name);
        return g && g->activeInHierarchy();
    }
    // Needs an opened menu: the instance is dereferenced without a check.
    Main_Menu& menu() { return *Main_Menu::instance.get(); }
    GunSelectionController& guns() { return *On<GunSelectionController>(on::GunSelection); }
    CharacterSelection& soldiers() { return *On<CharacterSelection>(on::CharacterSelection); }
    std::string Text(std::string_view name) { return On<engine::Text>(name)->text; }
    // Matches part of an error message, so callers put the offending number into `part` to tell
    // one case from the next.
    bool Logged(const std::string& part) { return log.Contains(engine::LogLevel::Error, part); }
};

TEST_F(ClassicMainMenuTest, FreshInstallOpensOnTheSplashThenTheMainPanel) {
    // Stored before the menu opens, because opening is what clears the unlocks. 15 and 16 stand on
    // either side of the limit.
    engine::Prefs::SetInt("Level_2", 1);
    engine::Prefs::SetInt("Level_15", 1);
    engine::Prefs::SetInt("Level_16", 1);
    OpenMenu();
    EXPECT_TRUE(Active(on::Splash));
    EXPECT_TRUE(Active(on::MM));
    EXPECT_FALSE(Active(on::LSS));
    // The default of 0 means that only a value written by the menu can pass.
    EXPECT_EQ(engine::Prefs::GetInt("FirstTime", 0), 1);
    // The video unlocks of 2 to 15 last until the next start; 16 on are left.
    EXPECT_FALSE(engine::Prefs::HasKey("Level_2"));
    EXPECT_FALSE(engine::Prefs::HasKey("Level_15"));
    EXPECT_TRUE(engine::Prefs::HasKey("Level_16"));
    EXPECT_FALSE(Tappable(on::play)) << "the splash takes every tap";
    Frames(125);  // 2.08 s
    EXPECT_FALSE(Active(on::Splash));
    EXPECT_TRUE(Tappable(on::play));
    // Only level 1 is open: no "Mode" yet reads the count of the mode "Level" (1).
    EXPECT_FALSE(menu().lockedImages[0]->activeSelf());
    // `lockedImages` counts from 0 and levels from 1, so index 1 is level 2 and index 24 is level
    // 25.
    EXPECT_TRUE(menu().lockedImages[1]->activeSelf());
    EXPECT_TRUE(menu().lockedImages[24]->activeSelf());
}

TEST_F(ClassicMainMenuTest, PlayGoesThroughSoldierAndModeToTheGunPanel) {
    ToGunPanel(1, on::snow);
    // Read with -1 as the default, so a missing key cannot pass for a soldier number.
    EXPECT_EQ(engine::Prefs::GetInt("SelectedPlayer", -1), 1);
    EXPECT_EQ(engine::Prefs::GetString("Mode", ""), "Snow");
    EXPECT_TRUE(Active(on::GunSelection));
    EXPECT_FALSE(Active(on::ModeSelection));
    // The gun panel on a fresh install: gun 0, owned, cash 200, guns 0 and 1 owned.
    EXPECT_EQ(Text(on::TotalCash), "200");
    EXPECT_TRUE(guns().SelectBtn->activeInHierarchy());
    EXPECT_FALSE(Active(on::BuyBtn));
    EXPECT_EQ(engine::Prefs::GetInt("GunUnlcked0", 0), 1);
    EXPECT_EQ(engine::Prefs::GetInt("GunUnlcked1", 0), 1);
    EXPECT_TRUE(Active(on::GunsModel(0)));
}

TEST_F(ClassicMainMenuTest, SoldiersWrapBothWaysAndEachHasItsPicture) {
    OpenMenu();
    // From soldier 0, "previous" has to wrap to the end of the list.
    ASSERT_EQ(Run("wait 2.1\ntap play\ntap previous"), "");
    CharacterSelection& s = soldiers();
    const int last = static_cast<int>(s.Characters.size()) - 1;
    ASSERT_GE(last, 2) << "at least three soldiers";
    EXPECT_EQ(s.pointer, last);
    EXPECT_TRUE(Active(on::CharactersModel(last)));
    EXPECT_FALSE(Active(on::CharactersModel(0)));
    // `last` is the index into both `Characters` and `Specs`, so the two lists must keep the same
    // order.
    EXPECT_EQ(On<engine::Image>(on::SpecImage)->sprite.texture, s.Specs[static_cast<size_t>(last)].texture);
    ASSERT_EQ(Run("tap next"), "");
    EXPECT_EQ(s.pointer, 0);
    EXPECT_TRUE(Active(on::CharactersModel(0)));
    ASSERT_EQ(Run("tap back"), "");
    EXPECT_TRUE(Active(on::MM));
    EXPECT_FALSE(Active(on::CharacterSelection));
}

// The menu paints a gun's details or a soldier's portrait when the player first
// looks at it: those looked at are painted, the others stay placeholders.
TEST_F(ClassicMainMenuTest, OnlyTheGunsAndSoldiersLookedAtHaveTheirPicturesPainted) {
    ToGunPanel();
    // Jumps from gun 0 to gun 3 by its own button, so guns 1 and 2 are never shown on the way.
    ASSERT_EQ(Run("tap SelectGun3"), "");
    // A texture wider than 2 pixels counts as painted; a placeholder has to stay at or below that
    // width for this to tell them apart.
    const auto painted = [](const engine::Sprite& s) {
        const engine::Texture2D* t = engine::ImageStore::Get(s.texture);
        return t && t->width > 2;
    };
    GunSelectionController& g = guns();
    CharacterSelection& s = soldiers();
    ASSERT_GE(g.Specs.size(), 6u);
    ASSERT_GE(s.Specs.size(), 3u);
    // A limit in real time: if a picture never arrives, the loop ends and the expectations below
    // fail instead of the test hanging.
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!(painted(g.Specs[0]) && painted(g.Specs[3]) && painted(s.Specs[0])) &&
           std::chrono::steady_clock::now() < end) {
        // Frames let the menu take in finished pictures, while the sleep gives real time to work
        // that runs beside the frames.
        Frames(1);
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    // Gun 0 was shown when the panel opened and gun 3 was tapped. Soldier 0 was the only one seen
    // on the walk here.
    const bool gunLookedAt[] = {true, false, false, true, false, false};
    for (size_t i = 0; i < 6; ++i) EXPECT_EQ(painted(g.Specs[i]), gunLookedAt[i]) << "gun " << i;
    const bool soldierLookedAt[] = {true, false, false};
    for (size_t i = 0; i < 3; ++i) EXPECT_EQ(painted(s.Specs[i]), soldierLookedAt[i]) << "soldier " << i;
    EXPECT_EQ(g.SpecImage->sprite.texture, g.Specs[3].texture);
}

TEST_F(ClassicMainMenuTest, BuyingAGunWithAndWithoutEnoughCash) {
    ToGunPanel();
    GunSelectionController& g = guns();
    // Gun 2 costs more than the 200 of a fresh install.
    ASSERT_EQ(Run("tap SelectGun2\ntap buy"), "");
    EXPECT_TRUE(Active(on::NotEnoughCashPanel));
    EXPECT_FALSE(Active(on::AreSurePanel));
    ASSERT_EQ(Run("tap back"), "");
    EXPECT_FALSE(Active(on::NotEnoughCashPanel));
    // The 200 on display is a default and not a stored value, and a refused purchase must not
    // store it either.
    EXPECT_FALSE(engine::Prefs::HasKey("TotalCash"));

    // Taken from the gun's own entry so that the test holds at whatever price; the extra 50 is
    // what must remain after the purchase.
    const int price = g.CashToBuy[2];
    engine::Prefs::SetInt("TotalCash", price + 50);
    // The scene is not reopened after the cash changes, so "buy" has to read the stored amount at
    // the moment of the tap.
    ASSERT_EQ(Run("tap buy"), "");
    EXPECT_TRUE(Active(on::AreSurePanel));
    // Declining must leave the cash whole; only "yes" takes the price off.
    ASSERT_EQ(Run("tap no"), "");
    EXPECT_EQ(engine::Prefs::GetInt("TotalCash", 0), price + 50);
    ASSERT_EQ(Run("tap buy\ntap yes"), "");
    EXPECT_EQ(engine::Prefs::GetInt("TotalCash", 0), 50);
    EXPECT_EQ(Text(on::TotalCash), "50");
    EXPECT_EQ(engine::Prefs::GetInt("GunUnlcked2", 0), 1);
    // Once bought, the same gun offers "select" in place of the lock, without being chosen again.
    EXPECT_TRUE(g.SelectBtn->activeInHierarchy());
    EXPECT_FALSE(Active(on::LockedImage));
    ASSERT_EQ(Run("tap select"), "");
    // Buying alone does not equip; the number is stored by "select", which also moves on to the
    // level panel.
    EXPECT_EQ(engine::Prefs::GetInt("Equiped", 0), 2);
    EXPECT_TRUE(Active(on::LSS));
    EXPECT_TRUE(menu().inLevelSelection);
}

TEST_F(ClassicMainMenuTest, BrowsingWrapsAndOnlyTheShownGunsButtonIsNotPressable) {
    ToGunPanel();
    GunSelectionController& g = guns();
    const int last = static_cast<int>(g.Guns.size()) - 1;
    ASSERT_GE(last, 5) << "at least six guns";
    // Gun 0 is shown first, so one step back wraps to the last gun.
    ASSERT_EQ(Run("tap previous"), "");
    EXPECT_EQ(g.pointer, last);
    for (int i = 0; i <= last; ++i)
        EXPECT_EQ(g.GunsBtn[static_cast<size_t>(i)]->interactable(), i != last) << i;
    // The last gun is not owned on a fresh install, so it shows its price and the buy button.
    EXPECT_TRUE(Active(on::BuyBtn));
    EXPECT_EQ(Text(on::TruckCashText), std::to_string(g.CashToBuy[static_cast<size_t>(last)]));
    ASSERT_EQ(Run("tap next"), "");
    EXPECT_EQ(g.pointer, 0);
    // Wrapping forward must swap the two buttons: the gun now shown is barred and the one left
    // behind is freed.
    EXPECT_FALSE(g.GunsBtn[0]->interactable());
    EXPECT_TRUE(g.GunsBtn[static_cast<size_t>(last)]->interactable());
    // A gun's own button shows that gun, and the row lets every other gun be chosen again.
    ASSERT_EQ(Run("tap SelectGun3"), "");
    EXPECT_EQ(g.pointer, 3);
    for (int i = 0; i <= last; ++i) EXPECT_EQ(g.GunsBtn[static_cast<size_t>(i)]->interactable(), i != 3) << i;
    ASSERT_EQ(Run("tap SelectGun0"), "");
    EXPECT_EQ(g.pointer, 0);
    ASSERT_EQ(Run("tap backMode"), "");
    EXPECT_TRUE(Active(on::ModeSelection));
    EXPECT_FALSE(Active(on::GunSelection));
}

TEST_F(ClassicMainMenuTest, ChoosingALevelWritesItAndTypesTheBriefingOneCharacterAFrame) {
    ToLevelPanel();
    EXPECT_FALSE(menu().SelectBtn->activeInHierarchy()) << "the start button waits for a level";
    ASSERT_EQ(Run("tap LevelEntered1"), "");  // two frames: the tap and the release
    EXPECT_EQ(engine::Prefs::GetInt("Selected_Level", 0), 1);
    EXPECT_TRUE(menu().SelectBtn->activeInHierarchy());
    const std::string& briefing = menu().LevelDetails;
    // The tap itself ran two frames, so typing has begun but cannot be finished; the exact count
    // is left open and only growth from here is checked.
    const size_t typed = Text(on::DetailsTxt).size();
    EXPECT_GE(typed, 1u);
    EXPECT_LT(typed, briefing.size());
    Frames(1);
    EXPECT_EQ(Text(on::DetailsTxt).size(), typed + 1);
    // More frames than there are characters left, which also shows that the text stops growing at
    // its end.
    Frames(static_cast<int>(briefing.size()));
    EXPECT_EQ(Text(on::DetailsTxt), briefing);
    // Choosing again while it types starts over; the old typing does not run on beside it.
    ASSERT_EQ(Run("tap LevelEntered1"), "");
    Frames(5);
    // Compares with a start of the briefing that is as long as the text shown. With two typings
    // writing at once, characters would be doubled or out of order and the prefix would not match.
    EXPECT_EQ(Text(on::DetailsTxt), briefing.substr(0, Text(on::DetailsTxt).size()));
    Frames(static_cast<int>(briefing.size()));
    EXPECT_EQ(Text(on::DetailsTxt), briefing);
}

TEST_F(ClassicMainMenuTest, LocksFollowTheModesCountAndTheVideoUnlocks) {
    // The key is "Unlock_Level" followed by the mode's name, so the mode "Level" gives
    // "Unlock_LevelLevel". A count of 4 opens levels 1 to 4, which are indexes 0 to 3.
    engine::Prefs::SetInt("Unlock_LevelSnow", 4);
    engine::Prefs::SetInt("Unlock_LevelLevel", 2);
    ToGunPanel(0, on::snow);
    for (int i = 0; i < 25; ++i)
        EXPECT_EQ(menu().lockedImages[static_cast<size_t>(i)]->activeSelf(), i >= 4) << i;
    // Choosing the other mode without reopening the scene must redo all 25 locks, down from 4 open
    // levels to 2.
    ASSERT_EQ(Run("tap backMode\ntap levels"), "");
    for (int i = 0; i < 25; ++i)
        EXPECT_EQ(menu().lockedImages[static_cast<size_t>(i)]->activeSelf(), i >= 2) << i;
    // A locked level's lock asks for the rewarded video; a finished video opens the level.
    fakes.video->SetReady(ads::VideoAdNetwork::kRewardedPlacement, true);
    ASSERT_EQ(Run("tap select\ntap LevelUnlock_watchvideo7"), "");
    // The wanted level is stored while the video runs, so that its end knows which one to open.
    EXPECT_EQ(engine::Prefs::GetInt("LevelUnlockRequest", 0), 7);
    ASSERT_TRUE(fakes.video->Finish(ads::ShowResult::Finished));
    // One frame lets the menu act on the finished video.
    Frames(1);
    EXPECT_EQ(engine::Prefs::GetInt("Level_7", 0), 1);
    // Index 6 is level 7, opened on its own although the mode's count is still 2; level 8 behind
    // it stays locked.
    EXPECT_FALSE(menu().lockedImages[6]->activeSelf());
    EXPECT_TRUE(menu().lockedImages[7]->activeSelf());
    ASSERT_EQ(Run("tap LevelEntered7"), "");
    EXPECT_EQ(engine::Prefs::GetInt("Selected_Level", 0), 7);
}

TEST_F(ClassicMainMenuTest, TheBackKeyOnEveryPanel) {
    // The steps build on one another: each key press starts from the panel the one before left
    // open.
    ToLevelPanel();
    // The level panel reached from the gun panel goes back to it; then the exit prompt.
    ASSERT_EQ(Run("key Escape"), "");
    EXPECT_TRUE(Active(on::GunSelection));
    EXPECT_FALSE(Active(on::LSS));
    // The flag has to fall together with the panel, as it decides whether the next Escape goes
    // back or asks about leaving.
    EXPECT_FALSE(menu().inLevelSelection);
    ASSERT_EQ(Run("key Escape"), "");
    EXPECT_TRUE(Active(on::ExitPanel));
    // The key again answers no; the panel under it stays.
    ASSERT_EQ(Run("key Escape"), "");
    EXPECT_FALSE(Active(on::ExitPanel));
    EXPECT_TRUE(Active(on::GunSelection));
    // A purchase dialog closes on the key, without the exit prompt.
    engine::Prefs::SetInt("TotalCash", 100000);
    // 100000 covers the price of gun 4, so "buy" brings up the confirmation, and Escape there must
    // count as "no".
    ASSERT_EQ(Run("tap SelectGun4\ntap buy\nkey Escape"), "");
    EXPECT_FALSE(Active(on::AreSurePanel));
    EXPECT_FALSE(Active(on::ExitPanel));
    EXPECT_EQ(engine::Prefs::GetInt("TotalCash", 0), 100000);
    // With gun 4 still shown and the cash gone, the same button now leads to the other dialog.
    engine::Prefs::SetInt("TotalCash", 0);
    ASSERT_EQ(Run("tap buy"), "");
    EXPECT_TRUE(Active(on::NotEnoughCashPanel));
    ASSERT_EQ(Run("key Escape"), "");
    EXPECT_FALSE(Active(on::NotEnoughCashPanel));
    EXPECT_FALSE(Active(on::ExitPanel));
    // The character and mode panels open the exit prompt.
    ASSERT_EQ(Run("tap backMode\nkey Escape"), "");
    EXPECT_TRUE(Active(on::ExitPanel));
    EXPECT_TRUE(Active(on::ModeSelection));
    // "no" has to close the prompt first, so that "back" reaches the mode panel under it.
    ASSERT_EQ(Run("tap no\ntap back\nkey Escape"), "");
    EXPECT_TRUE(Active(on::ExitPanel));
    EXPECT_TRUE(Active(on::CharacterSelection));
    // The exit prompt's yes quits through the engine.
    ASSERT_EQ(Run("tap yes"), "");
    // Quitting is only requested here, so the test can still run on and check it.
    EXPECT_TRUE(engine::Application::IsQuitRequested());
}

TEST_F(ClassicMainMenuTest, ComingBackFromACompletedMissionOpensTheLevelPanel) {
    // Has to be set before the scene opens, since the menu picks its first panel while starting.
    UI_Custom::ifLevelComplete = true;
    engine::Prefs::SetInt("Unlock_LevelLevel", 3);
    engine::Prefs::SetString("Mode", "Level");
    OpenMenu();
    EXPECT_TRUE(Active(on::LSS));
    EXPECT_FALSE(Active(on::MM));
    EXPECT_TRUE(Active(on::Splash)) << "the splash covers it at every start";
    // Stays false although the level panel shows: it is set on the way in from the gun panel, and
    // here there is no gun panel to go back to.
    EXPECT_FALSE(menu().inLevelSelection);
    for (int i = 0; i < 25; ++i)
        EXPECT_EQ(menu().lockedImages[static_cast<size_t>(i)]->activeSelf(), i >= 3) << i;
    // Lets the splash pass before the key is pressed.
    Frames(125);
    ASSERT_EQ(Run("key Escape"), "");
    EXPECT_TRUE(Active(on::ExitPanel)) << "reached without the gun panel, the key opens the exit prompt";
}

TEST_F(ClassicMainMenuTest, SurvivalLoadsItsSceneOrGivesTheMenuBack) {
    ToGunPanel();
    ASSERT_EQ(Run("tap backMode\ntap survival"), "");
    EXPECT_EQ(engine::Prefs::GetString("Mode", ""), "Survival");
    // Whether the survival scene is registered depends on the build, so both outcomes are
    // accepted, each with its own checks.
    if (engine::SceneRegistry::Find("SurvivalMode")) {
        EXPECT_TRUE(Active(on::Loading));
        return;
    }
    // A build without the survival scene logs it and the menu goes on.
    EXPECT_FALSE(Active(on::Loading));
    EXPECT_TRUE(Logged("could not load 'SurvivalMode'"));
    // Shows that the failed load left no cover over the mode panel.
    EXPECT_TRUE(Tappable(on::levels));
}

// ---- lists indexed by a stored or passed value ------------------------------------

TEST_F(ClassicMainMenuTest, ASoldierNumberOutsideThePicturesKeepsThePicture) {
    // 3 is the first number past the pictures 0 to 2, -1 lies just below them, and 1000 is far
    // outside.
    for (int stored : {3, -1, 1000}) {
        engine::Prefs::SetInt("SelectedPlayer", stored);
        OpenMenu();
        EXPECT_TRUE(Logged("\"SelectedPlayer\" is " + std::to_string(stored))) << stored;
        // The image starts without a sprite, so keeping its picture means that it stays invalid.
        EXPECT_FALSE(On<engine::Image>(on::LSDetails)->sprite.valid()) << stored;
    }
    // The highest valid number, which shows that the bounds check does not cut off the last
    // picture.
    engine::Prefs::SetInt("SelectedPlayer", 2);
    OpenMenu();
    EXPECT_EQ(On<engine::Image>(on::LSDetails)->sprite.texture, menu().CharacterSprite[2].texture);
}

TEST_F(ClassicMainMenuTest, AnEquippedNumberOutsideTheRowMarksNoGun) {
    // 6 is the first number past the row's guns 0 to 5.
    for (int stored : {6, -2}) {
        engine::Prefs::SetInt("Equiped", stored);
        ToGunPanel();
        EXPECT_TRUE(Logged("\"Equiped\" is " + std::to_string(stored))) << stored;
        EXPECT_FALSE(Active(on::EquippedMark)) << stored;
    }
    engine::Prefs::SetInt("Equiped", 3);
    ToGunPanel();
    EXPECT_TRUE(Active(on::EquippedMark));
    // The mark is placed by making it a child of the equipped gun's button, so its parent tells
    // which gun is marked.
    EXPECT_EQ(Named(on::EquippedMark)->transform().parent(), &guns().GunsBtn[3]->transform());
}

TEST_F(ClassicMainMenuTest, AGunOrLevelNumberOutsideItsListChangesNothing) {
    ToGunPanel();
    GunSelectionController& g = guns();
    // Called directly, since the buttons of the row pass valid numbers only.
    g.SelectGun(6);
    g.SelectGun(-1);
    EXPECT_EQ(g.pointer, 0);
    EXPECT_TRUE(Logged("has no gun 6"));
    // A pointer gone out of range is caught before any list is read with it.
    g.pointer = 17;
    g.BtnActions("buy");
    g.BtnActions("select");
    EXPECT_FALSE(engine::Prefs::HasKey("Equiped"));
    EXPECT_FALSE(Active(on::AreSurePanel));
    EXPECT_TRUE(Logged("has no gun 17"));
    // The step runs first and the check after it: 17 goes to 16, which is still outside, so gun
    // 0's model stays on show.
    g.BtnActions("previous");  // still outside the list: nothing is shown from it
    EXPECT_TRUE(Logged("has no gun 16"));
    EXPECT_TRUE(Active(on::GunsModel(0)));

    CharacterSelection& s = soldiers();
    s.pointer = 9;
    // As with the guns, 9 steps down to 8 and is refused there.
    s.BtnActions("previous");
    EXPECT_TRUE(Logged("has no soldier 8"));

    Main_Menu& m = menu();
    // Levels run from 1 to 25, so 0 and 26 are the nearest wrong numbers on either side.
    for (int level : {0, 26, -3}) {
        m.LevelEntered(level);
        EXPECT_TRUE(Logged("has no level " + std::to_string(level))) << level;
    }
    EXPECT_FALSE(engine::Prefs::HasKey("Selected_Level"));
}

// ---- layout ----------------------------------------------------------------------

// Pairs of `widgets` that overlap or leave the screen (names repeat across panels, so the
// widgets are handed over themselves).
std::vector<std::string> Faults(const std::vector<std::pair<std::string, engine::GameObject*>>& widgets) {
    std::vector<std::string> faults;
    std::vector<engine::Rect> rects;
    // Read at the time of the call, so the screen size must be set before the widgets are
    // measured.
    const float w = static_cast<float>(engine::Screen::width), h = static_cast<float>(engine::Screen::height);
    for (const auto& [name, g] : widgets) {
        auto* rt = g ? dynamic_cast<engine::RectTransform*>(&g->transform()) : nullptr;
        if (!rt) {
            faults.push_back("no widget " + name);
            // An empty entry keeps `rects` in step with `widgets`; the pair loop below uses one
            // index for both.
            rects.emplace_back();
            continue;
        }
        const engine::Rect r = rt->GetScreenRect();
        // Half a pixel of slack keeps rounding in the layout from counting as a fault.
        if (r.xMin() < -0.5f || r.yMin() < -0.5f || r.xMax() > w + 0.5f || r.yMax() > h + 0.5f)
            faults.push_back(name + " leaves the screen");
        rects.push_back(r);
    }
    // Each pair is compared once. The comparisons are strict, so widgets that only touch pass:
    // spans 0 to 100 and 100 to 200 do not overlap, as 100 < 100 is false.
    for (size_t i = 0; i < rects.size(); ++i)
        for (size_t j = i + 1; j < rects.size(); ++j) {
            const engine::Rect &a = rects[i], &b = rects[j];
            if (a.xMin() < b.xMax() && b.xMin() < a.xMax() && a.yMin() < b.yMax() && b.yMin() < a.yMax())
                faults.push_back(widgets[i].first + " overlaps " + widgets[j].first);
        }
    return faults;
}

// Searches under one panel, because names like "back" occur on several. A missing panel or child
// gives null, which `Faults` reports as "no widget".
engine::GameObject* ChildNamed(engine::GameObject* panel, const char* name) {
    engine::Transform* t = panel ? panel->transform().Find(name) : nullptr;
    return t ? &t->gameObject() : nullptr;
}

TEST_F(ClassicMainMenuTest, EveryPanelFitsAt16By9And4By3And21By9) {
    for (const auto& size : menu_test::kScreens) {
        // The size is set before the scene opens, so the menu is laid out for it from the start.
        engine::Screen::width = size[0];
        engine::Screen::height = size[1];
        ToGunPanel();
        engine::GameObject* gun = Named(on::GunSelection);
        GunSelectionController& g = guns();
        const std::string at = std::to_string(size[0]) + "x" + std::to_string(size[1]);
        // Comparing with an empty list instead of counting makes a failure print the names of the
        // widgets at fault.
        EXPECT_EQ(Faults({{"back", ChildNamed(gun, on::backMode)},
                          {"cash", &g.TotalCash->gameObject()},
                          {"details", &g.SpecImage->gameObject()},
                          {"price", &g.TruckCashText->gameObject()},
                          {"equip", g.SelectBtn.get()},
                          {"previous", ChildNamed(gun, on::previous)},
                          {"next", ChildNamed(gun, on::next)},
                          {"row", ChildNamed(gun, "GunRow")}}),
                  std::vector<std::string>{})
            << at;
        // The walk has already passed this panel, and it is measured without going back to it.
        engine::GameObject* soldiers = Named(on::CharacterSelection);
        EXPECT_EQ(Faults({{"back", ChildNamed(soldiers, on::back)},
                          {"title", ChildNamed(soldiers, "Title")},
                          {"picture", ChildNamed(soldiers, on::SpecImage)},
                          {"previous", ChildNamed(soldiers, on::previous)},
                          {"next", ChildNamed(soldiers, on::next)},
                          {"select", ChildNamed(soldiers, on::select)}}),
                  std::vector<std::string>{})
            << at;
        // The briefing and the start button belong to the next panel, which "select" opens with
        // the owned gun 0.
        ASSERT_EQ(Run("tap select"), "");
        engine::GameObject* levels = Named(on::LSS);
        EXPECT_EQ(Faults({{"back", ChildNamed(levels, on::back)},
                          {"title", ChildNamed(levels, "Title")},
                          {"missions", ChildNamed(levels, "Missions")},
                          {"soldier", &menu().LSDetails->gameObject()},
                          {"briefing", ChildNamed(levels, "Briefing")},
                          {"start", menu().SelectBtn.get()}}),
                  std::vector<std::string>{})
            << at;
    }
}

// A locked mission's lock and video marks sit in its corners, clear of the number:
// on the two-digit missions the marks were drawn over the digits.
TEST_F(ClassicMainMenuTest, ALockedMissionsMarksLeaveItsNumberClear) {
    ToLevelPanel();
    const engine::FontMetrics& metrics = engine::FontMetrics::Current();
    // On a fresh install only level 1 is open, so all four are locked: one with a single digit and
    // three with two, where room is tightest.
    for (int level : {2, 10, 11, 25}) {
        SCOPED_TRACE("mission " + std::to_string(level));
        engine::GameObject* video = Named(on::LevelUnlock_watchvideo(level));
        ASSERT_NE(video, nullptr);
        engine::Text* number = nullptr;
        std::vector<engine::RectTransform*> marks;
        // Sorts the children by component: the one with a text is the number, those with only an
        // image are the marks.
        for (engine::Transform* child : video->transform().children()) {
            if (auto* text = child->gameObject().GetComponent<engine::Text>())
                number = text;
            else if (child->gameObject().GetComponent<engine::Image>())
                marks.push_back(static_cast<engine::RectTransform*>(child));
        }
        ASSERT_NE(number, nullptr);
        ASSERT_EQ(marks.size(), 2u) << "the lock and the video mark";
        auto& numberRt = static_cast<engine::RectTransform&>(number->transform());
        const engine::Rect box = numberRt.GetScreenRect();
        // Screen pixels per layout unit: a box 120 pixels wide on screen and 60 units wide in the
        // layout gives 2.
        const float pixelsPerUnit = box.width / numberRt.rect().width;
        // Measured at the font size after fitting, since the text may be drawn smaller than it was
        // set, then scaled to pixels.
        const engine::Vector2 size =
            metrics.Measure(number->text, static_cast<float>(number->fittedFontSize()), number->fontStyle) *
            pixelsPerUnit;
        // The area the digits cover, centred in their box. With a box from 100 to 220 and digits
        // 40 wide, they span 140 to 180; testing the whole box would report marks that only touch
        // its empty edge.
        const engine::Rect digits{box.x + (box.width - size.x) / 2, box.y + (box.height - size.y) / 2, size.x,
                                  size.y};
        for (engine::RectTransform* mark : marks) {
            const engine::Rect m = mark->GetScreenRect();
            const bool overlap = m.xMin() < digits.xMax() && digits.xMin() < m.xMax() &&
                                 m.yMin() < digits.yMax() && digits.yMin() < m.yMax();
            EXPECT_FALSE(overlap) << "a mark at [" << m.x << "," << m.y << " " << m.width << "x" << m.height
                                  << "] over the number at [" << digits.x << "," << digits.y << " "
                                  << digits.width << "x" << digits.height << "]";
        }
    }
}

}  // namespace

namespace {

// The second front end's loading scenes as the loading-screen service shows
// them: "LoadScreen" lets the next scene take over by itself once it is
// loaded; "LoadScreenPressToContinue" shows its prompt then and waits for a
// key. Both show the service's progress on their bar.
class ClassicLoadScreenTest : public MenuSceneTest {
  protected:
    /// Frames (with real time for the loader's thread) until `done`, at most 20 s.
    template <typename Done>
    bool FramesUntil(Done done) {
        // Limited by real time and not by a frame count, because loading goes on outside the
        // frames.
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (!done() && std::chrono::steady_clock::now() < end) {
            Frames(1);
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        // Asked once more, so a condition met in the last frame before the limit still counts.
        return done();
    }
    // Static, so the capture-free lambdas of the tests can call it.
    static std::string Active() { return engine::SceneManager::GetActiveScene().name(); }
};

TEST_F(ClassicLoadScreenTest, LoadScreenHandsOverByItself) {
    Open("Main_Menu");
    // The scene loaded is the one already open, so the test must first see "LoadScreen" active;
    // otherwise the last wait would pass at once on the old menu.
    ASSERT_TRUE(engine::LoadingScreen::Instance().LoadScene("Main_Menu", "LoadScreen", false));
    ASSERT_TRUE(FramesUntil([] { return Active() == "LoadScreen"; }));
    EXPECT_TRUE(Named("ProgressBar"));
    EXPECT_FALSE(Named("PressAnyKeyToContinue")) << "this one does not wait for the player";
    ASSERT_TRUE(FramesUntil([] { return Active() == "Main_Menu"; }));
}

TEST_F(ClassicLoadScreenTest, LoadScreenPressToContinueWaitsForAKey) {
    Open("Main_Menu");
    ASSERT_TRUE(engine::LoadingScreen::Instance().LoadScene("Main_Menu", "LoadScreenPressToContinue", true));
    ASSERT_TRUE(FramesUntil([] { return Active() == "LoadScreenPressToContinue"; }));
    // Looks the prompt up on each call, since the scene may still be changing. The object can be
    // there before its text is enabled, so only the enabled text counts as shown.
    auto prompt = [] {
        engine::GameObject* g = Named("PressAnyKeyToContinue");
        auto* text = g ? g->GetComponent<engine::Text>() : nullptr;
        return text && text->enabled();
    };
    // Both are needed: the service has finished loading and the scene has already reacted by
    // showing its prompt.
    ASSERT_TRUE(FramesUntil([&] { return engine::LoadingScreen::Instance().isReady() && prompt(); }));
    EXPECT_FLOAT_EQ(On<engine::Slider>("ProgressBar")->value(), 1.0f);
    // Half a second at 60 frames a second in which nothing is pressed, enough for a hand-over
    // without a key to show itself.
    Frames(30);
    EXPECT_EQ(Active(), "LoadScreenPressToContinue") << "it waits for the player";
    ASSERT_EQ(Run("key Space"), "");
    ASSERT_TRUE(FramesUntil([] { return Active() == "Main_Menu"; }));
}

}  // namespace
