// What a camera draws: the visible set honours activity, enabling, layers, the
// view volume and missing meshes; lines and particles land in their own lists;
// materials are shared until a renderer takes its own copy; the scene look
// resets when a scene unloads.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/scene_registry.h"
#include "engine/core/screen.h"
#include "engine/render/camera.h"
#include "engine/render/line_renderer.h"
#include "engine/render/mesh_builder.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/particle_system.h"
#include "engine/render/render_settings.h"
#include "engine/render/render_world.h"

using namespace engine;

namespace {

// A camera at the origin looking along +Z, with helpers to place props and read back what it sees.
// The engine is declared first, so it exists before the objects SetUp creates.
class Visible : public ::testing::Test {
  protected:
    Engine engine;
    Camera* cam = nullptr;
    MeshHandle cube = ShareMesh(MeshBuilder::Box());

    void SetUp() override {
        // The screen's 16:9 shape decides how wide the view is, so it is fixed here for the cases
        // near the edge.
        Screen::width = 1920;
        Screen::height = 1080;
        GameObject* g = GameObject::Create("Main Camera");
        g->tag = "MainCamera";
        cam = g->AddComponent<Camera>();
    }

    // The props share one cube mesh. Without withMesh the object has a renderer but no MeshFilter
    // at all, which differs from a filter whose mesh was emptied.
    MeshRenderer* Prop(const std::string& name, const Vector3& at, bool withMesh = true) {
        GameObject* g = GameObject::Create(name);
        g->transform().SetPosition(at);
        if (withMesh) g->AddComponent<MeshFilter>()->mesh = cube;
        return g->AddComponent<MeshRenderer>();
    }

