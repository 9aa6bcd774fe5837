// Answering the player package's fade requests with LevelLoadFade.
#include "scenes/level_fades.h"

#include "fps/hooks.h"
#include "game/frontend/level_load_fade.h"

// Routes the player package's fade requests through a freshly spawned LevelLoadFade: start and
// restart also load the level, death does not. The instance enabled last holds the hook.
void LevelFades::OnEnable() {
    fps::Hooks::fade = &LevelFades::Answer;
    holder_ = this;
}

void LevelFades::OnDisable() {
    // An older instance disabled late must not clear the hook its successor has set.
    if (holder_ != this) return;
    fps::Hooks::fade = nullptr;
    holder_ = nullptr;
}

void LevelFades::Answer(const fps::FadeRequest& request) {
    LevelLoadFade* fade = LevelLoadFade::Spawn();
    switch (request.kind) {
        case fps::FadeRequest::Kind::LevelStart:
        case fps::FadeRequest::Kind::Restart:
            fade->FadeAndLoadLevel(request.color, request.length, request.fadeIn);
            break;
        case fps::FadeRequest::Kind::Death:
            fade->FadeTest(request.color, request.length, request.fadeIn);
            break;
    }
}
