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
