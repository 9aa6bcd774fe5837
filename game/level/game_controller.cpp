// The level set-up: the kill targets by level, the start point and enemy group
// of the chosen level (looked up safely: a level with no entry is logged and
// skipped), the per-hit cash effect and the helicopter's arrival.
#include "game/level/game_controller.h"

#include <array>

#include <fmt/format.h>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/ui/text.h"
#include "game/level/heli_way_points_receiver.h"
#include "game/state/constants.h"

engine::Ref<GameController> GameController::instance;

namespace {

using engine::Log;

// Kills needed in levels 1 to 10.
constexpr std::array<int, 10> kTotalEnemies{4, 7, 8, 11, 12, 13, 15, 18, 20, 15};

// The entry of a per-level list for the current level, or null (logged) when
// the list is too short or the entry is unset.
template <typename T>
T* EntryForLevel(const std::vector<engine::Ref<T>>& list, const char* field) {
    const int level = _Constants::level;
    if (level < 1 || level > static_cast<int>(list.size())) {
        Log::Error("LEVEL: GameController has no {} entry for level {} (it holds {})", field, level,
                   list.size());
        return nullptr;
    }
    T* entry = list[static_cast<size_t>(level - 1)].get();
    if (!entry) Log::Error("LEVEL: GameController's {} entry for level {} is not set", field, level);
    return entry;
}

}  // namespace

std::optional<int> GameController::TotalEnemiesFor(int level) {
    if (level < 1 || level > static_cast<int>(kTotalEnemies.size())) return std::nullopt;
    return kTotalEnemies[static_cast<size_t>(level - 1)];
}

void GameController::OnEnable() {
    TotalDamage = 0;
}

void GameController::Start() {
    instance = this;
    _Constants::killCounter = 0;
    if (std::optional<int> target = TotalEnemiesFor(_Constants::level)) _Constants::totalEnemies = *target;

    if (engine::Transform* start = StartPoint()) {
        if (engine::GameObject* player = fps.get())
            player->transform().SetPositionAndRotation(start->position(), start->rotation());
        else
            Log::Error("LEVEL: GameController has no fps (player body) to place");
    }
    if (engine::GameObject* group = EntryForLevel(levelAnimies, "levelAnimies")) group->SetActive(true);
}

engine::Transform* GameController::StartPoint() const {
    return EntryForLevel(playerPosiotns, "playerPosiotns");
}

void GameController::ShowKillEffect(float damage) {
    if (engine::GameObject* effect = engine::Instantiate(CashRewardEffect)) {
        if (engine::Text* label = effect->GetComponentInChildren<engine::Text>(true))
            label->text = fmt::format("{} $", damage);
        else
            Log::Error("LEVEL: the cash effect '{}' has no text to show the amount", effect->name);
        engine::Destroy(effect, kCashEffectSeconds);
    }
    TotalDamage += damage;
    if (engine::Text* total = DamageCashText.get()) total->text = fmt::format("{} $", TotalDamage);
}

void GameController::EnableHeliCopter() {
    StartSequence(HeliEnableWait());
}

engine::Sequence GameController::HeliEnableWait() {
    co_await engine::WaitForSeconds(kHelicopterDelay);
    engine::GameObject* heli = engine::Instantiate(HeliCopter);
    if (!heli) co_return;  // an empty template is logged by Instantiate
    auto* flight = heli->GetComponentInChildren<HeliWayPointsReceiver>(true);
    if (!flight) {
        Log::Error("LEVEL: the helicopter '{}' has nothing that flies way points", heli->name);
        co_return;
    }
    flight->SetWayPoints(HeliWP.get());
}

void GameController::SetPlayerPosition() {
    engine::Transform* start = StartPoint();
    engine::GameObject* player = fps.get();
    if (!start) return;
    if (!player) {
        Log::Error("LEVEL: GameController has no fps (player body) to turn");
        return;
    }
    player->transform().SetRotation(start->rotation());
}
