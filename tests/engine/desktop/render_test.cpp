// The desktop renderer on a virtual display: a small scene of boxes, a lit
// sphere, a panel and a label is drawn, read back and checked where each
// thing should be; then the passes one at a time (blending, cameras, culling,
// uploads) and the OpenGL ES build of the shaders.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <stb/stb_image.h>

#include <filesystem>

#include <unistd.h>

#include "engine/desktop/desktop_runtime.h"
#include "engine/render/line_renderer.h"
#include "engine/render/particle_system.h"
#include "engine/render/render_world.h"
#include "engine/ui/gui.h"
#include "engine/ui/gui_utility.h"
#include "tests/engine/desktop/desktop_fixture.h"

using namespace engine;
using namespace engine::testing;

namespace {

class RenderTest : public DesktopFixture {};

int CountWhere(const Frame& f, int x0, int y0, int x1, int y1,
               const std::function<bool(const Color&)>& pick) {
    int n = 0;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) n += pick(f.At(x, y)) ? 1 : 0;
    return n;
}

TEST_F(RenderTest, SceneTextAndWidgetsShowWhereTheyBelong) {
    Open();
    Camera* camera = MakeCamera({0, 1, -6}, {0, 0, 0});
    MakeFlatBox("RedBox", {0, 0, 0}, {1.5f, 1.5f, 1.5f}, Color::Red());
    auto lit = MakeMaterial("Lit", Color::White());
    MakeMesh("Ball", ShareMesh(MeshBuilder::Sphere(0.8f, 16, 12)), {-2.6f, 0, 0}, lit);
    MakeSun({1, 0, 0}, 1.0f);  // shines towards +X: the ball's left side is lit, its right side is not
    RenderSettings::ambientLight = {0.1f, 0.1f, 0.1f, 1};

    RectTransform* canvas = MakeCanvas();
    MakeWidget("Panel", canvas, {20, 20, 260, 80})->gameObject().AddComponent<Image>()->color =
        Color::White();
    auto* label = MakeWidget("Label", canvas, {30, 30, 240, 60})->gameObject().AddComponent<Text>();
    label->text = "RIDGEFIRE";
    label->fontSize = 40;
    label->color = Color::Black();
    label->alignment = TextAnchor::MiddleCenter;

    Frame f = Draw();
    ASSERT_EQ(f.width, 640);
    ASSERT_EQ(f.height, 360);

    // The box's centre is pure red: an unlit material shows its colour as it is.
    EXPECT_TRUE(Near(f.AtScreen(Vector2(camera->WorldToScreenPoint({0, 0, 0}))), Color::Red()))
        << f.AtScreen(Vector2(camera->WorldToScreenPoint({0, 0, 0})));
    // The camera's background where nothing is drawn.
    EXPECT_TRUE(Near(f.At(620, 20), {0.1f, 0.1f, 0.3f, 1})) << f.At(620, 20);
    // The ball: bright where the sun falls, ambient only on the far side.
    const Color litSide = f.AtScreen(Vector2(camera->WorldToScreenPoint({-3.2f, 0, -0.3f})));
    const Color darkSide = f.AtScreen(Vector2(camera->WorldToScreenPoint({-2.0f, 0, -0.3f})));
    EXPECT_GT(litSide.r, 0.5f) << litSide;
    EXPECT_LT(darkSide.r, 0.2f) << darkSide;
    // The panel is white around the label, and the label's glyphs are dark on it.
    EXPECT_TRUE(Near(f.AtScreen({24, 24}), Color::White())) << f.AtScreen({24, 24});
    const int top = f.height - 90, bottom = f.height - 30;
    const int dark = CountWhere(f, 30, top, 270, bottom, [](const Color& c) { return c.r < 0.3f; });
    const int light = CountWhere(f, 30, top, 270, bottom, [](const Color& c) { return c.r > 0.9f; });
    EXPECT_GT(dark, 400) << "no text drawn on the panel";
    EXPECT_GT(light, dark) << "the label should be thin glyphs on a white panel, not a block";
    // Centred: about as much ink in the left half of the label as in the right half.
    const int left = CountWhere(f, 30, top, 150, bottom, [](const Color& c) { return c.r < 0.3f; });
    EXPECT_NEAR(static_cast<double>(left) / dark, 0.5, 0.12);
}

