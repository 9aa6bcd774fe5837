// The cut scene's two steps.
#include "game/survival/cut_scene_setting.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "game/survival/survival_mode_controller.h"
#include "game/survival/survival_screens.h"

engine::Ref<CutSceneSetting> CutSceneSetting::instance;

void CutSceneSetting::Start() {
    instance = this;
}

// Gives null both for an empty list and for an unset first entry, so callers need only one check.
engine::GameObject* CutSceneSetting::Character() const {
    if (PlayerCharacter.empty()) return nullptr;
    return PlayerCharacter.front().get();
}

void CutSceneSetting::EnableFlyingPlayer() {
    if (released) return;  // the falling character passes through the same volume
    released = true;
    if (engine::GameObject* character = Character()) {
        // Detached before the aircraft is scheduled for destruction, since a character still
        // parented under it would be destroyed with it.
        character->transform().SetParent(nullptr, true);
        character->SetActive(true);
    } else {
        engine::Log::Error("SURVIVAL: the cut scene has no character to drop");
    }
    // The aircraft is found only through the camera's parent: with no camera set, nothing is
    // removed. The camera goes dark at once, while the aircraft flies on until the delay runs out.
    if (engine::GameObject* cam = AiroCam.get()) {
        if (engine::Transform* aircraft = cam->transform().parent())
            engine::Destroy(&aircraft->gameObject(), kAircraftRemoveDelay);
        cam->SetActive(false);
    }
}

void CutSceneSetting::EnablePlayer() {
    if (handedOver) {
        engine::Log::Info("SURVIVAL: the ground volume was entered again; the hand-over is not repeated");
        return;
    }
    // Set before the work, so a hand-over that finds no wave controller is logged once and not
    // tried again; the gameplay buttons still appear and the skip button still goes.
    handedOver = true;
    if (engine::GameObject* character = Character()) character->SetActive(false);
    if (SurvivalModeController* waves = SurvivalModeController::instance.get())
        waves->SetPlayer();
    else
        engine::Log::Error("SURVIVAL: the cut scene ended with no SurvivalModeController to start the waves");
    SurvivalScreens::ShowGameplayButtons();
    SurvivalScreens::HideSkipButton();
}
