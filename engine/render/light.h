// A light in the level: the sun (directional) or a lamp, muzzle flash or fire
// (point). Enabled lights on active objects are kept in one list for the
// renderer; flickering lights change `intensity` each frame.
#pragma once

#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/math.h"

namespace engine {

enum class LightType {
    Directional,  ///< shines along the object's forward everywhere
    Point,        ///< shines from the object's position out to `range`
};

class Light : public Behaviour {
  public:
    ~Light() override;

    LightType type = LightType::Directional;
    Color color = Color::White();
    float intensity = 1.0f;  ///< multiplies colour; 0 is off
    float range = 10.0f;     ///< metres, point lights only
    bool shadows = false;    ///< casts shadows (the renderer may honour it for one directional light)

    /// The direction the light travels (the object's forward).
    Vector3 direction() const;

    /// Every enabled light on an active object, in enabling order. Do not keep it across frames.
    static const std::vector<Light*>& allLights();

    void OnEnable() override;
    void OnDisable() override;

  private:
    void Unregister();
    bool registered_ = false;
};

}  // namespace engine
