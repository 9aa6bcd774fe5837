// Answering the player package's fade requests with LevelLoadFade.
#include "game/level/level_fades.h"

#include "fps/hooks.h"
#include "game/frontend/level_load_fade.h"

// While enabled, this routes each fade request to Answer, which spawns a LevelLoadFade and picks
// its call by the request's kind.
void LevelFades::OnEnable() {
    fade_ = fps::Hooks::fade.Connect(&LevelFades::Answer);
}

void LevelFades::OnDisable() {
    fade_.Disconnect();
}

// Static and using no member, so the connection made in OnEnable carries no pointer to this
// object.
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
