// A steady rotor (a radar dish's sweep, a fan): 1.5 degrees about its own z
// axis each frame, to the left when `leftRotate`, else to the right. A fixed
// step per frame, whatever the frame time.
#pragma once

#include "engine/core/behaviour.h"

class CircleRotation : public engine::Behaviour {
  public:
    bool leftRotate = false;              ///< designer-set
    static constexpr float kStep = 1.5f;  ///< degrees per frame

    void Update() override;
};
