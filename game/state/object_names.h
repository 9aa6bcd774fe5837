// The names of the objects that play scripts, the bot and the tests find: the
// scenes give their objects these names and the readers look for the same
// constants. Hidden scripts and players' habits rely on them, so a name here
// never changes.
//
// The convention, for every new screen too:
// - an object that fills a designer-set field carries the field's name
//   (`MM`, `LSS`, `SelectBtn`, `ObjectiveDailoug`, `GamePausedDialogue`);
// - a button bound to a handler that switches on a name carries that name
//   (`levels`, `snow`, `survival`, `back`, `next`, `previous`, `select`, `buy`,
//   `yes`, `no`, `backMode`; here `Classic`, `Challenge`, `SpaceMode`, `Back`
//   of ModeSelection.ModeSelect);
// - any other button carries its handler's name with its argument appended
//   (`play`, `LevelEntered3`, `SelectGun4`, `home`, `restart`, `resume`; here
//   `LevelSelected3`, `FirePressed`, `NextGun`, `Restart`, `Home`).
// The pickups are named by the player package (fps/pickup_template.h), which
// sits below the game; the shop's guns and cards by their saved-ownership keys
// (`Pistol0`, `Sniper3Card`: _Constants::GunOwnershipKey); the fades by
// LevelLoadFade::Spawn ("LevelLoadFade").
#pragma once

#include <string>

