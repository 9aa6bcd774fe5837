// A screen marker that floats 2 metres above an enemy: made on the HUD's layer
// "EnemyPointers" (or, in a scene without one, under the display root
// "Canvas") each time the enemy is enabled, moved to the enemy's screen
// point each frame, and removed by the enemy's death step.
#pragma once

#include "engine/core/behaviour.h"
#include "engine/core/object.h"
#include "engine/core/template.h"

namespace engine {
class GameObject;
}

class EnemyPointer : public engine::Behaviour {
  public:
    // Designer-set.
    engine::Template PointerPrefab;  ///< the marker, a display element (a RectTransform root)

    // Runtime.
    engine::Ref<engine::GameObject> temp;  ///< the marker made for this enemy (null once removed)

    static constexpr float kHeight = 2;  ///< metres above the enemy's position

    /// Makes a marker on the layer "EnemyPointers", else under "Canvas" (another one at each
    /// enabling).
    void OnEnable() override;
    /// Puts the marker on the main camera's screen point of the enemy (also when it is behind).
    void Update() override;
    /// Removes the marker (at the end of the frame).
    void DestroyPointer();

  private:
    bool warnedNotWidget_ = false;
};
