// The door leaf and its volumes: who opens a leaf, that a second entry does
// not replay the opening, a volume that opens whatever enters it (and only its
// set doors), the wait to close, a closing leaf turning back, the slide steps,
// and the whole leaf in the physics world opening for a soldier's body.
#include <gtest/gtest.h>

#include <memory>

#include "engine/audio/audio_source.h"
#include "engine/audio/synth.h"
#include "engine/core/transform.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/capsule_collider.h"
#include "engine/physics/physics.h"
#include "engine/physics/rigidbody.h"
#include "game/props/door.h"
#include "game/props/door_animation.h"
#include "game/props/door_manager.h"
#include "props_fixture.h"

namespace props_test {
namespace {

class DoorTest : public PropsFixture {
  protected:
    /// A leaf hinged at `at` with its clip, its sound and (as the scenes wire it)
    /// the wait to close started from the clip's end.
    Door* Leaf(const std::string& name, const Vector3& at = {0, 0, 0}) {
        GameObject* g = GameObject::Create(name);
        g->transform().SetPosition(at);
        auto* clip = g->AddComponent<DoorAnimation>();
        clip->length = 0.5f;
        clip->openAngle = 90;
        auto* door = g->AddComponent<Door>();
        auto pending = std::make_shared<engine::SequenceHandle>();
        clip->onOpened = [door, pending] {
            door->StopSequence(*pending);
            *pending = door->StartSequence(door->WaitToClose());
        };
        auto* sound = g->AddComponent<engine::AudioSource>();
        sound->playOnAwake = false;
        sound->clip = engine::Synth::Click();
        return door;
    }
    /// Something with a collider and a tag, to enter volumes with.
    engine::Collider& Body(const std::string& tag) {
        GameObject* g = GameObject::Create(tag + "Body");
        g->tag = tag;
        return *g->AddComponent<engine::BoxCollider>();
    }
};

TEST_F(DoorTest, LeafOpensForThePlayerAndSoldiersOnly) {
    struct Case {
        const char* tag;
        bool opens;
    };
    const Case cases[] = {
        {"Player", true}, {"Enemy", true}, {"Untagged", false}, {"Head", false}, {"gun", false}};
    for (const Case& c : cases) {
        Door* door = Leaf(std::string("Leaf") + c.tag);
        door->OnTriggerEnter(Body(c.tag));
        EXPECT_EQ(door->open, c.opens) << c.tag;
        EXPECT_EQ(door->anim->playing, c.opens) << c.tag;
    }
}

TEST_F(DoorTest, SecondEntryWhileOpenPlaysTheOpeningOnce) {
    Door* door = Leaf("Leaf");
    door->OnTriggerEnter(Body("Player"));
    Run(0.25f);
    const float halfway = door->anim->time;
    door->OnTriggerEnter(Body("Enemy"));
    EXPECT_FLOAT_EQ(door->anim->time, halfway);
    EXPECT_EQ(LogLinesWith("'Leaf' opens"), 1);
}

TEST_F(DoorTest, VolumeOpensWhateverEntersAndOnlyTheDoorsItHolds) {
    Door* first = Leaf("First");
    Door* second = Leaf("Second");
    auto* onlySecond = GameObject::Create("OnlySecond")->AddComponent<DoorManager>();
    onlySecond->door2 = second;
    onlySecond->OnTriggerEnter(Body("Crate"));
    EXPECT_FALSE(first->open);
    EXPECT_TRUE(second->open);
    auto* both = GameObject::Create("Both")->AddComponent<DoorManager>();
    both->door1 = first;
    both->door2 = second;
    both->OnTriggerEnter(Body("Untagged"));
    EXPECT_TRUE(first->open);
    // Nothing set: nothing to open, and nothing goes wrong.
    GameObject::Create("Empty")->AddComponent<DoorManager>()->OnTriggerEnter(Body("Player"));
}

TEST_F(DoorTest, ClosesFiveSecondsAfterStandingOpenWithItsSound) {
    Door* door = Leaf("Leaf");
    door->OpenDoor();
    EXPECT_TRUE(door->GetComponent<engine::AudioSource>()->isPlaying());
    Run(0.5f);  // the opening
    EXPECT_FALSE(door->anim->playing);
    EXPECT_FLOAT_EQ(door->anim->OpenAmount(), 1);
    Run(4.9f);
    EXPECT_TRUE(door->open);
    Run(0.2f);
    EXPECT_FALSE(door->open);
    EXPECT_TRUE(door->anim->playing);
    EXPECT_LT(door->anim->speed, 0);
    EXPECT_EQ(LogLinesWith("'Leaf' closes after standing open 5.0 s (door sound)"), 1);
    Run(0.5f);
    EXPECT_FLOAT_EQ(door->anim->OpenAmount(), 0);
    EXPECT_EQ(door->transform().localRotation(), engine::math::kIdentity);
}

TEST_F(DoorTest, EntryIntoAVolumeKeepsAnOpenDoorOpenFiveSecondsMore) {
    Door* door = Leaf("Leaf");
    auto* volume = GameObject::Create("Volume")->AddComponent<DoorManager>();
    volume->door1 = door;
    volume->OnTriggerEnter(Body("Player"));
    Run(3.5f);
    volume->OnTriggerEnter(Body("Enemy"));
    EXPECT_FLOAT_EQ(door->anim->OpenAmount(), 1);  // it stays open: no swing back to the start
    Run(4.9f);
    EXPECT_TRUE(door->open);
    Run(0.2f);
    EXPECT_FALSE(door->open);
}

TEST_F(DoorTest, SomeoneWaitingInAVolumeHasTheShutDoorOpenedAgain) {
    Door* door = Leaf("Leaf");
    auto* volume = GameObject::Create("Volume")->AddComponent<DoorManager>();
    volume->door1 = door;
    volume->OnTriggerEnter(Body("Player"));
    Run(6.5f);  // open, stood open, shut
    ASSERT_FALSE(door->open);
    ASSERT_FALSE(door->anim->playing);
    volume->OnTriggerStay(Body("Crate"));  // a crate in the volume waits for nothing
    EXPECT_FALSE(door->open);
    volume->OnTriggerStay(Body("Enemy"));
    EXPECT_TRUE(door->open);
    EXPECT_TRUE(door->anim->playing);
}

TEST_F(DoorTest, ClosingLeafTurnsBackWhereItIs) {
    Door* door = Leaf("Leaf");
    door->OpenDoor();
    Run(5.5f);
    Run(0.25f);  // half closed
    ASSERT_FALSE(door->open);
    const float where = door->anim->time;
    ASSERT_GT(where, 0.1f);
    door->OnTriggerEnter(Body("Player"));
    EXPECT_TRUE(door->open);
    EXPECT_FLOAT_EQ(door->anim->time, where);
    EXPECT_GT(door->anim->speed, 0);
}

TEST_F(DoorTest, SlideStepsMoveAlongTheLeafsOwnAxis) {
    Door* door = Leaf("Leaf", {2, 0, 3});
    door->transform().SetRotation(engine::math::Euler(0, 90, 0));  // local x points along world −Z
    door->StartlocalPos = door->transform().localPosition();
    door->UpdateOpenDoor(0.5f);
    const Vector3 open = door->transform().localPosition();
    EXPECT_NEAR(open.x, 2, 1e-4f);
    EXPECT_NEAR(open.z, 2.5f, 1e-4f);
    door->EndOpen();
    EXPECT_EQ(door->endlocalPos, open);
    door->UpdateCloseDoor(0.5f);
    EXPECT_NEAR(door->transform().localPosition().z, 2.0f, 1e-4f);
}

TEST_F(DoorTest, SoldiersBodyOpensTheLeafThroughThePhysicsWorld) {
    // The leaf as the level hangs it: a kinematic body with its reach as a trigger.
    Door* door = Leaf("Leaf");
    auto* body = door->gameObject().AddComponent<engine::Rigidbody>();
    body->SetIsKinematic(true);
    body->SetUseGravity(false);
    auto* reach = door->gameObject().AddComponent<engine::BoxCollider>();
    reach->SetIsTrigger(true);
    reach->SetSize({1, 2, 1.4f});
    // A soldier is a body-less capsule, tagged Enemy, walking in from afar.
    GameObject* soldier = GameObject::Create("Rifleman");
    soldier->tag = "Enemy";
    soldier->transform().SetPosition({0, 1, 6});
    soldier->AddComponent<engine::CapsuleCollider>();
    Run(0.2f);
    EXPECT_FALSE(door->open);
    soldier->transform().SetPosition({0, 1, 0.3f});
    Run(0.1f);
    EXPECT_TRUE(door->open);
}

}  // namespace
}  // namespace props_test