    std::vector<std::string> Names() {
        VisibleSet set;
        RenderWorld::CollectVisible(*cam, set);
        std::vector<std::string> out;
        for (auto* r : set.meshes) out.push_back(r->name());
        // Sorted so that the tests do not depend on the order of collection. Duplicates are kept,
        // so a renderer collected twice makes the comparison fail.
        std::sort(out.begin(), out.end());
        return out;
    }
};

TEST_F(Visible, OnlyLiveRenderersInTheMaskAndTheViewAreCollected) {
    // Apart from the placement rows, each prop stands ahead of the camera, so the state set by
    // `change` is the one reason for it to be missing. An empty `change` leaves the prop as it was
    // made.
    struct Case {
        const char* name;
        Vector3 at;
        std::function<void(MeshRenderer&)> change;
        bool seen;
    };
    // The last row's cube is one unit wide and spans x from 10 to 11 at a depth of 10: its inner
    // side reaches into the view while the cube crosses the edge. Testing centres instead of boxes
    // could lose it.
    const Case cases[] = {
        {"ahead", {0, 0, 10}, nullptr, true},
        {"behind", {0, 0, -10}, nullptr, false},
        {"beside", {50, 0, 10}, nullptr, false},
        {"beyond far", {0, 0, 2000}, nullptr, false},
        {"disabled", {0, 0, 12}, [](MeshRenderer& r) { r.SetEnabled(false); }, false},
        {"inactive", {0, 0, 14}, [](MeshRenderer& r) { r.gameObject().SetActive(false); }, false},
        {"under an inactive parent",
         {0, 0, 16},
         [](MeshRenderer& r) {
             // The prop itself stays active. What hides it is the parent's state, so the test
             // covers activity through the hierarchy.
             GameObject* parent = GameObject::Create("closed crate");
             r.transform().SetParent(&parent->transform());
             parent->SetActive(false);
         },
         false},
        {"layer 14, masked out", {0, 0, 18}, [](MeshRenderer& r) { r.gameObject().SetLayer(14); }, false},
        {"layer 3, in the mask", {0, 0, 20}, [](MeshRenderer& r) { r.gameObject().SetLayer(3); }, true},
        {"mesh filter emptied",
         {0, 0, 22},
         [](MeshRenderer& r) { r.GetComponent<MeshFilter>()->mesh = nullptr; },
         false},
        {"partly in view at the edge", {10.5f, 0, 10}, nullptr, true},
    };
    // Clears bit 14 and leaves the other 31 set, so layer 14 is skipped while layer 3 and the
    // default layer are drawn.
    cam->cullingMask = ~(1u << 14);
    std::vector<std::string> expected;
    for (const Case& c : cases) {
        MeshRenderer* r = Prop(c.name, c.at);
        if (c.change) c.change(*r);
        if (c.seen) expected.push_back(c.name);
    }
    Prop("no mesh filter", {0, 0, 8}, false);
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(Names(), expected);
}

TEST_F(Visible, FollowsTheCameraAndChangesOfState) {
    MeshRenderer* ahead = Prop("ahead", {0, 0, 10});
    MeshRenderer* behind = Prop("behind", {0, 0, -10});
    EXPECT_EQ(Names(), std::vector<std::string>{"ahead"});
    // Half a turn about Y points the camera along -Z, which swaps the two props. It keeps facing
    // that way for the rest of the test.
    cam->transform().SetRotation(math::Euler(0, 180, 0));
    EXPECT_EQ(Names(), std::vector<std::string>{"behind"});
    behind->SetEnabled(false);
    EXPECT_TRUE(Names().empty());
    // Enabled again before it is destroyed, so the empty result below comes from the destruction
    // and not from the disabled state.
    behind->SetEnabled(true);
    Destroy(&behind->gameObject());
    // Destruction is checked after a frame has run, not straight after the call.
    engine.Frame(1 / 60.f);
    EXPECT_TRUE(Names().empty()) << "a destroyed renderer is gone from the set";
    // A renderer moved into view is seen: bounds follow the transform.
    ahead->transform().SetPosition({0, 0, -30});
    EXPECT_EQ(Names(), std::vector<std::string>{"ahead"});
    // So does a scaled-up one whose centre is out of view but whose box reaches in.
    ahead->transform().SetPosition({25, 0, -20});
    EXPECT_TRUE(Names().empty()) << "off to the side";
    // The unit cube now spans x from 10 to 40 around its centre at 25, so its near end reaches
    // into the view although the centre has not moved.
    ahead->transform().SetLocalScale({30, 1, 1});
    EXPECT_EQ(Names(), std::vector<std::string>{"ahead"});
}

TEST_F(Visible, LinesAndParticlesGoToTheirOwnLists) {
    auto* tracer = GameObject::Create("tracer")->AddComponent<LineRenderer>();
    tracer->SetPositions({{0, 0, 5}, {0, 0, 50}});
    auto* offscreen = GameObject::Create("tracer behind")->AddComponent<LineRenderer>();
    offscreen->SetPositions({{0, 0, -5}, {0, 0, -50}});
    GameObject* fx = GameObject::Create("sparks");
    fx->transform().SetPosition({0, 0, 10});
    auto* sparks = fx->AddComponent<ParticleSystem>();
    // Both effects start silent, so the first collection finds two particle systems without a
    // living particle.
    sparks->playOnAwake = false;
    auto* idle = GameObject::Create("idle smoke")->AddComponent<ParticleSystem>();
    idle->playOnAwake = false;
    Prop("crate", {0, 0, 10});

    VisibleSet set;
    RenderWorld::CollectVisible(*cam, set);
    EXPECT_EQ(set.lines, std::vector<LineRenderer*>{tracer});
    EXPECT_TRUE(set.particles.empty()) << "no live particles, nothing to draw";
    EXPECT_EQ(set.meshes.size(), 1u);
    sparks->Emit(5);
    // The same set is filled a second time. The total of 3 below (crate, tracer, sparks) shows
    // that a collection replaces the old contents and does not add to them.
    RenderWorld::CollectVisible(*cam, set);
    EXPECT_EQ(set.particles, std::vector<ParticleSystem*>{sparks});
    EXPECT_EQ(set.size(), 3u);
    // IsVisible must agree with the lists: the tracer was collected, the one behind the camera was
    // not.
    EXPECT_TRUE(RenderWorld::IsVisible(*cam, *tracer));
    EXPECT_FALSE(RenderWorld::IsVisible(*cam, *offscreen));
}

TEST_F(Visible, MaterialsAreSharedUntilARendererTakesItsOwn) {
    MaterialHandle water = MakeMaterial("Water", Color::Blue());
    MeshRenderer* a = Prop("pool a", {0, 0, 5});
    MeshRenderer* b = Prop("pool b", {0, 0, 6});
    a->SetSharedMaterial(water);
    b->SetSharedMaterial(water);
    // Changed through the handle after both renderers took it, so the new tiling must show through
    // either of them.
    water->uvTiling = {4, 4};
    EXPECT_EQ(b->sharedMaterial()->uvTiling, Vector2(4, 4)) << "one shared material";

    // The first call makes this renderer's own copy. Changes to it must leave `water` and pool b
    // alone, which the offsets below confirm.
    Material& own = a->MaterialInstance();
    own.uvOffset = {0.5f, 0};
    // Compares addresses: a second call has to return the same object, or settings made through
    // `own` would be lost.
    EXPECT_EQ(&a->MaterialInstance(), &own) << "the copy is made once";
    EXPECT_EQ(water->uvOffset, Vector2(0, 0));
    EXPECT_EQ(b->sharedMaterial()->uvOffset, Vector2(0, 0));
    EXPECT_EQ(own.uvTiling, Vector2(4, 4)) << "the copy starts from the shared values";
    EXPECT_EQ(own.color, Color::Blue());

    // Setting the shared material drops the copy even when it is the same material as before.
    // `own` refers to that dropped copy and must not be used from here on.
    a->SetSharedMaterial(water);
    EXPECT_EQ(a->MaterialInstance().uvOffset, Vector2(0, 0)) << "a new shared material drops the old copy";
}

TEST(RenderSettingsLifetime, ResetWhenTheSceneUnloads) {
    Engine engine;
    engine.AddSystem(std::make_unique<RenderWorld>());
    // A list name of its own keeps these scenes apart from those of other tests; the list is
    // removed again at the end.
    const std::string list = "render-settings-test";
    SceneRegistry::Register(list, "Snow", {nullptr, [](const std::shared_ptr<void>&) {
                                               RenderSettings::fog = true;
                                               RenderSettings::fogColor = Color::White();
                                               RenderSettings::skybox = MakeMaterial("SnowSky");
                                           }});
    // Menu sets nothing, so whatever is read after it loads comes from the reset and not from the
    // scene.
    SceneRegistry::Register(list, "Menu", {nullptr, [](const std::shared_ptr<void>&) {}});
    ASSERT_TRUE(SceneRegistry::SetActiveList(list));
    ASSERT_TRUE(engine.LoadSceneNow("Snow"));
    EXPECT_TRUE(RenderSettings::fog);
    engine.RunFrames(3);
    EXPECT_TRUE(RenderSettings::fog) << "frames keep the look";
    ASSERT_TRUE(engine.LoadSceneNow("Menu"));
    EXPECT_FALSE(RenderSettings::fog);
    EXPECT_EQ(RenderSettings::skybox, nullptr);
    // Compared with the value Snow set, so the test does not depend on what the default colour is.
    EXPECT_NE(RenderSettings::fogColor, Color::White());
    SceneRegistry::RemoveList(list);
}

TEST(RenderSettingsLifetime, FogCurves) {
    // The settings are static and outlive a test, so they are reset both before and after.
    RenderSettings::Reset();
    EXPECT_EQ(RenderSettings::FogFactor(500), 0.0f) << "fog off";
    RenderSettings::fog = true;
    RenderSettings::fogStartDistance = 10;
    RenderSettings::fogEndDistance = 110;
    struct Case {
        FogMode mode;
        float distance, factor;
    };
    // Used by the two exponential modes; the linear rows depend on the start and end distances.
    RenderSettings::fogDensity = 0.02f;
    // Linear runs from 10 to 110, so 60 gives 50 / 100 = 0.5, while 5 and 200 are clamped to 0 and
    // 1. Exponential uses density times distance, 0.02 * 50 = 1. The squared mode squares that
    // product, which changes nothing at 1, so the row at 25 tells the two apart: 0.5 squared is
    // 0.25.
    const Case cases[] = {
        {FogMode::Linear, 5, 0},
        {FogMode::Linear, 60, 0.5f},
        {FogMode::Linear, 200, 1},
        {FogMode::Exponential, 50, 1 - std::exp(-1.0f)},
        {FogMode::ExponentialSquared, 50, 1 - std::exp(-1.0f)},
        {FogMode::ExponentialSquared, 25, 1 - std::exp(-0.25f)},
    };
    for (const Case& c : cases) {
        RenderSettings::fogMode = c.mode;
        EXPECT_NEAR(RenderSettings::FogFactor(c.distance), c.factor, 1e-5f) << c.distance;
    }
    RenderSettings::Reset();
}

}  // namespace
