// The saved progress of both front ends: the literal preference keys and the
// default each reader passes for an absent key, so every screen reads a fresh
// install the same way. The six keys whose names live in the key-name statics
// of _Constants are read through those statics; only their defaults are here.
// Keys built from a literal and a number or a stored text are formed by the
// helpers of _Constants; their defaults are the *Default values below.
#pragma once

namespace pref_keys {

/// An integer key and the value that reads back while it is absent.
struct IntKey {
    const char* name;
    int defaultValue;
};

/// A string key and the value that reads back while it is absent.
struct StringKey {
    const char* name;
    const char* defaultValue;
};

// Settings and currencies.
inline constexpr IntKey Sound{"Sound", 1};   // 1 sound on, 0 off
inline constexpr int TotalCoinsDefault = 0;  // _Constants::totalCoins, the first front end's coins
inline constexpr IntKey TotalCash{"TotalCash",
                                  200};  // the second front end's cash; also the base of +N and - price

// Progress of the first front end (names in the key-name statics of _Constants).
/// Each mode's unlocked-level count (_Constants::UnlockedLevelCountKey) reads this while absent.
inline constexpr int UnlockedLevelCountDefault = 0;
/// What level selection writes on its first visit of a mode.
inline constexpr int UnlockedLevelCountFirstVisit = 1;
inline constexpr int LevelOpenDefault = 0;  // "Level" + n: 1 when level button n is open
inline constexpr int GamePlayCountDefault = 0;
inline constexpr int RateGameDefault = 0;

// Guns.
inline constexpr int GunOwnedDefault = 0;       // gun-ownership key, GunType name + number: 1 owned
inline constexpr int GunUnlckedDefault = 0;     // "GunUnlcked" + n, the gun showcase: 1 owned
inline constexpr IntKey Equiped{"Equiped", 0};  // showcase index of the equipped gun

// Progress of the second front end.
inline constexpr StringKey Mode{"Mode", "Level"};  // "Level", "Snow" or "Survival"
/// The classic main menu's level grid reads "Mode" with this instead.
inline constexpr const char* ModeLevelGridDefault = "";
inline constexpr int MissionUnlockDefault =
    1;  // "Unlock_Level" + mode: unlocked-level count of a mission mode
inline constexpr IntKey SelectedLevel{"Selected_Level", 1};
/// The objective-text typer reads "Selected_Level" with this instead.
inline constexpr int SelectedLevelObjectiveTextDefault = 0;
inline constexpr IntKey SelectedPlayer{"SelectedPlayer", 0};
inline constexpr IntKey Rated{"Rated", 0};
inline constexpr IntKey LevelUnlockRequest{"LevelUnlockRequest",
                                           0};       // mission level of a pending video unlock
inline constexpr int LevelVideoUnlockedDefault = 0;  // "Level_" + n: 1 when the video unlock was granted
inline constexpr IntKey FirstTime{"FirstTime", 0};

// Daily reward calendar.
inline constexpr IntKey DailyProgress{"DailyProgress", 0};
/// Its default is today's day of the month minus one, so the calendar computes it.
inline constexpr const char* EventClickedDay = "EventClickedDay";
/// Its default is the current month (1-12), so the calendar computes it.
inline constexpr const char* EventClickedMonth = "EventClickedMonth";

}  // namespace pref_keys
