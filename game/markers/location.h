// A tracked place: an enemy, a pickup, the level's objective, the point a
// helicopter will come in at. The component carries how its markers look (icon,
// colours, two text lines, the off-screen style, fading and pulsing) and the
// markers built for it by the LocationManager, one pair per tracking system.
// Every live place is kept in one list, so the manager's per-frame count never
// walks the scene.
#pragma once

#include <string>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/bounds.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/render/image_store.h"

namespace engine {
class GameObject;
}

namespace markers {

enum class DisplayTypeEnum { None = 0, CustomText = 1, Distance = 2, Timer = 3 };
enum class DisplayStyleEnum { EdgeOfScreen = 0, Circular = 1, MiniCompass = 2 };

/// One key of a fade table: at `time` × MaxFadeDistance metres and beyond, alpha `value`.
struct FadeKey {
    float time = 0;
    float value = 1;
};

class Location : public engine::Behaviour {
  public:
    // Designer-set.
    engine::Sprite DisplayIcon;
    engine::Color IconColour = engine::Color::White();
    DisplayTypeEnum Display_1_Type = DisplayTypeEnum::None;
    std::string Distance_1_Units;
    float Display_1_Timer = 0;  ///< seconds of game time; counts down when line 1 is a Timer
    std::string Display_1_Text;
    engine::Color Text_1_Colour = engine::Color::White();
    DisplayTypeEnum Display_2_Type = DisplayTypeEnum::None;
    std::string Distance_2_Units;
    float Display_2_Timer = 0;
    std::string Display_2_Text;
    engine::Color Text_2_Colour = engine::Color::White();
    engine::Sprite PointerArrowIcon;
    engine::Color PointerColour = engine::Color::White();
    DisplayStyleEnum DisplayStyle = DisplayStyleEnum::EdgeOfScreen;
    bool PulsingAnimation = false;
    float PulsingSpeed = 0;  ///< share of the current scale per second
    bool FadeOverDistance = false;
    float MaxFadeDistance = 0;  ///< metres the fade keys' times are multiplied by
    std::vector<FadeKey> FadeDistances;
    bool DisplayOnScreen = true;   ///< cleared for good when a timer line runs out
    bool DisplayOffScreen = true;  ///< likewise
    engine::Sprite Minimap_Display_Icon;

    // Runtime: the markers built for this place.
    std::vector<engine::Ref<engine::GameObject>> thisOnScreenDisplayList;
    std::vector<engine::Ref<engine::GameObject>> thisOffScreenDisplayList;
    engine::Ref<engine::GameObject> thisOnScreenDisplay;
    engine::Ref<engine::GameObject> thisOffScreenDisplay;

    /// Builds this place's two markers for one tracking system, below the manager's object,
    /// on the layer named `layer`.
    void Init(engine::GameObject* manager, engine::GameObject* trackingSystem, const std::string& layer);
    /// Puts `obj` and everything below it, active or not, on the layer named `layer`.
    static void SetLayerOnAll(engine::GameObject* obj, const std::string& layer);
    /// Destroys every marker built for this place and empties both lists.
    void DoDestroy();

    /// The box the in-view test uses: the place's renderer, else its collider, else the
    /// first renderer below it (a vehicle's body is a child of its root). False with none,
    /// which is logged once for the place, however many of its markers ask each frame.
    bool TrackedBounds(engine::Bounds& out) const;

    /// Every place that has woken and is not destroyed, enabled or not, in waking order.
    static const std::vector<Location*>& allLocations();

    void Awake() override;
    void Update() override;
    void OnDisable() override;
    void OnDestroy() override;

  private:
    // What TrackedBounds found last (looked for again once it is gone).
    mutable engine::Ref<engine::Behaviour> boundsSource_;
    mutable bool boundsIsCollider_ = false;
    mutable bool noBoundsSaid_ = false;
};

}  // namespace markers
