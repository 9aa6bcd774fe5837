// The light and air of one look of a level (the battle outpost, the snowed-in
// outpost): switching a look's root on puts its sky colours, fog and ambient
// light in place, so the mission screens change the whole look by switching
// roots.
#pragma once

#include "engine/core/behaviour.h"
#include "engine/core/math.h"

/// On the root of a level's look.
class LevelLook : public engine::Behaviour {
  public:
    // Designer-set.
    engine::Color skyTop = engine::Color::White();
    engine::Color skyHorizon = engine::Color::White();
    engine::Color fogColor = engine::Color::White();
    float fogStart = 60;  ///< metres
    float fogEnd = 320;   ///< metres
    engine::Color ambient = engine::Color::White();

    void OnEnable() override;
};
