// Bringing a mission's gear and soldiers in and wiring each one's death to the level
// handler: a soldier's death step runs once, so each death counts once.
#include "game/level/mission_squad.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/transform.h"
#include "fps/character_damage.h"
#include "game/level/level_handler.h"

// Fills the level over several frames: one piece of gear a frame, then one post a frame, each
// soldier's death wired to the level handler as it is made.
void MissionSquad::Start() {
    if (soldiers.empty() && !posts.empty()) {
        engine::Log::Error("LEVEL: the mission level '{}' has posts but no soldiers to bring in", name());
        // With no posts left BringOne is never called, which keeps its modulo from dividing by
        // zero.
        posts.clear();
    }
    StartSequence(BringIn());
}

engine::Sequence MissionSquad::BringIn() {
    for (const Gear& g : gear) {
        engine::Instantiate(g.what, g.at, g.facing, &transform());
        co_await engine::NextFrame();
    }
    for (size_t i = 0; i < posts.size(); ++i) {
        BringOne(i);
        co_await engine::NextFrame();
    }
}

void MissionSquad::BringOne(size_t post) {
    engine::Transform* at = posts[post].get();
    if (!at) {
        engine::Log::Error("LEVEL: post {} of the mission level '{}' is gone; its soldier is left out",
                           post + 1, name());
        return;
    }
    // Soldiers repeat in order: three templates over five posts give 0, 1, 2, 0, 1.
    engine::GameObject* soldier =
        engine::Instantiate(soldiers[post % soldiers.size()], at->position(), at->rotation(), &transform());
    if (!soldier) return;
    brought.emplace_back(soldier);
    if (auto* damage = soldier->GetComponentInChildren<fps::CharacterDamage>(true)) {
        // The callback holds its own Ref, so it needs neither the squad nor a living handler.
        engine::Ref<LevelHandler> to = handler;
        damage->onDeath = [to](fps::CharacterDamage&) {
            if (LevelHandler* h = to.get()) h->enemy_killed();
        };
    }
}
