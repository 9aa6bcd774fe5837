// The session statics of the game: the choices of the first front end (mode,
// level, gun) carried into the level scene, and the running count of a level
// (kills, kill target, timer and outcome flags) shared by its components. They
// start once per run of the application and survive scene loads. Also the
// builders of the saved-progress keys that join a literal and a number or text.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/core/behaviour.h"
#include "game/state/weapon_types.h"

/// Holds the session statics; the component itself does nothing. The statics are
/// read and written directly by any component, on the main thread.
class _Constants : public engine::Behaviour {
  public:
    void Start() override {}
    void Update() override {}

    // Session statics.
    static int level;             // the chosen level of the first front end, 1-based
    static int ModeSelected;      // 0 classic, 1 challenge, 2 space
    static int killCounter;       // kills made in the current level
    static int totalEnemies;      // kills needed to complete the current level
    static bool regenerateEnemy;  // asks the enemy spawner for the next enemy
    static bool timeUp;           // the level timer has run out
    static bool GameFailed;       // the failed outcome of the current level has been shown
    static bool once;             // the main menu's splash has been shown in this run
    /// The day the daily reward calendar was closed unclaimed in this run, as
    /// year × 10000 + month × 100 + day; 0 while it has not been.
    static int dailyRewardClosedOn;
    static GunType constSelectedGunType;  // the gun category shown in the gun shop
    static int constSelectedGunNumber;    // the chosen gun's index within its category
    static SniperType constSelectedSniper;
    static RiflesType constSelectedRifle;
    static Pistols constSelectedPistol;

    // Key-name statics: preference keys whose names every user reads from here.
    static std::string LastLevelUnLock;  // the challenge mode's unlocked-level count
    static std::string totalCoins;
    static std::string LastLevelUnlockClassicMode;
    static std::string LastLevelUnlockSpaceMode;
    static std::string GamePlayCount;
    static std::string RateGame;

    /// Puts every session static back to its value at application start (tests,
    /// and a fresh run inside one process).
    static void ResetSessionState();

    /// The gun-ownership key: the category's name then the gun number in decimal,
    /// "Sniper3" for sniper 3. Empty (and logged) for a value outside GunType.
    static std::string GunOwnershipKey(GunType type, int gunNumber);
    /// "Level" + n: level button n (0-based) of level selection is open.
    static std::string LevelKey(int levelIndex);
    /// "GunUnlcked" + n: gun n of the gun showcase is owned.
    static std::string GunUnlockedKey(int gunIndex);
    /// "Level_" + n: the video unlock of mission level n was granted.
    static std::string LevelVideoUnlockKey(int missionLevel);
    /// "Unlock_Level" + the stored "Mode" text: a mission mode's unlocked-level count.
    static std::string MissionUnlockKey(std::string_view modeText);
    /// The unlocked-level count key of a mode of the first front end, read from
    /// the key-name statics: 0 classic, 1 challenge, 2 space. Any other mode is
    /// logged as an error and gives no key, so the caller skips its step.
    static std::optional<std::string> UnlockedLevelCountKey(int mode);
};
