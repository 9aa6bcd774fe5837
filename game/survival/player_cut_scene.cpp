// Choosing the cut scene's step by the volume's own tag.
#include "game/survival/player_cut_scene.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "game/survival/cut_scene_setting.h"

// Each entry is passed straight to the running cut scene; the collider that entered is ignored and
// no state is kept here, so a repeated entry repeats the call.
void PlayerCutScene::OnTriggerEnter(engine::Collider&) {
    CutSceneSetting* cut = CutSceneSetting::instance.get();
    if (!cut) {
        engine::Log::Warning("SURVIVAL: the volume '{}' was entered with no cut scene running", name());
        return;
    }
    if (CompareTag(kReleaseTag))
        cut->EnableFlyingPlayer();
    else
        cut->EnablePlayer();
}
