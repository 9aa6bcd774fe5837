// The start-up check of the saved coins and unlocked-level counts.
#include "game/state/saved_progress_repair.h"

#include <string>

#include "engine/core/log.h"
#include "engine/prefs/prefs.h"
#include "game/state/constants.h"
#include "game/state/pref_keys.h"

namespace {

// Writes `repaired` under `key` when the stored value differs, and says so.
void Rewrite(const std::string& key, int stored, int repaired) {
    // Values already in range stop here, so a healthy store is neither written nor logged at
    // start-up.
    if (stored == repaired) return;
    engine::Log::Warning("PREFS: the saved {} was {}, out of range; it is now {}", key, stored, repaired);
    engine::Prefs::SetInt(key, repaired);
}

}  // namespace

// Handles the coins and then the three level counts, each on its own, so one bad value does not
// hold up the others.
void SavedProgressRepair::Run() {
    // An absent key is skipped rather than stored as its default, so a fresh install stays empty.
    if (engine::Prefs::HasKey(_Constants::totalCoins)) {
        const int coins = engine::Prefs::GetInt(_Constants::totalCoins, pref_keys::TotalCoinsDefault);
        Rewrite(_Constants::totalCoins, coins, coins < 0 ? 0 : coins);
    }
    for (const std::string* key : {&_Constants::LastLevelUnlockClassicMode, &_Constants::LastLevelUnLock,
                                   &_Constants::LastLevelUnlockSpaceMode}) {
        if (!engine::Prefs::HasKey(*key)) continue;
        const int count = engine::Prefs::GetInt(*key, pref_keys::UnlockedLevelCountDefault);
        int repaired = count;
        // Counts from 0 to 11 pass through: -3 becomes 1 and 14 becomes 11, while 0 stays, being
        // what an absent count reads as.
        if (count < 0) repaired = pref_keys::UnlockedLevelCountFirstVisit;
        if (count > kHighestUnlockedCount) repaired = kHighestUnlockedCount;
        Rewrite(*key, count, repaired);
    }
}
