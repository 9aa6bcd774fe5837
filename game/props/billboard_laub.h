// A sprite that faces the camera while standing upright (a sign, a puff of
// smoke, a distant tree): each frame it turns about the world up towards the
// main camera's position brought down to its own height.
#pragma once

#include "engine/core/behaviour.h"
#include "engine/core/object.h"

namespace engine {
class Transform;
}

class BillboardLaub : public engine::Behaviour {
  public:
    // Runtime.
    engine::Ref<engine::Transform> mainCamTransform;
    engine::Ref<engine::Transform> cachedTransform;

    void Start() override;
    void Update() override;
};
