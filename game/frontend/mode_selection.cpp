// The mode chooser's buttons, its start and its back key.
#include "game/frontend/mode_selection.h"

#include <string_view>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/scene_manager.h"
#include "engine/input/input.h"
#include "engine/ui/button.h"
#include "engine/ui/ui_system.h"
#include "game/ads/ads_manager.h"
#include "game/ads/custom_ads_controller.h"
#include "game/frontend/click_sound.h"
#include "game/state/constants.h"

namespace {

/// What each button of the screen does, by its object's name.
struct ModeButton {
    std::string_view name;
    int mode;      ///< written to _Constants::ModeSelected
    bool videoAd;  ///< a video ad is asked for before leaving
    const char* scene;
};

// "Back" leaves the challenge mode selected; the next mode button sets the mode again.
constexpr ModeButton kModeButtons[] = {
    {"Classic", 0, true, "LevelSelection"},
    {"Challenge", 1, true, "LevelSelection"},
    {"SpaceMode", 2, true, "LevelSelection"},
    {"Back", 1, false, "GunSelection"},
};

constexpr const char* kBackButton = "Back";

}  // namespace

void ModeSelection::Start() {
    // Sound is on exactly when "Sound" is 1, as for the clicks and on every other screen: a
    // stored value that is neither 0 nor 1 silences the music too, not only the clicks.
    if (!IsSoundOn())
        if (engine::AudioSource* source = audioSource.get()) source->Stop();

    if (CustomAdsController* panel = CustomAdsController::instance.get())
        panel->ShowCustomAds();
    else
        engine::Log::Error("UI: mode selection '{}' finds no cross-promotion panel to show", name());
}

void ModeSelection::Update() {
    if (!engine::Input::GetBackKeyDown()) return;
    // The key does what a tap on the on-screen back button would do, so it is
    // ignored while the cross-promotion panel (or anything else) covers it.
    engine::GameObject* back = engine::GameObject::Find(kBackButton);
    engine::Button* button = back ? back->GetComponent<engine::Button>() : nullptr;
    if (!button || !button->IsInteractable()) return;
    if (auto* ui = engine::Engine::Get().GetSystem<engine::UISystem>())
        if (!ui->CheckTap(*button).reachable()) return;
    ModeSelect(button);
}

void ModeSelection::ModeSelect(engine::Button* b) {
    if (IsSoundOn()) {
        engine::AudioSource* source = audioSource.get();
        if (source && buttonClip) source->PlayOneShot(buttonClip, 1.0f);
    }
    if (!b) {
        engine::Log::Error("UI: mode selection '{}' was pressed with no button", name());
        return;
    }
    for (const ModeButton& entry : kModeButtons) {
        if (b->name() != entry.name) continue;
        if (entry.videoAd) {
            if (AdsManager* ads = AdsManager::instance.get())
                ads->ShowUnityAd();
            else
                engine::Log::Error("UI: no ad manager to ask for a video ad");
        }
        _Constants::ModeSelected = entry.mode;
        engine::SceneManager::LoadScene(entry.scene);
        return;
    }
    // Any other button name does nothing more than the click.
}