TEST_F(RenderTest, ScreenshotIsThePngOfTheLastFrame) {
    DesktopOptions o = TestOptions();
    o.keepLastFrame = true;
    Open(o);
    const std::string path = ::testing::TempDir() + "/ridgefire-render-" + std::to_string(getpid()) + ".png";
    std::filesystem::remove(path);
    EXPECT_FALSE(platform.SaveScreenshot(path)) << "no frame drawn yet";
    MakeCamera({0, 0, -5}, {0, 0, 0});
    MakeFlatBox("GreenBox", {0, 0, 0}, {2, 2, 2}, Color::Green());
    engine.Frame(1.0f / 60.0f);
    platform.Present();
    ASSERT_TRUE(platform.SaveScreenshot(path)) << "the presented frame is kept when asked to";

    int w = 0, h = 0, channels = 0;
    unsigned char* pixels = stbi_load(path.c_str(), &w, &h, &channels, 3);
    ASSERT_NE(pixels, nullptr);
    EXPECT_EQ(w, 640);
    EXPECT_EQ(h, 360);
    const unsigned char* centre = pixels + (static_cast<size_t>(h / 2) * w + w / 2) * 3;
    EXPECT_LE(centre[0], 5);
    EXPECT_GE(centre[1], 250);
    const unsigned char* corner = pixels;  // top-left: the background, so the rows are upright
    EXPECT_NEAR(corner[2], 0.3 * 255, 3);
    stbi_image_free(pixels);
    std::filesystem::remove(path);
}

TEST_F(RenderTest, TransparentSurfacesBlendOverWhatIsBehindThem) {
    Open();
    Camera* camera = MakeCamera({0, 0, -6}, {0, 0, 0});
    MakeFlatBox("Red", {0, 0, 0}, {2, 2, 2}, Color::Red());
    auto glass = MakeMaterial("Glass", {0, 0, 1, 0.5f});
    glass->unlit = true;
    glass->blendMode = BlendMode::Transparent;
    auto tint = MakeMaterial("Tint", {0, 1, 0, 0.5f});
    tint->unlit = true;
    tint->blendMode = BlendMode::Transparent;
    // Made nearest first: the transparent pass must sort them far to near itself.
    MakeMesh("GlassInFront", ShareMesh(MeshBuilder::Box({1, 1, 0.1f})), {-0.4f, 0, -2}, glass);
    MakeMesh("TintBehindIt", ShareMesh(MeshBuilder::Box({1, 1, 0.1f})), {0, 0, -1.2f}, tint);
    MakeMesh("GlassBehind", ShareMesh(MeshBuilder::Box({1, 1, 0.1f})), {0.6f, 0, 2}, glass);

    Frame f = Draw();
    const Color front = f.AtScreen(Vector2(camera->WorldToScreenPoint({-0.75f, 0, -2})));
    EXPECT_TRUE(Near(front, {0.5f, 0, 0.5f}, 0.05f)) << "half blue over red: " << front;
    const Color both = f.AtScreen(Vector2(camera->WorldToScreenPoint({-0.2f, 0, -2})));
    EXPECT_TRUE(Near(both, {0.25f, 0.25f, 0.5f}, 0.05f))
        << "blue over green over red, in that order: " << both;
    // Hidden behind the opaque box: the depth test keeps it out.
    const Color behind = f.AtScreen(Vector2(camera->WorldToScreenPoint({0.8f, 0, -1})));
    EXPECT_TRUE(Near(behind, Color::Red())) << behind;
}

