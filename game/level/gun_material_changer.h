// Gives the equipped gun of the gun panel its showcase material on the
// player's view model in a mission: every material of every part of the gun's
// model becomes the gun's own (the AK47's, the sniper rifle's, the shotgun's
// or the M4's), chosen by "Equiped".
#pragma once

#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/object.h"
#include "engine/render/material.h"

namespace engine {
class MeshRenderer;
}

class GunMaterialChanger : public engine::Behaviour {
  public:
    // Designer-set.
    engine::MaterialHandle AK47Mat;
    engine::MaterialHandle SniperMat;
    engine::MaterialHandle shotGunMat;
    engine::MaterialHandle M4Mat;
    std::vector<engine::Ref<engine::MeshRenderer>> AkMesh;  ///< the parts of each gun's model
    std::vector<engine::Ref<engine::MeshRenderer>> SniperMesh;
    std::vector<engine::Ref<engine::MeshRenderer>> ShotgunMesh;
    std::vector<engine::Ref<engine::MeshRenderer>> M4Mesh;

    // Runtime.
    std::vector<engine::MaterialHandle> mat;  ///< the material list being rewritten

    /// The scene's changer; set when it is enabled.
    static engine::Ref<GunMaterialChanger> instance;

    void OnEnable() override;
    /// Puts the equipped gun's material ("Equiped" 2 to 5) on its model; any other gun: nothing.
    void ChangeTexture();
};
