// The animal's damage entry and its one death.
#include "game/enemies/animal_damage.h"

#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/physics/collider.h"
#include "engine/prefs/prefs.h"
#include "fps/hooks.h"
#include "game/enemies/animal_behaviour.h"
#include "game/enemies/animal_clips.h"
#include "game/state/constants.h"
#include "game/state/event_manager.h"
#include "game/state/pref_keys.h"

// Takes the hits on an animal and carries out its death. AnimalDamaged lowers the life and flags
// the AnimalBehaviour beside it; when the life is used up, AnimalDie plays the clip, pays the
// reward, counts a target kill, tells the listeners, switches the colliders off and schedules the
// removal. `dead_` guards both entries, so the reward and the count happen once.
void AnimalDamage::Start() {
    anim = GetComponent<AnimalClips>();
}

void AnimalDamage::AnimalDamaged(float damageAmount) {
    // A dead animal is a body: more shots pay nothing and count nothing.
    if (dead_) return;
    // A NaN would stick in `animalLife`, and NaN <= 0 is false, so the animal could no longer be
    // killed.
    if (!std::isfinite(damageAmount)) {
        engine::Log::Error("ENEMIES: damage {} to the animal '{}' is not a number; ignored", damageAmount,
                           name());
        return;
    }
    animalLife -= damageAmount;
    if (auto* ai = GetComponent<AnimalBehaviour>()) ai->hitted = true;
    if (animalLife <= 0) AnimalDie();
}

void AnimalDamage::AnimalDie() {
    if (dead_) return;
    // Set before the callbacks below, so that a hit they cause on this animal returns early.
    dead_ = true;
    if (auto* ai = GetComponent<AnimalBehaviour>()) ai->animalDie = true;
    // `anim` is still empty if the animal dies before Start, hence the lookup.
    if (AnimalClips* clips = anim.get() ? anim.get() : GetComponent<AnimalClips>()) clips->Play(dieAnim);

    const std::string& key = rewardKey.empty() ? _Constants::totalCoins : rewardKey;
    const int purseDefault = rewardKey.empty() ? pref_keys::TotalCoinsDefault : rewardKeyDefault;
    engine::Log::Info("ANIMALS: coins {} before the kill of '{}'", engine::Prefs::GetInt(key, purseDefault),
                      name());
    // Through the store's one adder: a full purse stays full instead of wrapping round.
    const int after = engine::Prefs::AddInt(key, animalKillReward, purseDefault);
    engine::Log::Info("ANIMALS: coins {} after the kill of '{}' (+{})", after, name(), animalKillReward);

    if (targetKilling) {
        _Constants::killCounter += 1;
        engine::Log::Info("ANIMALS: '{}' was a target: kill {} of {}", name(), _Constants::killCounter,
                          _Constants::totalEnemies);
        // Equality raises the completion on one kill only: with 3 enemies the third raises it, a
        // fourth does not.
        if (_Constants::killCounter == _Constants::totalEnemies) {
            engine::Log::Info("ANIMALS: the kill of '{}' completes the level", name());
            GameCompleted();
        }
    }
    // The listeners run while the object still exists and its colliders are still on.
    if (onDeath) onDeath(*this);
    if (fps::Hooks::enemyKilled) fps::Hooks::enemyKilled(gameObject());
    // The body neither stops bullets nor trips the player while it lies there.
    for (engine::Collider* c : gameObject().GetComponentsInChildren<engine::Collider>()) c->SetEnabled(false);
    engine::Destroy(&gameObject(), kRemoveSeconds);
}

void AnimalDamage::GameCompleted() {
    _EventManager::GameCompleted.Invoke();
}