TEST_F(RenderTest, MirroredMeshesStillShowTheirOutside) {
    Open();
    Camera* camera = MakeCamera({0, 0, -6}, {0, 0, 0});
    // Small props are merged on the CPU, large meshes instanced: both must turn mirrored faces round.
    struct Case {
        const char* name;
        Mesh mesh;
        float x;
    };
    Case cases[] = {{"merged prop", MeshBuilder::Box({2, 2, 2}), -1.6f},
                    {"instanced mesh", MeshBuilder::Sphere(1.0f, 40, 30), 1.6f}};
    auto red = MakeMaterial("Red", Color::Red());
    red->unlit = true;
    for (Case& c : cases) {
        // Turned inside out it would show its far side, and the green block hidden inside it.
        MakeMesh(c.name, ShareMesh(std::move(c.mesh)), {c.x, 0, 0}, red)
            ->transform()
            .SetLocalScale({-1, 1, 1});
        MakeFlatBox("Inside", {c.x, 0, 0}, {0.4f, 0.4f, 0.4f}, Color::Green());
    }
    Frame f = Draw();
    for (const Case& c : cases)
        EXPECT_TRUE(Near(f.AtScreen(Vector2(camera->WorldToScreenPoint({c.x, 0, 0}))), Color::Red()))
            << c.name;
}

TEST_F(RenderTest, CamerasDrawInDepthOrderWithTheirViewportsAndLayers) {
    Open();
    Camera* main = MakeCamera({0, 0, -6}, {0, 0, 0});
    main->cullingMask = ~(1u << 8);
    MakeFlatBox("Red", {0, 0, 0}, {2, 2, 2}, Color::Red());
    MeshRenderer* marker = MakeFlatBox("Marker", {0, 0, 0}, {1, 1, 1}, Color::Yellow());
    marker->gameObject().SetLayer(8);
    // A corner view drawn after the main one (higher depth) that sees only layer 8.
    Camera* inset = MakeCamera({0, 0, -3}, {0, 0, 0}, CameraClearFlags::SolidColor, {0, 0.5f, 0, 1});
    inset->rect = {0.75f, 0.75f, 0.25f, 0.25f};
    inset->depth = 1;
    inset->cullingMask = 1u << 8;

    Frame f = Draw();
    EXPECT_TRUE(Near(f.AtScreen({320, 180}), Color::Red())) << "layer 8 is masked out of the main view";
    EXPECT_TRUE(Near(f.AtScreen({560, 315}), Color::Yellow(), 0.05f)) << "the inset shows the marker";
    EXPECT_TRUE(Near(f.AtScreen({485, 275}), {0, 0.5f, 0, 1})) << "the inset's own background";
    EXPECT_TRUE(Near(f.AtScreen({470, 260}), {0.1f, 0.1f, 0.3f, 1})) << "just outside the inset";

    // Swapping the depths draws the main view last, over the inset.
    inset->depth = -1;
    f = Draw();
    EXPECT_TRUE(Near(f.AtScreen({560, 315}), {0.1f, 0.1f, 0.3f, 1})) << f.AtScreen({560, 315});
}

TEST_F(RenderTest, SharedMeshesUploadOnceAndOnlyWhatIsSeenIsDrawn) {
    DesktopOptions o = TestOptions();
    o.warmUpShaders = false;  // its own meshes would be uploaded before the first frame too
    Open(o);
    MakeCamera({0, 0, -10}, {0, 0, 0});
    MeshHandle crate = ShareMesh(MeshBuilder::Box({0.5f, 0.5f, 0.5f}));
    auto wood = MakeMaterial("Wood", {0.6f, 0.4f, 0.2f, 1});
    for (int i = 0; i < 40; ++i)
        MakeMesh("Crate", crate, {static_cast<float>(i % 8) - 4, static_cast<float>(i / 8) - 2, 0}, wood);
    for (int i = 0; i < 10; ++i) MakeMesh("BehindTheCamera", crate, {0, 0, -20.0f - i}, wood);

    DesktopRuntime& rt = platform.runtime();
    const uint64_t before = rt.sceneRenderer().meshes().uploads();
    for (int i = 0; i < 5; ++i) engine.Frame(1.0f / 60.0f);
    EXPECT_EQ(rt.sceneRenderer().meshes().uploads(), before + 1);
    EXPECT_EQ(rt.sceneRenderer().meshes().size(), 1u);
    RenderCounters c = rt.lastCounters();
    platform.Present();
    c = platform.lastFrameCounters();
    EXPECT_EQ(c.visibleRenderers, 40) << "the ten crates behind the camera are culled";
    // Of each crate's 12 triangles only those facing the camera are sent: its front, and a side or two.
    EXPECT_GE(c.triangles, 40 * 2);
    EXPECT_LE(c.triangles, 40 * 6);
    EXPECT_EQ(c.drawCalls, 1) << "forty crates of one mesh and material are one instanced draw";

    // Once every renderer of the mesh is gone and the handle dropped, the GPU copy is freed.
    for (MeshFilter* m : GameObject::FindObjectsOfType<MeshFilter>()) Destroy(&m->gameObject());
    crate.reset();
    engine.Frame(1.0f / 60.0f);
    engine.Frame(1.0f / 60.0f);
    EXPECT_EQ(rt.sceneRenderer().meshes().size(), 0u);
}

