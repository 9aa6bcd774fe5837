// The prompt of the loading scene with manual activation: hidden while the
// next scene loads, shown once it waits to be activated, and from then on the
// first key or touch lets that scene take over.
#pragma once

#include "engine/core/behaviour.h"
#include "engine/core/object.h"
#include "engine/ui/text.h"

class PressAnyKeyToContinue : public engine::Behaviour {
  public:
    engine::Ref<engine::Text> text;  ///< the prompt on this object, taken at start
    bool sceneIsReady = false;       ///< the loading-screen service reported the scene waiting

    /// Hides the prompt and listens for the service's "scene ready".
    void Start() override;
    /// Once the scene is ready, a key or touch in this frame asks for its activation.
    void Update() override;

  private:
    void SceneReady();
};
