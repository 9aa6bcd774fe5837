// Pulling the player up onto the ledge.
#include "game/props/ledge_climb.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/physics/collider.h"
#include "fps/fps_player.h"
#include "fps/fps_walker.h"
#include "fps/input_control.h"

// Splits the climb between two clocks: OnTriggerStay notes the player and the time at physics
// steps, and Update looks for the jump press at each frame, so a press between steps is not
// missed. The noted player is dropped once the contact is stale or the climb is done.
void LedgeClimb::OnTriggerStay(engine::Collider& other) {
    engine::GameObject& body = other.gameObject();
    if (body.tag != "Player") return;
    if (auto* player = body.GetComponent<fps::FPSPlayer>()) {
        climber_ = player;
        feltAt_ = engine::Time::time;
    }
}

void LedgeClimb::Update() {
    fps::FPSPlayer* player = climber_.get();
    if (!player) return;
    // Felt within the last two physics steps: still standing in the volume.
    if (engine::Time::time - feltAt_ > 2.0 * engine::Time::fixedDeltaTime + 1e-6) {
        climber_ = nullptr;
        return;
    }
    fps::InputControl* input = player->input.get();
    fps::FPSWalker* walker = player->walker.get();
    if (!walker || !input || player->dead || !input->Frame().jumpDown) return;
    // With inward (0, 0, 1) and stepIn 1.2, a player at z 4 lands at z 5.2, whatever the height
    // jumped from.
    engine::Vector3 to = player->transform().position() + inward * stepIn;
    to.y = topHeight;
    walker->Teleport(to);
    climber_ = nullptr;
    engine::Log::Info("LEDGE: '{}' climbed up '{}'", player->gameObject().name, name());
}