TEST_F(RenderTest, PicturesAreUploadedAgainOnlyWhenTheirVersionChanges) {
    Open();
    TextureHandle h = ImageStore::Solid("Test/Swatch", 8, 8, Color::Red());
    RectTransform* canvas = MakeCanvas();
    auto* image = MakeWidget("Swatch", canvas, {100, 100, 64, 64})->gameObject().AddComponent<Image>();
    image->sprite = ImageStore::WholeSprite(h);
    TextureCache& textures = platform.runtime().textures();

    Frame f = Draw();
    const uint64_t afterFirst = textures.uploads();
    EXPECT_TRUE(Near(f.AtScreen({132, 132}), Color::Red())) << f.AtScreen({132, 132});
    f = Draw();
    EXPECT_EQ(textures.uploads(), afterFirst) << "an unchanged picture is not uploaded again";

    Texture2D* t = ImageStore::GetMutable(h);
    for (size_t i = 0; i < t->pixels.size(); i += 4) {
        t->pixels[i] = 0;
        t->pixels[i + 1] = 255;
    }
    ++t->version;
    f = Draw();
    EXPECT_EQ(textures.uploads(), afterFirst + 1);
    EXPECT_TRUE(Near(f.AtScreen({132, 132}), Color::Green())) << f.AtScreen({132, 132});
}

// Draws a red bar in the immediate-mode pass, turned a quarter circle about its centre.
class TurnedBar : public Behaviour {
  public:
    TextureHandle texture;
    void OnGUI() override {
        const Matrix2D saved = GUI::matrix;
        GUIUtility::RotateAroundPivot(90, {320, 180});
        GUI::DrawTexture({220, 170, 200, 20}, texture);
        GUI::matrix = saved;
    }
};

TEST_F(RenderTest, ImmediateModePassDrawsTurnedTexturesOverTheWidgets) {
    Open();
    MakeCamera({0, 0, -5}, {0, 0, 0});
    RectTransform* canvas = MakeCanvas();
    MakeWidget("Backdrop", canvas, {0, 0, 640, 360})->gameObject().AddComponent<Image>()->color =
        Color::White();
    GameObject::Create("Bar")->AddComponent<TurnedBar>()->texture =
        ImageStore::Solid("Test/Bar", 4, 4, Color::Red());

    Frame f = Draw();
    // Turned upright: red above and below the centre, white to its sides.
    EXPECT_TRUE(Near(f.At(320, 100), Color::Red())) << f.At(320, 100);
    EXPECT_TRUE(Near(f.At(320, 260), Color::Red())) << f.At(320, 260);
    EXPECT_TRUE(Near(f.At(400, 180), Color::White())) << f.At(400, 180);
}

