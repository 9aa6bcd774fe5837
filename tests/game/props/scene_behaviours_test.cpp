// The small scene behaviours: the lamp's curve and its cycles, the typed
// objective line (its table, its letters, its pace, a pause), the frame-rate
// read-out and its key, the water's drift, the two rotors, the billboard, the
// ledge trigger and the quit handler.
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/transform.h"
#include "engine/input/input_queue.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/prefs/settings.h"
#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "engine/services/application.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "fps/input_control.h"
#include "game/props/application_manager.h"
#include "game/props/auto_text.h"
#include "game/props/billboard_laub.h"
#include "game/props/circle_rotation.h"
#include "game/props/edge_climb_trigger_activate.h"
#include "game/props/fps_display.h"
#include "game/props/ledge_climb.h"
#include "game/props/light_behavior_auto.h"
#include "game/props/water_anim.h"
#include "game/props/worldmap.h"
#include "game/state/pref_keys.h"
#include "props_fixture.h"

namespace props_test {
namespace {

using SceneBehaviours = PropsFixture;

// ---- the lamp ----------------------------------------------------------------------------

TEST_F(SceneBehaviours, LampReadsItsCurveAcrossTheCycleAndStartsAgain) {
    GameObject* g = GameObject::Create("Lamp");
    auto* light = g->AddComponent<engine::Light>();
    light->type = engine::LightType::Point;
    auto* lamp = g->AddComponent<LightBehaviorAuto>();
    lamp->LightCurve = IntensityCurve({{0, 0}, {2, 2}});  // reads back the cycle position it is given
    lamp->GraphScaleX = 2;
    lamp->GraphScaleY = 1;
    const double start = lamp->startTime;
    std::vector<std::pair<double, float>> seen;  // (t into the cycle, intensity)
    for (int i = 0; i < 200; ++i) {
        Frames(1);
        seen.push_back({engine::Time::time - start, light->intensity});
    }
    // At t = 1 the curve is read at 0.5.
    bool sawOne = false;
    for (const auto& [t, value] : seen)
        if (std::fabs(t - 1.0) < 1e-6) {
            EXPECT_NEAR(value, 0.5f, 1e-4f);
            sawOne = true;
        }
    EXPECT_TRUE(sawOne);
    // The first frame past t = 2 reads just above 1; the next starts near 0.
    size_t past = 0;
    while (past < seen.size() && seen[past].first <= 2.0) ++past;
    ASSERT_LT(past + 1, seen.size());
    EXPECT_GT(seen[past].second, 1.0f);
    EXPECT_LT(seen[past].second, 1.0f + 2 * kFrame);
    EXPECT_LT(seen[past + 1].second, 2 * kFrame / 2 + 1e-4f);
}

TEST_F(SceneBehaviours, LampDividesByItsScaleAndLeavesAMissingLightAlone) {
    GameObject* g = GameObject::Create("Lamp");
    auto* light = g->AddComponent<engine::Light>();
    auto* lamp = g->AddComponent<LightBehaviorAuto>();
    lamp->LightCurve = IntensityCurve({{0, 3}, {1, 3}});
    lamp->GraphScaleX = 1;
    lamp->GraphScaleY = 2;
    Frames(2);
    EXPECT_FLOAT_EQ(light->intensity, 1.5f);
    // A lamp without its light does nothing (and breaks nothing).
    GameObject::Create("Bare")->AddComponent<LightBehaviorAuto>()->GraphScaleX = 1;
    Frames(2);
}

// ---- the objective line ----------------------------------------------------------------

class TypedLine : public PropsFixture {
  protected:
    /// The line on a text widget, with every state it shows recorded each frame.
    AutoText* Line(const std::string& objective, bool missionTable = true) {
        GameObject* g = GameObject::CreateWith<engine::RectTransform>("ObjectiveLine");
        text = g->AddComponent<engine::Text>();
        auto* typer = g->AddComponent<AutoText>();
        typer->objectiveText = objective;
        typer->readsMissionLevel = missionTable;
        return typer;
    }
    void Watch(int frames) {
        for (int i = 0; i < frames; ++i) {
            Frames(1);
            if (states.empty() || states.back() != text->text) states.push_back(text->text);
        }
    }
    engine::Text* text = nullptr;
    std::vector<std::string> states;
};

TEST_F(TypedLine, EmptyLineShowsOnceAndEndsAfterATenth) {
    AutoText* typer = Line("");
    text->text = "left over";
    Frames(1);
    EXPECT_EQ(text->text, "");
    EXPECT_EQ(typer->currentTxt, "");
    Run(0.08f);
    EXPECT_TRUE(typer->typing);
    Run(0.05f);
    EXPECT_FALSE(typer->typing);
    EXPECT_EQ(text->text, "");
}

TEST_F(TypedLine, TenLettersShowElevenStatesOverOnePointOneSeconds) {
    AutoText* typer = Line("Clear them");
    Watch(static_cast<int>(std::lround(0.95 / kFrame)));
    EXPECT_LT(states.size(), 11u);  // a letter a tenth: not all out yet
    Watch(static_cast<int>(std::lround(0.15 / kFrame)));
    ASSERT_EQ(states.size(), 11u);
    for (size_t i = 0; i < states.size(); ++i) EXPECT_EQ(states[i], std::string("Clear them").substr(0, i));
    EXPECT_TRUE(typer->typing);  // the full line is still waited on
    Run(0.12f);
    EXPECT_FALSE(typer->typing);
}

TEST_F(TypedLine, PausedLevelStopsTheTyping) {
    Line("Hold the ridge");
    Run(0.35f);
    const std::string shown = text->text;
    engine::Time::timeScale = 0;
    Run(2);
    EXPECT_EQ(text->text, shown);
    engine::Time::timeScale = 1;
    Run(0.11f);
    EXPECT_EQ(text->text.size(), shown.size() + 1);
}

// A mission's dialog hides the HUD, the line's object with it: shown again, the line
// goes on from the letter it had reached, and ends once; turning the typer itself off
// and on again does not type twice as fast.
TEST_F(TypedLine, HiddenWhileTypingItGoesOnFromWhereItStopped) {
    AutoText* typer = Line("Hold the ridge");
    Run(0.35f);
    const std::string shown = text->text;
    ASSERT_FALSE(shown.empty());
    typer->gameObject().SetActive(false);
    Run(2);
    typer->gameObject().SetActive(true);
    Frames(1);
    EXPECT_EQ(text->text, shown);
    typer->SetEnabled(false);
    typer->SetEnabled(true);
    Run(0.25f);
    EXPECT_EQ(text->text.size(), shown.size() + 2) << "one letter a tenth, from where it was";
    Run(2);
    EXPECT_EQ(text->text, "Hold the ridge");
    EXPECT_FALSE(typer->typing);
}

TEST_F(TypedLine, MissionLevelPicksItsLineFromTheTable) {
    struct Case {
        int level;
        const char* line;  // null: the scene's line stays
    };
    const Case cases[] = {{1, "Pick the weapon, and Kill all 3 terrorist."},
                          {15, "There are 6 terrorist around you Go and kill them."},
                          {9, "Find the terrorists and kill them."},
                          {14, "Very dangerous and hot location save City."},
                          {0, nullptr},
                          {16, nullptr},
                          {-3, nullptr}};
    for (const Case& c : cases) {
        engine::Prefs::SetInt(pref_keys::SelectedLevel.name, c.level);
        AutoText* typer = Line("the scene's own line");
        Frames(1);
        EXPECT_EQ(typer->objectiveText, c.line ? c.line : "the scene's own line") << c.level;
    }
    // A level of the first front end keeps its own line whatever mission was played.
    engine::Prefs::SetInt(pref_keys::SelectedLevel.name, 3);
    AutoText* own = Line("Take the compound", false);
    Frames(1);
    EXPECT_EQ(own->objectiveText, "Take the compound");
}

TEST_F(TypedLine, NeverShowsHalfALetter) {
    Line("Caf\xC3\xA9 s\xC3\xBBr");  // "Café sûr": two letters of two bytes each
    Watch(static_cast<int>(std::lround(1.2 / kFrame)));
    ASSERT_EQ(states.size(), 9u);  // eight letters and the empty start
    EXPECT_EQ(states[4], "Caf\xC3\xA9");
}

// ---- the frame-rate read-out -------------------------------------------------------------

TEST_F(SceneBehaviours, ReadOutSettlesOnTheFrameTimeAndItsKeyShowsIt) {
    GameObject* holder = GameObject::Create("FPSDisplay");
    GameObject* label = GameObject::CreateWith<engine::RectTransform>("FpsText", &holder->transform());
    auto* text = label->AddComponent<engine::Text>();
    auto* display = holder->AddComponent<FPSDisplay>();
    display->fpsText = text;
    Frames(1, 0.02f);
    EXPECT_FALSE(label->activeSelf());  // off until asked for
    engine::InputQueue::KeyDown(engine::KeyCode::F3);
    Frames(1, 0.02f);
    engine::InputQueue::KeyUp(engine::KeyCode::F3);
    Frames(200, 0.02f);
    EXPECT_TRUE(label->activeSelf());
    EXPECT_EQ(text->text, "20.0 ms (50 fps)");
    engine::InputQueue::KeyDown(engine::KeyCode::F3);
    Frames(1, 0.02f);
    engine::InputQueue::KeyUp(engine::KeyCode::F3);
    Frames(1, 0.02f);
    EXPECT_FALSE(label->activeSelf());
    EXPECT_FALSE(engine::Settings::GetBool(engine::settings::kShowFrameRate)) << "the key flips the setting";
    // The setting (the settings panel's switch) shows it at once, without the key.
    engine::Settings::Set(engine::settings::kShowFrameRate, 1);
    EXPECT_TRUE(label->activeSelf());
}

// The read-out is written into its text's own storage each frame, not as a new string a
// frame ("16.7 ms (60 fps)" is too long to sit in a short string's own room).
TEST_F(SceneBehaviours, TheShownReadOutIsWrittenInPlaceEachFrame) {
    engine::Settings::Set(engine::settings::kShowFrameRate, 1);
    GameObject* holder = GameObject::Create("FPSDisplay");
    GameObject* label = GameObject::CreateWith<engine::RectTransform>("FpsText", &holder->transform());
    auto* text = label->AddComponent<engine::Text>();
    holder->AddComponent<FPSDisplay>()->fpsText = text;
    Frames(2, 1.0f / 60);
    ASSERT_TRUE(label->activeSelf());
    const std::string first = text->text;
    // Room of a size no read-out string gets, so a new one is told apart even where the
    // allocator hands the same few blocks round.
    text->text.reserve(256);
    const char* storage = text->text.data();
    Frames(1, 1.0f / 30);
    EXPECT_NE(text->text, first) << "the frame time changed";
    EXPECT_EQ(text->text.data(), storage) << "a new string was made for the frame";
    engine::Settings::Reset(engine::settings::kShowFrameRate);
}

TEST(FPSDisplayFormat, RoundsLikeTheReadOut) {
    EXPECT_EQ(FPSDisplay::Format(16.66f, 60.02f), "16.7 ms (60 fps)");
    EXPECT_EQ(FPSDisplay::Format(0, 0), "0.0 ms (0 fps)");
}

// ---- water, rotors, billboard ------------------------------------------------------------

TEST_F(SceneBehaviours, WaterDriftsAThirdOfItsTexturePerSecond) {
    GameObject* g = GameObject::Create("Water");
    auto* surface = g->AddComponent<engine::MeshRenderer>();
    auto* water = g->AddComponent<WaterAnim>();
    water->thisRenderer = surface;
    water->increment.y = 0.25f;
    Run(0.75f);
    EXPECT_NEAR(surface->MaterialInstance().uvOffset.x, 0.25f, 1e-4f);
    EXPECT_FLOAT_EQ(surface->MaterialInstance().uvOffset.y, 0.25f);
    water->speed = 3;
    Run(0.5f);
    EXPECT_NEAR(surface->MaterialInstance().uvOffset.x, 0.75f, 1e-4f);
}

TEST_F(SceneBehaviours, RotorTurnsNinetyDegreesInSixtyFramesAtAnyRate) {
    for (float dt : {1.0f / 30, 1.0f / 60, 1.0f / 144}) {
        for (bool left : {true, false}) {
            GameObject* g = GameObject::Create("Fan");
            g->AddComponent<CircleRotation>()->leftRotate = left;
            Frames(60, dt);
            const engine::Quaternion want = engine::math::Euler(0, 0, left ? 90.0f : -90.0f);
            EXPECT_LT(engine::math::Angle(g->transform().localRotation(), want), 0.01f) << dt << " " << left;
            engine::Destroy(g);
            Frames(1, dt);
        }
    }
}

TEST_F(SceneBehaviours, GlobeTurnsThreeDegreesASecondOfGameTime) {
    GameObject* g = GameObject::Create("Globe");
    g->AddComponent<Worldmap>();
    Run(10);
    EXPECT_LT(engine::math::Angle(g->transform().localRotation(), engine::math::Euler(0, 30, 0)), 0.05f);
}

TEST_F(SceneBehaviours, BillboardFacesTheCameraStandingUpright) {
    GameObject* cam = GameObject::Create("Main Camera");
    cam->tag = "MainCamera";
    cam->AddComponent<engine::Camera>();
    cam->transform().SetPosition({10, 30, 0});
    GameObject* sign = GameObject::Create("Sign");
    sign->AddComponent<BillboardLaub>();
    Frames(2);
    const Vector3 forward = sign->transform().forward();
    EXPECT_NEAR(forward.x, 1, 1e-4f);
    EXPECT_NEAR(forward.y, 0, 1e-4f);  // upright, though the camera is high above
    EXPECT_NEAR(sign->transform().up().y, 1, 1e-4f);
}

// ---- the ledge and the quit ------------------------------------------------------------

TEST_F(SceneBehaviours, LedgeTriggerArmsItsVolumeForGood) {
    auto* climb = GameObject::Create("Climb")->AddComponent<engine::BoxCollider>();
    climb->SetIsTrigger(true);
    climb->SetEnabled(false);
    auto* foot = GameObject::Create("Foot")->AddComponent<EdgeClimbTriggerActivate>();
    foot->triggerToActivate = climb;
    engine::Collider& crate = *GameObject::Create("Crate")->AddComponent<engine::BoxCollider>();
    foot->OnTriggerEnter(crate);  // whatever enters: no tag test
    EXPECT_TRUE(climb->enabled());
    foot->OnTriggerExit(crate);
    EXPECT_TRUE(climb->enabled());
}

TEST_F(SceneBehaviours, QuitHandlerAsksTheApplicationToQuit) {
    engine::Application::ClearQuit();
    GameObject::Create("ApplicationManager")->AddComponent<ApplicationManager>()->Quit();
    EXPECT_TRUE(engine::Application::IsQuitRequested());
    engine::Application::ClearQuit();
}

}  // namespace
}  // namespace props_test

