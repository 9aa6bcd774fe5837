// The studio the front end's 3D showrooms are filmed in (the classic main
// menu's stands and the gun shop's turning stand): the "Main Camera" with the
// orbit camera the player drags, the key sun and the accent rim light, and the
// flat-shaded meshes the stands are made of. Each showroom sets its own framing
// and light placement; what they share is made here once.
#pragma once

#include "engine/core/game_object.h"
#include "engine/core/math.h"
#include "engine/render/mesh.h"
#include "game/frontend/orbit_camera.h"

namespace scenes {

class ShowroomStudio {
  public:
    /// Where the two lights stand and how strong the rim is.
    struct Lighting {
        float sunPitch = 40;  ///< degrees
        float sunYaw = -30;   ///< degrees
        engine::Vector3 rimPosition{1.8f, 1.6f, 1.6f};
        float rimIntensity = 0.8f;
        float rimRange = 7;
    };

    /// The "Main Camera" (tag MainCamera, a listener, the narrow showroom lens) with
    /// its orbit camera; the caller sets the orbit's target and limits.
    static OrbitCamera* MakeCamera();
    /// The "Directional Light" sun (casts shadows) and the accent "Rim Light".
    static void MakeLights(const Lighting& lighting);
    /// Gives `g` the flattened `mesh` in a plain material of `color`.
    static void AddMesh(engine::GameObject& g, engine::Mesh mesh, engine::Color color);
};

}  // namespace scenes