TEST_F(RenderTest, FogAndSkyColourWhatTheyShould) {
    Open();
    Camera* camera = MakeCamera({0, 0, -5}, {0, 0, 0}, CameraClearFlags::Skybox);
    camera->farClipPlane = 500;
    RenderSettings::skyTopColor = {0, 0, 1, 1};
    RenderSettings::skyHorizonColor = {1, 1, 0, 1};
    RenderSettings::fog = true;
    RenderSettings::fogMode = FogMode::Linear;
    RenderSettings::fogStartDistance = 10;
    RenderSettings::fogEndDistance = 60;
    RenderSettings::fogColor = {0.5f, 0.5f, 0.5f, 1};
    RenderSettings::ambientLight = Color::White();
    auto red = MakeMaterial("Red", Color::Red());
    MakeMesh("Near", ShareMesh(MeshBuilder::Box({1, 1, 1})), {-1.5f, 0, 0}, red);
    MakeMesh("Far", ShareMesh(MeshBuilder::Box({20, 20, 20})), {60, 0, 150}, red);
    MakeFlatBox("FarUnlit", {-60, 30, 150}, {20, 20, 20}, Color::Green());

    Frame f = Draw();
    EXPECT_TRUE(Near(f.AtScreen(Vector2(camera->WorldToScreenPoint({-1.5f, 0, 0}))), Color::Red()))
        << "nearer than the fog's start: clear";
    EXPECT_TRUE(
        Near(f.AtScreen(Vector2(camera->WorldToScreenPoint({60, 0, 140}))), {0.5f, 0.5f, 0.5f, 1}, 0.05f))
        << "beyond the fog's end: fog colour";
    EXPECT_TRUE(Near(f.AtScreen(Vector2(camera->WorldToScreenPoint({-60, 30, 140}))), Color::Green()))
        << "an unlit surface shows its colour as given, fog or not";
    // The sky: the horizon colour straight ahead, bluer towards the top of the view.
    const Color ahead = f.At(500, 180), above = f.At(500, 2);
    EXPECT_GT(ahead.g, 0.9f) << ahead;
    EXPECT_GT(above.b, ahead.b) << above;
}

TEST_F(RenderTest, ShadersBuildAndDrawOnOpenGlEs3) {
    DesktopOptions o = TestOptions();
    o.openGlEs = true;
    Open(o);
    EXPECT_EQ(platform.runtime().window().dialect(), GlslDialect::Es300);
    EXPECT_THAT(platform.rendererName(), ::testing::HasSubstr("OpenGL ES"));
    MakeCamera({0, 0, -5}, {0, 0, 0});
    MakeFlatBox("Red", {0, 0, 0}, {2, 2, 2}, Color::Red());
    MakeSun({0, -1, 1})->shadows = true;  // the shadowed variant too
    Frame f = Draw();
    EXPECT_TRUE(Near(f.At(320, 180), Color::Red())) << f.At(320, 180);
}

TEST_F(RenderTest, ParticlesAndRibbonsFaceTheCamera) {
    Open();
    Camera* camera = MakeCamera({0, 0, -6}, {0, 0, 0});
    GameObject* sparks = GameObject::Create("Sparks");
    sparks->transform().SetPosition({-1.5f, 0, 0});
    auto* ps = sparks->AddComponent<ParticleSystem>();
    ps->playOnAwake = false;
    ps->shape = ParticleSystem::Shape::Sphere;
    ps->shapeRadius = 0;
    ps->startSpeed = {0, 0};
    ps->startSize = {1, 1};
    ps->startColor = {1, 0.5f, 0, 1};
    auto glow = MakeMaterial("Glow");
    glow->blendMode = BlendMode::Additive;
    ps->SetSharedMaterial(glow);
    ps->Emit(1);
    auto* tracer = GameObject::Create("Tracer")->AddComponent<LineRenderer>();
    tracer->SetPositions({{0.5f, -1, 0}, {2.5f, 1, 0}});
    tracer->startWidth = tracer->endWidth = 0.3f;
    tracer->startColor = tracer->endColor = Color::Green();

    Frame f = Draw();
    const Color spark = f.AtScreen(Vector2(camera->WorldToScreenPoint({-1.5f, 0, 0})));
    EXPECT_GT(spark.r, 0.95f) << "an additive orange quad over the dark background: " << spark;
    EXPECT_NEAR(spark.g, 0.6f, 0.1f) << spark;
    const Color ribbon = f.AtScreen(Vector2(camera->WorldToScreenPoint({1.5f, 0, 0})));
    EXPECT_TRUE(Near(ribbon, Color::Green(), 0.05f)) << ribbon;
    const Color beside = f.AtScreen(Vector2(camera->WorldToScreenPoint({1.5f, 0.6f, 0})));
    EXPECT_TRUE(Near(beside, {0.1f, 0.1f, 0.3f, 1})) << "the ribbon is only as wide as asked: " << beside;
}

