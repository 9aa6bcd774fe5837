// The equipped gun's material: "Equiped" 2 the AK47, 3 the sniper rifle, 4 the
// shotgun, 5 the M4; each part of the model gets that one material in every slot.
#include "game/level/gun_material_changer.h"

#include "engine/core/log.h"
#include "engine/prefs/prefs.h"
#include "engine/render/mesh_renderer.h"
#include "game/state/pref_keys.h"

engine::Ref<GunMaterialChanger> GunMaterialChanger::instance;

void GunMaterialChanger::OnEnable() {
    instance = this;
}

void GunMaterialChanger::ChangeTexture() {
    const int equipped = engine::Prefs::GetInt(pref_keys::Equiped.name, pref_keys::Equiped.defaultValue);
    const std::vector<engine::Ref<engine::MeshRenderer>>* parts = nullptr;
    engine::MaterialHandle material;
    switch (equipped) {
        case 2:
            parts = &AkMesh;
            material = AK47Mat;
            break;
        case 3:
            parts = &SniperMesh;
            material = SniperMat;
            break;
        case 4:
            parts = &ShotgunMesh;
            material = shotGunMat;
            break;
        case 5:
            parts = &M4Mesh;
            material = M4Mat;
            break;
        default:
            return;  // the guns owned from the start keep their own look
    }
    for (const engine::Ref<engine::MeshRenderer>& part : *parts) {
        engine::MeshRenderer* renderer = part.get();
        if (!renderer) continue;
        if (equipped >= 3) engine::Log::Info("{}", renderer->materials.size());
        if (renderer->materials.empty()) continue;
        mat = renderer->materials;
        for (engine::MaterialHandle& m : mat) m = material;
        renderer->materials = mat;
    }
}
