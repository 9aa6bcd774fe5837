// The lava volume's contact rule.
#include "game/level/game_over.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/physics/collider.h"
#include "game/level/game_ui_manager.h"

// Fails the level when the player's collider enters a volume tagged as lava; both tags are tested
// first, so the search for the dialogs by object name runs only for a matching contact.
void GameOver::OnTriggerEnter(engine::Collider& other) {
    if (!other.CompareTag(kPlayerTag) || !CompareTag(kVolumeTag)) return;
    engine::GameObject* dialogsObject = engine::GameObject::Find(kDialogsObject);
    _GameUIManager* dialogs = dialogsObject ? dialogsObject->GetComponent<_GameUIManager>() : nullptr;
    if (!dialogs) {
        engine::Log::Error("LEVEL: the lava '{}' found no _GameUIManager on '{}' to fail the level", name(),
                           kDialogsObject);
        return;
    }
    dialogs->GameFailed();
}