// A box on a white floor under a sun leaning towards +Z, seen from high above.
struct ShadowCase {
    const char* name;
    ShadowMode mode;
    bool behindIsDark;  // the ground the sun's shadow falls on, past the box
    bool besideIsDark;  // the ground right next to the box, where a blob lies
};

class ShadowTest : public DesktopFixture, public ::testing::WithParamInterface<ShadowCase> {};

TEST_P(ShadowTest, CastersDarkenTheGroundTheirWay) {
    DesktopOptions o = TestOptions();
    o.shadows = GetParam().mode;
    Open(o);
    Camera* camera = MakeCamera({0, 10, -2}, {0, 0, 0.5f});
    RenderSettings::ambientLight = {0.3f, 0.3f, 0.3f, 1};
    MakeMesh("Floor", ShareMesh(MeshBuilder::Plane(20, 20)), {0, 0, 0}, MakeMaterial("Floor"))->castShadows =
        false;
    MakeMesh("Box", ShareMesh(MeshBuilder::Box({1, 1, 1})), {0, 0.5f, 0}, MakeMaterial("Box", Color::Red()));
    MakeSun({0.0f, -1.0f, 1.0f})->shadows = true;

    Frame f = Draw();
    auto at = [&](const Vector3& p) { return f.AtScreen(Vector2(camera->WorldToScreenPoint(p))); };
    const Color open = at({3.0f, 0, 0}), behind = at({0, 0, 1.2f}), beside = at({0.65f, 0, 0});
    ASSERT_GT(open.g, 0.9f) << "the open floor is lit: " << open;
    EXPECT_EQ(behind.g < open.g - 0.2f, GetParam().behindIsDark) << behind;
    EXPECT_EQ(beside.g < open.g - 0.15f, GetParam().besideIsDark) << beside;
}

// Where blob shadows are drawn (the software rasteriser's Auto), the shadow-map
// programs are not built (each holds megabytes there); asking for shadow maps
// later builds them for the next frame, which then draws them.
TEST_F(RenderTest, ShadowMapProgramsAreBuiltOnlyOnceShadowMapsAreDrawn) {
    Open();
    SceneRenderer& scene = platform.runtime().sceneRenderer();
    if (!scene.softwareRasterizer()) GTEST_SKIP() << "a hardware driver draws shadow maps from the start";
    ASSERT_EQ(scene.activeShadowMode(), ShadowMode::Blob);
    Camera* camera = MakeCamera({0, 10, -2}, {0, 0, 0.5f});
    RenderSettings::ambientLight = {0.3f, 0.3f, 0.3f, 1};
    MakeMesh("Floor", ShareMesh(MeshBuilder::Plane(20, 20)), {0, 0, 0}, MakeMaterial("Floor"))->castShadows =
        false;
    MakeMesh("Box", ShareMesh(MeshBuilder::Box({1, 1, 1})), {0, 0.5f, 0}, MakeMaterial("Box", Color::Red()));
    MakeSun({0.0f, -1.0f, 1.0f})->shadows = true;
    Draw();
    EXPECT_FALSE(scene.shadowProgramsBuilt()) << "built for shadows nobody draws";

    scene.settings().shadows = ShadowMode::ShadowMap;
    Frame f = Draw();
    EXPECT_TRUE(scene.shadowProgramsBuilt());
    const Color open = f.AtScreen(Vector2(camera->WorldToScreenPoint({3.0f, 0, 0})));
    const Color behind = f.AtScreen(Vector2(camera->WorldToScreenPoint({0, 0, 1.2f})));
    EXPECT_LT(behind.g, open.g - 0.2f) << "no shadow map drawn: " << behind;
}

INSTANTIATE_TEST_SUITE_P(Modes, ShadowTest,
                         ::testing::Values(ShadowCase{"Off", ShadowMode::Off, false, false},
                                           ShadowCase{"Blob", ShadowMode::Blob, false, true},
                                           ShadowCase{"ShadowMap", ShadowMode::ShadowMap, true, false}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
