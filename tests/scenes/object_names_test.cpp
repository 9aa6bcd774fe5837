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
namespace ms = object_names::mission_screens;

struct SceneNames {
    const char* scene;
    std::vector<std::string> names;
    const char* list = nullptr;  ///< the scene list, where both front ends have the scene; null: the first
};

const std::vector<SceneNames>& Expected() {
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
          on::DailyRewardObject,
          on::CongratulationsPanel,
          on::WatchvideoBtn,
          on::watchVideoClaim,
          on::watchVideoClaimed,
          on::rewardText,
          on::CloseDailyReward,
          on::OK,
          on::DailyRewardAdded(1),
          on::DailyRewardAdded(7),
          on::Claim(1),
          on::Claim(7),
          on::Claimed(1),
          on::Claimed(7)}},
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
          on::Deer,
          on::Wolf,
          on::Boar,
          on::PackLeader,
          on::OldTusker,
          on::alertMessageShoeImage,
          on::ObjectiveLine,
          on::FPSDisplay,
          on::FpsText,
          on::Doors,
          on::LocationManager,
          on::MinimapLayer,
          on::Minimap_Display}},
        {"GamePlayMars",
         {on::FirePressed, on::GameCompletedDialogue, on::RaiderRover, on::ObjectiveLine, on::FpsText,
          on::LocationManager, on::Minimap_Display}},
        {"Main_Menu",
         {on::Splash,
          on::MM,
          on::LSS,
          on::ModeSelection,
          on::CharacterSelection,
          on::GunSelection,
          on::ExitPanel,
          on::Loading,
          on::SelectBtn,
          on::LSDetails,
          on::DetailsTxt,
          on::SpecImage,
          on::LockedImage,
          on::BuyBtn,
          on::AreSurePanel,
          on::NotEnoughCashPanel,
          on::TruckCashText,
          on::TotalCash,
          on::EquippedMark,
          on::levels,
          on::snow,
          on::survival,
          on::back,
          on::next,
          on::previous,
          on::select,
          on::buy,
          on::yes,
          on::no,
          on::backMode,
          on::play,
          on::rateUs,
          on::more,
          on::ShowExit,
          on::playLevel,
          on::LevelEntered(1),
          on::LevelEntered(25),
          on::lockedImages(1),
          on::lockedImages(25),
          on::LevelUnlock_watchvideo(3),
          on::SelectGun(0),
          on::SelectGun(5),
          on::GunsModel(0),
          on::GunsModel(5),
          on::CharactersModel(0),
          on::CharactersModel(2)}},
        {"GamePlay",
         {ms::BattleModeLevel,
          ms::SnowModeLevel,
          ms::SnowParticle,
          ms::GP_Buttons,
          ms::ObjectiveDailoug,
          ms::LevelComplete,
          ms::LevelFailed,
          ms::PauseDailoug,
          ms::LoadingScreen,
          ms::rateDailoug,
          ms::hintText,
          ms::TotalTimeTxt,
          ms::TotalCashTxt,
          ms::TotalRewardTxt,
          ms::hide_objectivedailoug,
          ms::pauseGameplay,
          ms::resume,
          ms::home,
          ms::restart,
          ms::next,
          ms::rateUsGameplay,
          ms::notnow_button,
          on::FirePressed,
          on::MoveStick,
          on::cashText,
          on::timerText},
         scenes::kSecondFrontEnd},
        {"SurvivalMode",
         {on::CutScene,
          on::AiroCam,
          on::Aircraft,
          on::PlayerCharacter,
          on::DropCam,
          on::Airoplan,
          on::LandingZone,
          on::SurvivalModeController,
          on::PlayerPosition,
          on::EnemySpawnPoints,
          on::PickupDropPoints,
          on::WaveText,
          on::WavePanel,
          on::WaveLabel,
          on::TimerController,
          on::TimerText,
          on::TimerObject,
          on::cashText,
          on::PlayerHealthText,
          on::AmmoText,
          on::FirePressed,
          on::mission_screens::GP_Buttons,
          on::mission_screens::SkipBtn,
          on::mission_screens::LevelComplete,
          on::mission_screens::LevelFailed,
          on::mission_screens::PauseDailoug,
          on::mission_screens::pauseGameplay,
          on::mission_screens::restart,
          on::mission_screens::home,
          on::mission_screens::TotalRewardTxt}},
    };
    return table;
}

class ObjectNamesTest : public GameScenesTest<testing::TestWithParam<SceneNames>> {};

TEST_P(ObjectNamesTest, TheSceneCarriesEveryNameTheReadersLookFor) {
    const SceneNames& expected = GetParam();
    if (expected.list)
        engine::SceneRegistry::SetActiveList(expected.list);
    else
        engine::SceneRegistry::SelectListFor(expected.scene);
    ASSERT_TRUE(engine.LoadSceneNow(expected.scene));
    engine.Frame(1.0f / 60.0f);
    std::set<std::string> present;
    engine::GameObject::ForEachLoadedObject([&](engine::GameObject& g) { present.insert(g.name); });
    for (const std::string& name : expected.names) EXPECT_TRUE(present.count(name)) << name;
}

INSTANTIATE_TEST_SUITE_P(EveryScene, ObjectNamesTest, testing::ValuesIn(Expected()),
                         [](const testing::TestParamInfo<SceneNames>& info) {
                             return std::string(info.param.list ? info.param.list : "") + info.param.scene;
                         });

}  // namespace
