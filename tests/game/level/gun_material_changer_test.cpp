// The equipped gun's material: "Equiped" 2 to 5 puts the AK47's, the sniper
// rifle's, the shotgun's or the M4's material in every slot of every part of
// that gun's model (a part with no material is skipped), and logs each part's
// material count for 3 to 5; the guns owned from the start and unknown numbers
// change nothing.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/prefs/prefs.h"
#include "engine/render/mesh_renderer.h"
#include "game/level/gun_material_changer.h"

namespace {

using engine::MaterialHandle;
using engine::MeshRenderer;

struct ChangeCase {
    int equipped;
    int gun;  // index of the list that changes (0 AK47 .. 3 M4), -1: none
    bool logsCounts;
};

class GunMaterialChangerTest : public testing::TestWithParam<ChangeCase> {
  protected:
    GunMaterialChangerTest() {
        engine::Log::SetStderr(false);
        engine::Prefs::SetStore(nullptr);
        changer = engine::GameObject::Create("GunMaterialChanger")->AddComponent<GunMaterialChanger>();
        own = {engine::MakeMaterial("AK47Mat"), engine::MakeMaterial("SniperMat"),
               engine::MakeMaterial("shotGunMat"), engine::MakeMaterial("M4Mat")};
        changer->AK47Mat = own[0];
        changer->SniperMat = own[1];
        changer->shotGunMat = own[2];
        changer->M4Mat = own[3];
        std::vector<engine::Ref<MeshRenderer>>* lists[] = {&changer->AkMesh, &changer->SniperMesh,
                                                           &changer->ShotgunMesh, &changer->M4Mesh};
        for (int g = 0; g < 4; ++g) {
            for (int part = 0; part < 3; ++part) {
                auto* r =
                    engine::GameObject::Create("Part" + std::to_string(part))->AddComponent<MeshRenderer>();
                // Two slots, one slot, and a part with none.
                for (int slot = 0; slot < 2 - part; ++slot)
                    r->materials.push_back(engine::MakeMaterial("Steel" + std::to_string(slot)));
                lists[g]->emplace_back(r);
                parts[g].push_back(r);
            }
        }
    }
    ~GunMaterialChangerTest() override { engine::Log::SetStderr(true); }

    engine::LogCapture log;
    engine::Engine engine;
    GunMaterialChanger* changer = nullptr;
    std::vector<MaterialHandle> own;
    std::vector<MeshRenderer*> parts[4];
};

TEST_P(GunMaterialChangerTest, PutsTheEquippedGunsMaterialInEverySlotOfItsParts) {
    const ChangeCase& c = GetParam();
    engine::Prefs::SetInt("Equiped", c.equipped);
    EXPECT_EQ(GunMaterialChanger::instance.get(), changer);
    changer->ChangeTexture();
    for (int g = 0; g < 4; ++g)
        for (size_t p = 0; p < parts[g].size(); ++p) {
            const std::vector<MaterialHandle>& slots = parts[g][p]->materials;
            EXPECT_EQ(slots.size(), 2 - p) << "a part keeps its number of slots";
            for (const MaterialHandle& m : slots)
                EXPECT_EQ(m == own[static_cast<size_t>(g)], g == c.gun) << "gun " << g << " part " << p;
        }
    EXPECT_EQ(log.Count(engine::LogLevel::Info), c.logsCounts ? 3u : 0u) << "one count per part";
}

INSTANTIATE_TEST_SUITE_P(Equipped, GunMaterialChangerTest,
                         testing::Values(ChangeCase{0, -1, false}, ChangeCase{1, -1, false},
                                         ChangeCase{2, 0, false}, ChangeCase{3, 1, true},
                                         ChangeCase{4, 2, true}, ChangeCase{5, 3, true},
                                         ChangeCase{6, -1, false}, ChangeCase{-2, -1, false}));

}  // namespace