namespace object_names {

// ---- the level: HUD --------------------------------------------------------------
inline constexpr const char* FirePressed = "FirePressed";
inline constexpr const char* ZoomPressed = "ZoomPressed";
inline constexpr const char* JumpPressed = "JumpPressed";
inline constexpr const char* RunPressed = "RunPressed";
inline constexpr const char* GunChangePressed = "GunChangePressed";
inline constexpr const char* Reload0 = "Reload0";  ///< Reload(0)
inline constexpr const char* MoveStick = "MoveStick";
inline constexpr const char* GamePaused = "GamePaused";
inline constexpr const char* PlayerHealthText = "PlayerHealthText";
inline constexpr const char* AmmoText = "AmmoText";
inline constexpr const char* cashText = "cashText";  ///< the kill count "kills/target"
inline constexpr const char* playerHealthSlider = "playerHealthSlider";
inline constexpr const char* timerText = "timerText";
inline constexpr const char* CrossHairImg = "CrossHairImg";
inline constexpr const char* CrossHairReload = "CrossHairReload";

// ---- the level: dialogs and their buttons -----------------------------------------
inline constexpr const char* GameCompletedDialogue = "GameCompletedDialogue";
inline constexpr const char* objectiveDialogue = "objectiveDialogue";
inline constexpr const char* GameFailedDialogue = "GameFailedDialogue";
inline constexpr const char* timeUpDialogue = "timeUpDialogue";
inline constexpr const char* GamePausedDialogue = "GamePausedDialogue";
inline constexpr const char* RateUsDialogue = "RateUsDialogue";
inline constexpr const char* OK = "OK";
inline constexpr const char* WarningOK = "WarningOK";
inline constexpr const char* Next = "Next";
inline constexpr const char* Resume = "Resume";
inline constexpr const char* Restart = "Restart";
inline constexpr const char* Home = "Home";
inline constexpr const char* NoRate = "NoRate";
inline constexpr const char* RateUs = "RateUs";  ///< also the main menu's

// ---- the level: armed machines ------------------------------------------------------
inline constexpr const char* EnemyHelicopter = "EnemyHelicopter";
inline constexpr const char* RaiderGunship = "RaiderGunship";  ///< Mars's helicopter
inline constexpr const char* EnemyJeep = "EnemyJeep";
inline constexpr const char* RaiderRover = "RaiderRover";  ///< Mars's vehicle

// ---- main menu ---------------------------------------------------------------------------
inline constexpr const char* splash = "splash";
inline constexpr const char* Play = "Play";  ///< also the level selection's start button
inline constexpr const char* _exitDialogue = "_exitDialogue";
inline constexpr const char* No = "No";
inline constexpr const char* totalCoins = "totalCoins";
inline constexpr const char* MoreApps = "MoreApps";
inline constexpr const char* Exit = "Exit";
inline constexpr const char* ToggleFunction = "ToggleFunction";  ///< the sound switch

// ---- main menu: the daily reward calendar ----------------------------------------------
inline constexpr const char* DailyRewardObject = "DailyRewardObject";
inline constexpr const char* CongratulationsPanel = "CongratulationsPanel";
inline constexpr const char* WatchvideoBtn = "WatchvideoBtn";
inline constexpr const char* watchVideoClaim = "watchVideoClaim";      ///< its look while a video is ready
inline constexpr const char* watchVideoClaimed = "watchVideoClaimed";  ///< its look while none is
inline constexpr const char* rewardText = "rewardText";
inline constexpr const char* CloseDailyReward = "CloseDailyReward";
// (the congratulations panel's button is OK, as the level's objective dialog's)
/// The button of day `day` (1..7): DailyRewardAdded(day); its claim-now and claimed markers.
inline std::string DailyRewardAdded(int day) {
    return "DailyRewardAdded" + std::to_string(day);
}
inline std::string Claim(int day) {
    return "Claim" + std::to_string(day);
}
inline std::string Claimed(int day) {
    return "Claimed" + std::to_string(day);
}

// ---- gun shop -----------------------------------------------------------------------------
inline constexpr const char* Guns = "Guns";
inline constexpr const char* totalCoinsText = "totalCoinsText";
inline constexpr const char* priceText = "priceText";
inline constexpr const char* lockImage = "lockImage";
inline constexpr const char* NextGun = "NextGun";
inline constexpr const char* PrevGun = "PrevGun";
inline constexpr const char* NextWeaponSelection = "NextWeaponSelection";
inline constexpr const char* nextButton = "nextButton";
inline constexpr const char* buyClick = "buyClick";
inline constexpr const char* buyButton = "buyButton";
inline constexpr const char* AfterBuyEffect = "AfterBuyEffect";
inline constexpr const char* AreYouSurePanel = "AreYouSurePanel";
inline constexpr const char* Buy = "Buy";
inline constexpr const char* DoNotHaveEnoughCashPanel = "DoNotHaveEnoughCashPanel";
inline constexpr const char* BackBuyPanels = "BackBuyPanels";
inline constexpr const char* PistolsSelect = "PistolsSelect";
inline constexpr const char* SniperSelect = "SniperSelect";
inline constexpr const char* RiflesSelect = "RiflesSelect";

// ---- mode selection -------------------------------------------------------------------
inline constexpr const char* Classic = "Classic";
inline constexpr const char* Challenge = "Challenge";
inline constexpr const char* SpaceMode = "SpaceMode";
inline constexpr const char* Back = "Back";  ///< also the gun shop's and the level selection's
inline constexpr const char* CustomAdsPanel = "CustomAdsPanel";
inline constexpr const char* Cross = "Cross";
inline constexpr const char* CrossBtn = "CrossBtn";

// ---- level selection -----------------------------------------------------------------
inline constexpr const char* ModeTitle = "ModeTitle";
inline constexpr const char* coinsText = "coinsText";
inline constexpr const char* loading = "loading";
inline constexpr const char* TabToContinue = "TabToContinue";
/// The card of level `level` (1-based), its highlight and its lock veil.
inline std::string LevelSelected(int level) {
    return "LevelSelected" + std::to_string(level);
}
inline std::string hover(int level) {
    return "hover" + std::to_string(level);
}
inline std::string lock(int level) {
    return "lock" + std::to_string(level);
}
inline std::string cover(int level) {
    return "cover" + std::to_string(level);
}
/// The lock's button of level `level`: WatchVideoToUnlock(index), index = level − 1.
inline std::string WatchVideoToUnlock(int index) {
    return "WatchVideoToUnlock" + std::to_string(index);
}

// ---- the house ads' full-screen overlay ----------------------------------------------
inline constexpr const char* HouseAdOverlay = "HouseAdOverlay";
inline constexpr const char* CloseButton = "CloseButton";
inline constexpr const char* HouseBanner = "HouseBanner";

// ---- the level: props ---------------------------------------------------------------
inline constexpr const char* ObjectiveLine = "ObjectiveLine";  ///< the HUD's typed objective (AutoText)
inline constexpr const char* FPSDisplay = "FPSDisplay";        ///< the frame-rate read-out's holder
inline constexpr const char* FpsText = "FpsText";              ///< the frame-rate read-out's text
inline constexpr const char* Doors = "Doors";                  ///< the parent of every door of the map

// ---- the level: wild animals -----------------------------------------------------------
inline constexpr const char* Deer = "Deer";
inline constexpr const char* Wolf = "Wolf";
inline constexpr const char* Boar = "Boar";
inline constexpr const char* PackLeader = "PackLeader";                        ///< the wolf whose kill counts
inline constexpr const char* OldTusker = "OldTusker";                          ///< the boar whose kill counts
inline constexpr const char* Jackal = "Jackal";                                ///< goes by its distance
inline constexpr const char* alertMessageShoeImage = "alertMessageShoeImage";  ///< the animal alert
// ---- the second front end's menu scene "Main_Menu" (the classic main menu) -----------
// Panels and fields of Main_Menu, CharacterSelection and GunSelectionController.
inline constexpr const char* Splash = "Splash";
inline constexpr const char* MM = "MM";
inline constexpr const char* LSS = "LSS";
inline constexpr const char* ModeSelection = "ModeSelection";
inline constexpr const char* CharacterSelection = "CharacterSelection";
inline constexpr const char* GunSelection = "GunSelection";
inline constexpr const char* ExitPanel = "ExitPanel";
inline constexpr const char* Loading = "Loading";
inline constexpr const char* SelectBtn = "SelectBtn";  ///< the level panel's start and the gun panel's equip
inline constexpr const char* LSDetails = "LSDetails";
inline constexpr const char* DetailsTxt = "DetailsTxt";
inline constexpr const char* SpecImage = "SpecImage";  ///< the character and gun panels' details picture
inline constexpr const char* LockedImage = "LockedImage";
inline constexpr const char* BuyBtn = "BuyBtn";
inline constexpr const char* AreSurePanel = "AreSurePanel";
inline constexpr const char* NotEnoughCashPanel = "NotEnoughCashPanel";
inline constexpr const char* TruckCashText = "TruckCashText";
inline constexpr const char* TotalCash = "TotalCash";
inline constexpr const char* EquippedMark = "EquippedMark";
// Buttons of the handlers that switch on a name (ModeSelectionBtnAction, BtnActions).
inline constexpr const char* levels = "levels";
inline constexpr const char* snow = "snow";
inline constexpr const char* survival = "survival";
inline constexpr const char* back = "back";  ///< also Main_Menu.back on the level panel
inline constexpr const char* next = "next";
inline constexpr const char* previous = "previous";
inline constexpr const char* select = "select";
inline constexpr const char* buy = "buy";
inline constexpr const char* yes = "yes";  ///< also Main_Menu.yes on the exit prompt
inline constexpr const char* no = "no";    ///< also Main_Menu.No on the exit prompt
inline constexpr const char* backMode = "backMode";
// Buttons named after their handler.
inline constexpr const char* play = "play";
inline constexpr const char* rateUs = "rateUs";
inline constexpr const char* more = "more";
inline constexpr const char* ShowExit = "ShowExit";
inline constexpr const char* playLevel = "playLevel";
/// The level panel's button of mission `level` (1-based), its lock picture and the lock's video button.
inline std::string LevelEntered(int level) {
    return "LevelEntered" + std::to_string(level);
}
inline std::string lockedImages(int level) {
    return "lockedImages" + std::to_string(level);
}
inline std::string LevelUnlock_watchvideo(int level) {
    return "LevelUnlock_watchvideo" + std::to_string(level);
}
/// The gun panel's row button of gun `gun` (0-based) and the gun's model; a soldier's model.
inline std::string SelectGun(int gun) {
    return "SelectGun" + std::to_string(gun);
}
inline std::string GunsModel(int gun) {
    return "Guns" + std::to_string(gun);
}
inline std::string CharactersModel(int soldier) {
    return "Characters" + std::to_string(soldier);
}

// ---- the second front end's play scenes: the mission screens (both twins) ------------
// In a namespace of their own: the menus of the second front end have buttons of the
// same names (`next`, `home`) that are other objects.
namespace mission_screens {
inline constexpr const char* BattleModeLevel = "BattleModeLevel";
inline constexpr const char* SnowModeLevel = "SnowModeLevel";
inline constexpr const char* SnowParticle = "SnowParticle";
inline constexpr const char* GP_Buttons = "GP_Buttons";
inline constexpr const char* ObjectiveDailoug = "ObjectiveDailoug";
inline constexpr const char* LevelComplete = "LevelComplete";
inline constexpr const char* LevelFailed = "LevelFailed";
inline constexpr const char* PauseDailoug = "PauseDailoug";
inline constexpr const char* LoadingScreen = "LoadingScreen";
inline constexpr const char* rateDailoug = "rateDailoug";
inline constexpr const char* hintText = "hintText";
inline constexpr const char* SkipBtn = "SkipBtn";  ///< the survival scene's
inline constexpr const char* TotalTimeTxt = "TotalTimeTxt";
inline constexpr const char* TotalCashTxt = "TotalCashTxt";
inline constexpr const char* TotalRewardTxt = "TotalRewardTxt";
inline constexpr const char* hide_objectivedailoug = "hide_objectivedailoug";
inline constexpr const char* pauseGameplay = "pauseGameplay";
inline constexpr const char* resume = "resume";
inline constexpr const char* home = "home";
inline constexpr const char* restart = "restart";
inline constexpr const char* next = "next";
inline constexpr const char* rateUsGameplay = "rateUsGameplay";
inline constexpr const char* notnow_button = "notnow_button";
}  // namespace mission_screens

// ---- survival mode ("SurvivalMode") ----------------------------------------------------
inline constexpr const char* CutScene = "CutScene";  ///< the cut scene's object (CutSceneSetting)
inline constexpr const char* AiroCam = "AiroCam";
inline constexpr const char* PlayerCharacter = "PlayerCharacter";  ///< the cut scene's paratrooper
inline constexpr const char* Aircraft = "Aircraft";                ///< AiroCam's parent
inline constexpr const char* DropCam = "DropCam";                  ///< the camera that follows the drop
inline constexpr const char* Airoplan = "Airoplan";                ///< the release volume (tagged "Airoplan")
inline constexpr const char* LandingZone = "LandingZone";          ///< the hand-over volume
inline constexpr const char* SurvivalModeController = "SurvivalModeController";
inline constexpr const char* PlayerPosition = "PlayerPosition";
inline constexpr const char* EnemySpawnPoints = "EnemySpawnPoints";
inline constexpr const char* PickupDropPoints = "PickupDropPoints";
inline constexpr const char* WaveText = "WaveText";  ///< its parent is the wave message panel
inline constexpr const char* WavePanel = "WavePanel";
inline constexpr const char* WaveLabel = "WaveLabel";  ///< "WAVE 3" over the wave's kill count (cashText)
inline constexpr const char* TimerController = "TimerController";
inline constexpr const char* TimerText = "TimerText";
inline constexpr const char* TimerObject = "TimerObject";
inline constexpr const char* NPC_Enemy = "NPC_Enemy";    ///< a wave's soldier
inline constexpr const char* DogEnemyAI = "DogEnemyAI";  ///< a wave's attack dog

// ---- the level: tracked-place markers ----------------------------------------------
// The markers' layer (the LocationManager's object) and the minimap's. A place's markers
// carry their template's name and the place's ("OnScreenDisplay - Scout"), their parts the
// marker's name and the part's field ("OnScreenDisplay - Scout > Text1"), a place's minimap
// icon "Minimap_Marker - Scout".
inline constexpr const char* LocationManager = "LocationManager";
inline constexpr const char* MinimapLayer = "MinimapLayer";
/// The HUD layer the vehicle's and the helicopter's screen markers go on: under the HUD's
/// widgets and every dialog.
inline constexpr const char* EnemyPointers = "EnemyPointers";
inline constexpr const char* Minimap_Display = "Minimap_Display";
inline constexpr const char* HelicopterArrival = "HelicopterArrival";
inline std::string MarkerOf(const std::string& templateName, const std::string& place) {
    return templateName + " - " + place;
}
inline std::string MarkerPart(const std::string& marker, const std::string& part) {
    return marker + " > " + part;
}
inline std::string MinimapMarker(const std::string& place) {
    return "Minimap_Marker - " + place;
}
// ---- the settings screen (both main menus, the pause dialogs) ---------------------------
// Its sliders, switches and choices carry their setting's name ("musicVolume",
// "fieldOfView", "invertY", "frameRateCap", ...); a rebind button is "Rebind" and the
// action ("RebindJump"), its key text "Key" and the action.
inline constexpr const char* SettingsPanel = "SettingsPanel";
inline constexpr const char* OpenSettings = "OpenSettings";
inline constexpr const char* CloseSettings = "CloseSettings";
inline constexpr const char* ShowPage = "ShowPage";  // followed by the page: ShowPage0..ShowPage3
inline constexpr const char* ResetKeys = "ResetKeys";
inline constexpr const char* ResetSettings = "ResetSettings";
inline constexpr const char* KeyHint = "KeyHint";
inline constexpr const char* SaveFolderText = "SaveFolderText";
inline constexpr const char* OpenTouchLayout = "OpenTouchLayout";
inline constexpr const char* TouchLayoutEditor = "TouchLayoutEditor";
inline constexpr const char* CloseTouchLayout = "CloseTouchLayout";
inline constexpr const char* ResetTouchLayout = "ResetTouchLayout";
inline constexpr const char* TouchControlSize = "TouchControlSize";
inline constexpr const char* TouchOpacity = "TouchOpacity";
inline constexpr const char* PadHints = "PadHints";  // the HUD's line of pad controls
inline constexpr const char* PadHintsText = "PadHintsText";

}  // namespace object_names
