// The opening cut scene: the aircraft's pass through the "Airoplan" volume drops
// the character and turns the aircraft camera off, the aircraft goes 20 s
// later, the character's landing hands over to the player once, and the skip.
#include <gtest/gtest.h>

#include "engine/physics/box_collider.h"
#include "engine/physics/rigidbody.h"
#include "game/survival/aircraft_flight.h"
#include "game/survival/cut_scene_fall.h"
#include "game/survival/cut_scene_setting.h"
#include "game/survival/player_cut_scene.h"
#include "tests/game/survival/survival_fixture.h"

namespace survival_test {
namespace {

class CutSceneTest : public SurvivalFixture {
  protected:
    void SetUp() override {
        SurvivalFixture::SetUp();
        Controller(Every(2), Every(1));
        rig.root->SetActive(false);  // the player waits while the cut scene runs
        GameObject* root = GameObject::Create("CutScene");
        cut = root->AddComponent<CutSceneSetting>();
        cutObject = root;
        aircraft = GameObject::Create("Aircraft", &root->transform());
        aircraft->transform().SetPosition({-60, 40, 0});
        aircraft->transform().SetRotation(engine::math::Euler(0, 90, 0));  // flying along +X
        aircraft->AddComponent<engine::BoxCollider>()->SetSize({4, 2, 6});
        aircraft->AddComponent<engine::Rigidbody>()->SetIsKinematic(true);
        aircraft->AddComponent<AircraftFlight>()->speed = 40;
        GameObject* cam = GameObject::Create("AiroCam", &aircraft->transform());
        cut->AiroCam = cam;
        GameObject* character = GameObject::Create("CutScenePlayer", &aircraft->transform());
        character->AddComponent<engine::BoxCollider>()->SetSize({0.6f, 1.8f, 0.6f});
        character->AddComponent<engine::Rigidbody>()->SetIsKinematic(true);
        auto* fall = character->AddComponent<CutSceneFall>();
        fall->canopyDescent = 12;
        character->SetActive(false);
        cut->PlayerCharacter.push_back(character);
        this->character = character;
        release = Volume("Release", {0, 40, 0}, {6, 12, 60}, PlayerCutScene::kReleaseTag);
        ground = Volume("Landing", {0, 1, 0}, {60, 2, 60}, "Untagged");
    }
    GameObject* Volume(const std::string& name, const Vector3& at, const Vector3& size,
                       const std::string& tag) {
        GameObject* v = GameObject::Create(name, &cutObject->transform());
        v->tag = tag;
        v->transform().SetPosition(at);
        auto* box = v->AddComponent<engine::BoxCollider>();
        box->SetSize(size);
        box->SetIsTrigger(true);
        v->AddComponent<PlayerCutScene>();
        return v;
    }
    void TearDown() override {
        ForgiveMissingScreen();
        SurvivalFixture::TearDown();
    }

    CutSceneSetting* cut = nullptr;
    engine::Ref<GameObject> cutObject, aircraft, character, release, ground;
};

TEST_F(CutSceneTest, TheAircraftPassingTheVolumeDropsTheCharacterWhoHandsOverOnLanding) {
    engine.Frame(kFrame);
    Run(1);
    EXPECT_FALSE(character->activeSelf()) << "still aboard";
    Run(0.6f);  // the aircraft's nose reaches the volume at x = -3
    EXPECT_TRUE(cut->released);
    EXPECT_TRUE(character->activeSelf());
    EXPECT_EQ(character->transform().parent(), nullptr) << "a root object, where it was";
    EXPECT_FALSE(cut->AiroCam->activeSelf());
    EXPECT_FALSE(controller->handedOver);
    EXPECT_FALSE(rig.root->activeSelf());
    Run(6);
    EXPECT_TRUE(controller->handedOver) << "landed in the ground volume";
    EXPECT_FALSE(character->activeSelf());
    EXPECT_TRUE(rig.root->activeSelf());
    EXPECT_EQ(rig.body->transform().position(), (Vector3{5, 0, 7}));
    EXPECT_FLOAT_EQ(timer->time > 10 ? 1.0f : 0.0f, 1.0f) << "wave 0's countdown runs";
    EXPECT_TRUE(aircraft.get()) << "the aircraft flies on a while";
    Run(14);
    EXPECT_FALSE(aircraft.get()) << "gone 20 s after the release";
}

// Mended: the player walking into the ground volume after the landing ran the
// hand-over again: back to the start and a second spawn of the wave.
TEST_F(CutSceneTest, TheGroundVolumeEnteredAgainDoesNothing) {
    engine.Frame(kFrame);
    cut->EnableFlyingPlayer();
    cut->EnablePlayer();
    ASSERT_TRUE(controller->handedOver);
    Run(2);
    rig.body->transform().SetPosition({-25, 0, 3});
    Run(0.5f);
    rig.body->transform().SetPosition({0, 0.5f, 0});  // the player's body walks into the volume
    Run(0.5f);
    EXPECT_EQ(rig.body->transform().position().x, 0.0f) << "not moved back to its start";
    cut->EnablePlayer();
    Run(18);
    EXPECT_EQ(Alive(), 3) << "wave 1 spawned once";
}

TEST_F(CutSceneTest, SkippingStartsWaveZeroAndClosesTheCutScene) {
    engine.Frame(kFrame);
    Run(3);
    controller->SkipCutScene();
    EXPECT_TRUE(controller->handedOver);
    EXPECT_TRUE(rig.root->activeSelf());
    EXPECT_EQ(rig.body->transform().position(), (Vector3{5, 0, 7}));
    EXPECT_FALSE(cutObject->activeSelf());
    EXPECT_FALSE(character->activeSelf());
    EXPECT_FLOAT_EQ(timer->time, 20);
    EXPECT_EQ(controller->totalEnemies, 3);
    Run(20.1f);
    EXPECT_EQ(Alive(), 3);
}

}  // namespace
}  // namespace survival_test
