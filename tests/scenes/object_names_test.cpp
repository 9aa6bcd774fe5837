// The names the bot and the play scripts look for are the names the scenes give
// their objects: every constant of game/state/object_names.h that a scene is
// meant to carry is found in that scene as built.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "game/state/object_names.h"
#include "tests/scenes/game_scenes_test.h"

namespace {

namespace on = object_names;

// Loads real game scenes one at a time and checks that the object names listed for them exist. A
// row pairs a scene with its names, Expected holds the rows, and the suite at the end turns each
// row into a test of its own. The check goes one way: extra objects in a scene pass, a missing
// name fails.
struct SceneNames {
    const char* scene;
    std::vector<std::string> names;
};

// The table is a local static, built on the first call, so it is ready when the suite below asks
// for it during registration.
const std::vector<SceneNames>& Expected() {
    // Names are held as strings because some are put together at run time, such as ShowPage
    // followed by "3". Numbered names are sampled at two ends: levels 1 and 10, but 0 and 9 for
    // WatchVideoToUnlock, which counts from zero.
    static const std::vector<SceneNames> table{
        {"MainMenu",
         {on::splash,
          on::Play,
          on::_exitDialogue,
          on::No,
          on::totalCoins,
          on::MoreApps,
          on::Exit,
          on::ToggleFunction,
          on::RateUs,
          on::OpenSettings,
          on::SettingsPanel,
          on::CloseSettings,
          std::string(on::ShowPage) + "3",
          on::ResetKeys,
          on::ResetSettings,
          on::KeyHint,
          on::SaveFolderText,
          on::OpenTouchLayout,
          on::TouchLayoutEditor,
          on::CloseTouchLayout,
          on::ResetTouchLayout,
          on::TouchControlSize,
          on::TouchOpacity}},
        {"GunSelection",
         {on::Guns, on::totalCoinsText, on::priceText, on::lockImage, on::NextGun, on::NextWeaponSelection,
          on::nextButton, on::buyClick, on::AreYouSurePanel, on::Buy, on::DoNotHaveEnoughCashPanel,
          on::BackBuyPanels, on::PrevGun, on::buyButton, on::AfterBuyEffect, on::PistolsSelect,
          on::SniperSelect, on::RiflesSelect, on::Back}},
        {"ModeSelection",
         {on::Classic, on::Challenge, on::SpaceMode, on::Back, on::CustomAdsPanel, on::Cross, on::CrossBtn}},
        {"LevelSelection",
         {on::ModeTitle, on::coinsText, on::loading, on::TabToContinue, on::Play, on::Back,
          on::LevelSelected(1), on::hover(1), on::lock(1), on::LevelSelected(10), on::hover(10), on::lock(10),
          on::cover(1), on::cover(10), on::WatchVideoToUnlock(0), on::WatchVideoToUnlock(9)}},
        {"GamePlay",
         {on::FirePressed,
          on::ZoomPressed,
          on::GamePaused,
          on::PlayerHealthText,
          on::AmmoText,
          on::cashText,
          on::GameCompletedDialogue,
          on::GameFailedDialogue,
          on::timeUpDialogue,
          on::GamePausedDialogue,
          on::RateUsDialogue,
          on::OK,
          on::WarningOK,
          on::Next,
          on::Resume,
          on::Restart,
          on::Home,
          on::NoRate,
          on::EnemyJeep,
          on::JumpPressed,
          on::RunPressed,
          on::GunChangePressed,
          on::Reload0,
          on::MoveStick,
          on::playerHealthSlider,
          on::timerText,
          on::CrossHairImg,
          on::CrossHairReload,
          on::objectiveDialogue,
          on::RateUs,
          on::OpenSettings,
          on::SettingsPanel,
          on::CloseSettings,
          on::TouchLayoutEditor,
          on::PadHints,
          on::PadHintsText}},
        {"GamePlayMars", {on::FirePressed, on::GameCompletedDialogue, on::RaiderRover}},
    };
    return table;
}

// The shared base is given the parameterised test class to derive from, which is how GetParam and
// the inherited engine come together here.
class ObjectNamesTest : public GameScenesTest<testing::TestWithParam<SceneNames>> {};

TEST_P(ObjectNamesTest, TheSceneCarriesEveryNameTheReadersLookFor) {
    const SceneNames& expected = GetParam();
    // The list holding the scene must be chosen before the scene is loaded by name.
    engine::SceneRegistry::SelectListFor(expected.scene);
    // A failed load stops the test here instead of reporting every name as missing.
    ASSERT_TRUE(engine.LoadSceneNow(expected.scene));
    engine.Frame(1.0f / 60.0f);
    // Gathered after a frame, so objects made during it count too.
    std::set<std::string> present;
    engine::GameObject::ForEachLoadedObject([&](engine::GameObject& g) { present.insert(g.name); });
    // Expected, not asserted, so one run reports all the missing names.
    for (const std::string& name : expected.names) EXPECT_TRUE(present.count(name)) << name;
}

// The scene's name becomes the test's name, so a second row for the same scene would clash; add
// names to the existing row.
INSTANTIATE_TEST_SUITE_P(EveryScene, ObjectNamesTest, testing::ValuesIn(Expected()),
                         [](const testing::TestParamInfo<SceneNames>& info) { return info.param.scene; });

}  // namespace
