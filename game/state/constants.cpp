// The start values of the session statics and the key builders of the saved
// progress. The start values are written once here so that the application
// start and ResetSessionState cannot drift apart.
#include "game/state/constants.h"

#include <fmt/format.h>

#include "engine/core/log.h"

namespace {

// Defines the process-wide session values and builds the strings under which progress is saved.
// One set of constants feeds both the static definitions and ResetSessionState, which assigns them
// again one by one. The key builders format their argument into a fixed prefix and touch no
// storage; only UnlockedLevelCountKey reads the shared statics, so it follows whatever those
// strings hold at the time of the call.
constexpr int kLevelAtStart = 1;
constexpr int kModeAtStart = 0;
constexpr int kKillCounterAtStart = 0;
constexpr int kTotalEnemiesAtStart = 4;
constexpr GunType kGunTypeAtStart = GunType::Pistol;
constexpr int kGunNumberAtStart = 0;
constexpr SniperType kSniperAtStart = SniperType::Sniper;
constexpr RiflesType kRifleAtStart = RiflesType::AK47;
constexpr Pistols kPistolAtStart = Pistols::m1911;

// These texts are the keys themselves, capitals included: progress saved under one spelling is not
// found under another.
constexpr const char* kLastLevelUnLock = "LastLevelUnLock";
constexpr const char* kTotalCoins = "totalCoins";
constexpr const char* kLastLevelUnlockClassicMode = "LastLevelUnlockClassicMode";
constexpr const char* kLastLevelUnlockSpaceMode = "LastLevelUnlockSpaceMode";
constexpr const char* kGamePlayCount = "GamePlayCount";
constexpr const char* kRateGame = "RateGame";

}  // namespace

int _Constants::level = kLevelAtStart;
int _Constants::ModeSelected = kModeAtStart;
int _Constants::killCounter = kKillCounterAtStart;
int _Constants::totalEnemies = kTotalEnemiesAtStart;
// The flags and the day below have no named constant, so a new start value must also go into
// ResetSessionState.
bool _Constants::regenerateEnemy = false;
bool _Constants::timeUp = false;
bool _Constants::GameFailed = false;
bool _Constants::once = false;
int _Constants::dailyRewardClosedOn = 0;
GunType _Constants::constSelectedGunType = kGunTypeAtStart;
int _Constants::constSelectedGunNumber = kGunNumberAtStart;
SniperType _Constants::constSelectedSniper = kSniperAtStart;
RiflesType _Constants::constSelectedRifle = kRifleAtStart;
Pistols _Constants::constSelectedPistol = kPistolAtStart;

// A std::string may be built during dynamic initialization, so initializers of statics in other
// source files must not count on these being filled yet.
std::string _Constants::LastLevelUnLock = kLastLevelUnLock;
std::string _Constants::totalCoins = kTotalCoins;
std::string _Constants::LastLevelUnlockClassicMode = kLastLevelUnlockClassicMode;
std::string _Constants::LastLevelUnlockSpaceMode = kLastLevelUnlockSpaceMode;
std::string _Constants::GamePlayCount = kGamePlayCount;
std::string _Constants::RateGame = kRateGame;

// Resets memory only; saved progress stays. A newly added static needs its own line here, or its
// value leaks into the next run.
void _Constants::ResetSessionState() {
    level = kLevelAtStart;
    ModeSelected = kModeAtStart;
    killCounter = kKillCounterAtStart;
    totalEnemies = kTotalEnemiesAtStart;
    regenerateEnemy = false;
    timeUp = false;
    GameFailed = false;
    once = false;
    dailyRewardClosedOn = 0;
    constSelectedGunType = kGunTypeAtStart;
    constSelectedGunNumber = kGunNumberAtStart;
    constSelectedSniper = kSniperAtStart;
    constSelectedRifle = kRifleAtStart;
    constSelectedPistol = kPistolAtStart;
    // The key names are writable public strings, so they are restored too.
    LastLevelUnLock = kLastLevelUnLock;
    totalCoins = kTotalCoins;
    LastLevelUnlockClassicMode = kLastLevelUnlockClassicMode;
    LastLevelUnlockSpaceMode = kLastLevelUnlockSpaceMode;
    GamePlayCount = kGamePlayCount;
    RateGame = kRateGame;
}

// The number is not range-checked: -1 for a sniper gives "Sniper-1". Callers must test for an
// empty result before using it as a key.
std::string _Constants::GunOwnershipKey(GunType type, int gunNumber) {
    const std::string_view name = GunTypeName(type);
    if (name.empty()) return {};  // GunTypeName has logged the bad value
    return fmt::format("{}{}", name, gunNumber);
}

std::string _Constants::LevelKey(int levelIndex) {
    return fmt::format("Level{}", levelIndex);
}

std::string _Constants::GunUnlockedKey(int gunIndex) {
    return fmt::format("GunUnlcked{}", gunIndex);
}

// The underscore keeps this apart from LevelKey: 3 gives "Level_3" here and "Level3" there.
std::string _Constants::LevelVideoUnlockKey(int missionLevel) {
    return fmt::format("Level_{}", missionLevel);
}

// The text is appended unchanged, so an empty one leaves just "Unlock_Level".
std::string _Constants::MissionUnlockKey(std::string_view modeText) {
    return fmt::format("Unlock_Level{}", modeText);
}

// Returns a copy, so changing the result leaves the static alone.
std::optional<std::string> _Constants::UnlockedLevelCountKey(int mode) {
    switch (mode) {
        case 0:
            return LastLevelUnlockClassicMode;
        case 1:
            return LastLevelUnLock;
        case 2:
            return LastLevelUnlockSpaceMode;
        default:
            engine::Log::Error(
                "_Constants: no unlocked-level count for mode {} (0 classic, 1 challenge, 2 space)", mode);
            return std::nullopt;
    }
}