namespace props_test {
namespace {

// The ledge as the ridge has it: the foot's trigger arms the climb volume at the
// face; in it, a jump pulls the player up onto the top.
TEST_F(SceneBehaviours, JumpInTheArmedClimbVolumePullsThePlayerUpTheLedge) {
    GameObject* ground = GameObject::Create("Ground");
    ground->transform().SetPosition({0, -0.5f, 0});
    ground->AddComponent<engine::BoxCollider>()->SetSize({100, 1, 100});
    GameObject* ledge = GameObject::Create("Ledge");
    ledge->transform().SetPosition({0, 1, 0});
    auto* body = ledge->AddComponent<engine::Rigidbody>();
    body->SetIsKinematic(true);
    body->SetUseGravity(false);
    auto* climb = ledge->AddComponent<engine::BoxCollider>();
    climb->SetIsTrigger(true);
    climb->SetSize({6, 2, 1.2f});
    climb->SetEnabled(false);
    auto* pull = ledge->AddComponent<LedgeClimb>();
    pull->topHeight = 5;
    pull->inward = {0, 0, 1};
    pull->stepIn = 1.6f;

    fps::PlayerRig rig = SpawnPlayer({0, 0, 0});
    Run(0.5f);
    rig.input->jumpPress = true;  // not armed yet: an ordinary jump
    Frames(2);
    rig.input->jumpPress = false;
    Run(1);
    EXPECT_LT(rig.body->transform().position().y, 1.5f);

    GameObject::Create("Foot")->AddComponent<EdgeClimbTriggerActivate>()->triggerToActivate = climb;
    GameObject::Find("Foot")->GetComponent<EdgeClimbTriggerActivate>()->OnTriggerEnter(*climb);
    ASSERT_TRUE(climb->enabled());
    Run(0.2f);
    rig.input->jumpPress = true;
    Frames(3);
    EXPECT_NEAR(rig.body->transform().position().y, 5, 0.3f);
    EXPECT_NEAR(rig.body->transform().position().z, 1.6f, 0.3f);
    EXPECT_TRUE(log.Contains("climbed up 'Ledge'"));
}

}  // namespace
}  // namespace props_test
