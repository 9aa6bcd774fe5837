// The touch layout editor, opened from the settings: every thumb control of
// the level (the movement stick and the HUD buttons) where the player has put
// it, to drag, pinch or size with the slider; one opacity for all; a reset to
// the layout's own places. Each change is stored when it is made, and a level
// takes it at once (PlayerSettings). A control stays wholly on the screen.
#pragma once

#include <string>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/math.h"
#include "engine/core/object.h"

namespace engine {
class GameObject;
class Graphic;
class RectTransform;
class Slider;
class Text;
}  // namespace engine

class TouchLayoutEditor : public engine::Behaviour {
  public:
    struct Control {
        std::string name;   ///< its name in the HUD (the layout's key)
        std::string label;  ///< what the editor calls it
        engine::Ref<engine::RectTransform> rect;
        engine::Vector2 position{0, 0};  ///< the layout's own place and size, canvas units
        engine::Vector2 size{100, 100};
    };

    // Designer-set.
    engine::Ref<engine::GameObject> root;  ///< shown while editing
    std::vector<Control> controls;
    engine::Ref<engine::Slider> sizeSlider;     ///< the picked control's size, percent
    engine::Ref<engine::Slider> opacitySlider;  ///< percent
    engine::Ref<engine::Text> pickedText;       ///< "FIRE: 120 %"
    engine::Color pickedColor{0.93f, 0.55f, 0.13f, 1};
    engine::Color controlColor{1, 1, 1, 1};

    void OnEnable() override;

    void Pick(int index);
    /// Moves control `index` to `position` (canvas units), kept on the screen; stored when `store`.
    void MoveTo(int index, engine::Vector2 position, bool store);
    /// Sizes control `index` to `percent` of the layout's size, kept on the screen, stored.
    void Resize(int index, int percent);
    int sizeOf(int index) const;
    engine::Vector2 positionOf(int index) const;

    void SetSizeFromSlider(float percent);
    void SetOpacityFromSlider(float percent);
    void ResetLayout();
    void Close();

    int picked() const { return picked_; }

  private:
    void Load();
    void Store(int index);
    void ShowPicked();
    void ShowOpacity();
    engine::Vector2 KeptOnScreen(int index, engine::Vector2 position) const;

    int picked_ = 0;
};
