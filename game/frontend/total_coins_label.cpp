// The coin counter's label.
#include "game/frontend/total_coins_label.h"

#include <string>

#include "engine/core/log.h"
#include "engine/prefs/prefs.h"
#include "game/state/constants.h"
#include "game/state/pref_keys.h"

namespace {

// Keeps a text label equal to the stored coin total: each enable forces a write, and Update then
// compares the stored value with the last one written, so the text is rebuilt only on a change or
// while no write has succeeded.
int StoredCoins() {
    return engine::Prefs::GetInt(_Constants::totalCoins, pref_keys::TotalCoinsDefault);
}

}  // namespace

void TotalCoinsLabel::OnEnable() {
    showing_ = false;
    if (!coinsText.get()) engine::Log::Error("UI: the coin counter '{}' has no label", name());
    Show(StoredCoins());
}

void TotalCoinsLabel::Update() {
    const int coins = StoredCoins();
    if (!showing_ || coins != shown_) Show(coins);
}

void TotalCoinsLabel::Show(int coins) {
    engine::Text* label = coinsText.get();
    if (!label) return;
    label->text = std::to_string(coins);
    shown_ = coins;
    showing_ = true;
}
