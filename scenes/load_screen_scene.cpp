// The loading scenes of the second front end, shown by the loading-screen
// service while the next scene loads behind them: "LoadScreen" (the next scene
// takes over by itself once loaded) and "LoadScreenPressToContinue" (it waits,
// loaded, for a key or a touch). Both show the game's name, a progress bar that
// follows the service's progress and a tip; the second also the prompt.
#include <string>

#include "engine/core/game_object.h"
#include "engine/ui/image.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "game/frontend/press_any_key_to_continue.h"
#include "game/frontend/progress_bar.h"
#include "scenes/front_end_art.h"
#include "scenes/menu_kit.h"
#include "scenes/scene_builders.h"

namespace scenes {
namespace {

constexpr const char* kTitle = "LOADING";
constexpr const char* kTip = "Tip: crouch behind cover to reload in safety.";
constexpr const char* kPrompt = "PRESS ANY KEY OR TAP TO CONTINUE";

void BuildLoadScreen(bool pressToContinue) {
    MakeMenuCamera();
    engine::RectTransform* canvas = MakeCanvas();
    MakeBackdrop(canvas);
    MakeImage("TitleCard", canvas, Placement::Center({0, 200}, {1280, 360}), TitleCardSprite())
        ->raycastTarget = false;
    MakeText("Title", canvas, Placement::Center({0, -70}, {1000, 90}), kTitle, 60,
             engine::TextAnchor::MiddleCenter, Colors().text, true);
    engine::Slider* bar =
        MakeSlider("ProgressBar", canvas, Placement::Center({0, -180}, {1100, 44}), 0, 1, 0);
    bar->SetInteractable(false);
    bar->gameObject().AddComponent<ProgressBar>();
    MakeText("Tip", canvas, Placement::Center({0, -400}, {1400, 70}), kTip, 36,
             engine::TextAnchor::MiddleCenter, Colors().textDim);
    if (!pressToContinue) return;
    engine::Text* prompt = MakeText("PressAnyKeyToContinue", canvas, Placement::Center({0, -290}, {1400, 80}),
                                    kPrompt, 46, engine::TextAnchor::MiddleCenter, Colors().accent, true);
    prompt->gameObject().AddComponent<PressAnyKeyToContinue>();
}

}  // namespace

engine::SceneDefinition LoadScreenScene() {
    return {nullptr, [](const std::shared_ptr<void>&) { BuildLoadScreen(false); }};
}

engine::SceneDefinition LoadScreenPressToContinueScene() {
    return {nullptr, [](const std::shared_ptr<void>&) { BuildLoadScreen(true); }};
}

}  // namespace scenes
