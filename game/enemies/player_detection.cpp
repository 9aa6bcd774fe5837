// The volume's flags on the animal above it, and its one alert.
#include "game/enemies/player_detection.h"

#include "engine/core/game_object.h"
#include "engine/physics/collider.h"
#include "game/enemies/animal_ai_collider.h"
#include "game/state/event_manager.h"

// Each volume passes the player's presence up to the animal it belongs to: stay events set the
// flags, the exit event clears them. The animal is looked up afresh at each event and may be null,
// so both handlers test it.
AnimalAiCollider* PlayerDetection::Animal() {
    return gameObject().GetComponentInParent<AnimalAiCollider>();
}

void PlayerDetection::OnTriggerStay(engine::Collider& other) {
    if (!other.gameObject().CompareTag(kPlayerTag)) return;
    AnimalAiCollider* animal = Animal();
    if (animal) animal->follow = true;
    // Raised even when no animal is found; leaving does not reset `once`.
    if (!once) {
        once = true;
        _EventManager::AlertMessageShow.Invoke();
    }
    if (animal && gameObject().CompareTag(kBitingTag)) animal->attack = true;
}

void PlayerDetection::OnTriggerExit(engine::Collider& other) {
    if (!other.gameObject().CompareTag(kPlayerTag)) return;
    AnimalAiCollider* animal = Animal();
    if (!animal) return;
    // Leaving the biting volume clears this too; another volume still holding the player sets it
    // again at its next stay event.
    animal->follow = false;
    if (gameObject().CompareTag(kBitingTag)) animal->attack = false;
}
