// A picture stretched over the whole screen in front of everything else, drawn
// in the immediate-mode pass after every canvas: the fades of the level put
// their one-colour texture on it and animate its tint's alpha.
#pragma once

#include "engine/core/behaviour.h"
#include "engine/core/math.h"
#include "engine/render/image_store.h"

class ScreenOverlay : public engine::Behaviour {
  public:
    /// The picture; none draws nothing.
    engine::TextureHandle texture;
    /// Multiplies the picture (the fades animate its alpha).
    engine::Color color = engine::Color::White();

    /// The overlay's centre is its object's position read as screen fractions
    /// (x right, y up; 0.5, 0.5 is the middle); it is one screen wide and high.
    void OnGUI() override;
};
