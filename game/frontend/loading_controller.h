// The loading overlay of level selection: play hands it the level scene, which
// loads in the background while a progress slider follows it; once the scene
// is ready a button to continue shows, and the tap on it lets the level take
// over from level selection.
#pragma once

#include <memory>
#include <string>

#include "engine/core/async_operation.h"
#include "engine/core/behaviour.h"
#include "engine/core/game_object.h"
#include "engine/core/object.h"
#include "engine/core/sequence.h"
#include "engine/ui/slider.h"

class LoadingController : public engine::Behaviour {
  public:
    /// While activation is held the scene loader stops at this progress once the scene is ready.
    static constexpr float kHeldProgress = 0.9f;

    // Designer-set.
    engine::Ref<engine::GameObject> LoadingImage;        ///< the loading screen, shown when a load begins
    engine::Ref<engine::GameObject> StartToContinueBtn;  ///< hidden at start, shown when the scene is ready
    engine::Ref<engine::Slider> ProgressSlider;          ///< the load's progress, 0..1

    // Runtime.
    /// The load in progress; null until LoadLevel runs. The new scene waits for TabToContinue.
    std::shared_ptr<engine::AsyncOperation> operatios;

    /// The loading controller of the current scene (set at its start); null once it is gone.
    static engine::Ref<LoadingController> instance;

    /// Becomes `instance`; hides the button to continue.
    void Start() override;

    /// Shows the loading screen and starts loading `SceneName` in the background,
    /// held back until the player continues.
    void LoadLevel(std::string SceneName);
    /// The button to continue: the loaded scene replaces this one (at the end of the frame).
    void TabToContinue();

    /// The load sequence: polls the load once per frame, moves the slider, and
    /// shows the button to continue once the scene waits for activation.
    engine::Sequence LoadAsynchronously(std::string SceneName);
};
