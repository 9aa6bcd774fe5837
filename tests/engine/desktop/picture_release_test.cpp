// Large pictures give their CPU pixels back to the store once the renderer
// has uploaded them: what is read back from the GPU copy must be exactly what
// was painted (world textures are stored flipped, widget pieces sit at an
// offset in an atlas page), the picture must go on drawing, and closing the
// window must leave every picture whole in the store.
#include <gtest/gtest.h>

#include <thread>

#include "engine/desktop/desktop_runtime.h"
#include "tests/engine/desktop/desktop_fixture.h"

namespace engine::testing {
namespace {

struct ReleaseCase {
    const char* name;
    int width, height;
    bool world;     // drawn on a box in the world, else as a widget
    bool released;  // big enough to give its pixels up
};

std::ostream& operator<<(std::ostream& os, const ReleaseCase& c) {
    return os << c.name;
}

// Every byte differs from its neighbours, alpha included, so a flipped, shifted
// or partly read picture never matches.
Texture2D Patterned(const std::string& name, int width, int height) {
    Texture2D t;
    t.name = name;
    t.width = width;
    t.height = height;
    t.pixels.resize(static_cast<size_t>(width) * static_cast<size_t>(height) * 4);
    uint32_t state = 2463534242u;
    for (uint8_t& b : t.pixels) {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        b = static_cast<uint8_t>(state);
    }
    return t;
}

class PictureReleaseTest : public DesktopFixture, public ::testing::WithParamInterface<ReleaseCase> {};

TEST_P(PictureReleaseTest, PixelsComeBackExactlyAndThePictureStaysDrawn) {
    const ReleaseCase& c = GetParam();
    Open();
    const Texture2D painted = Patterned(std::string("Test/Release/") + c.name, c.width, c.height);
    const TextureHandle h = ImageStore::Add(painted);
    // The centre of the frame shows the picture either way.
    if (c.world) {
        MakeCamera({0, 0, -5}, {0, 0, 0});
        auto material = MakeMaterial("Pictured");
        material->unlit = true;
        material->texture = h;
        MakeMesh("Board", ShareMesh(MeshBuilder::Box({6, 6, 0.1f})), {0, 0, 0}, material);
    } else {
        RectTransform* canvas = MakeCanvas();
        auto* image = MakeWidget("Picture", canvas, {0, 0, 640, 360})->gameObject().AddComponent<Image>();
        image->sprite = ImageStore::WholeSprite(h);
    }
    TextureCache& textures = platform.runtime().textures();
    const Vector2 centre{320, 180};

    const Color first = Draw().AtScreen(centre);
    const Texture2D* stored = ImageStore::Get(h);
    ASSERT_NE(stored, nullptr);
    EXPECT_EQ(stored->pixelsReleased, c.released);
    EXPECT_EQ(stored->pixels.empty(), c.released);
    EXPECT_EQ(stored->width, c.width) << "the size stays for layout while the pixels are away";
    const Color later = Draw().AtScreen(centre);
    EXPECT_TRUE(Near(first, later, 0.0f)) << first << " then " << later;

    Texture2D* back = ImageStore::GetMutable(h);
    ASSERT_NE(back, nullptr);
    EXPECT_FALSE(back->pixelsReleased);
    EXPECT_TRUE(back->pixels == painted.pixels) << "read back from the GPU copy, byte for byte";
    EXPECT_EQ(textures.readBacks(), c.released ? 1u : 0u);

    // Changed in place, the new pixels are drawn, and go to the GPU only again.
    for (size_t i = 0; i < back->pixels.size(); i += 4) {
        back->pixels[i] = 0;
        back->pixels[i + 1] = 255;
        back->pixels[i + 2] = 0;
        back->pixels[i + 3] = 255;
    }
    const std::vector<uint8_t> green = back->pixels;
    ++back->version;
    EXPECT_TRUE(Near(Draw().AtScreen(centre), Color::Green()));
    EXPECT_EQ(ImageStore::Get(h)->pixelsReleased, c.released);

    // Closing the window hands every picture back whole: the store outlives the renderer.
    platform.Close();
    EXPECT_FALSE(ImageStore::Get(h)->pixelsReleased);
    EXPECT_TRUE(ImageStore::Get(h)->pixels == green);
    EXPECT_FALSE(ImageStore::ReleasePixels(h, ImageStore::Get(h)->version))
        << "with no renderer to give them back, pixels are never released";
}

INSTANTIATE_TEST_SUITE_P(Pictures, PictureReleaseTest,
                         ::testing::Values(ReleaseCase{"WorldTexture", 256, 128, true, true},
                                           ReleaseCase{"WidgetOfItsOwn", 480, 300, false, true},
                                           ReleaseCase{"WidgetInAtlasPage", 160, 128, false, true},
                                           ReleaseCase{"SmallWidget", 64, 64, false, false},
                                           ReleaseCase{"SmallWorldTexture", 32, 32, true, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PictureReleaseTest, PicturesAskedForOffTheRenderThreadStayReleased) {
    Open();
    const Texture2D painted = Patterned("Test/Release/OffThread", 200, 200);
    const TextureHandle h = ImageStore::Add(painted);
    RectTransform* canvas = MakeCanvas();
    MakeWidget("Picture", canvas, {0, 0, 200, 200})->gameObject().AddComponent<Image>()->sprite =
        ImageStore::WholeSprite(h);
    Draw();
    ASSERT_TRUE(ImageStore::Get(h)->pixelsReleased);

    LogCapture log;
    bool restored = true;
    std::thread worker([&] { restored = ImageStore::RestorePixels(h); });
    worker.join();
    EXPECT_FALSE(restored) << "GL belongs to the render thread";
    EXPECT_TRUE(ImageStore::Get(h)->pixelsReleased);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "off the render thread"));

    EXPECT_TRUE(ImageStore::RestorePixels(h));
    EXPECT_TRUE(ImageStore::Get(h)->pixels == painted.pixels);
}

TEST_F(PictureReleaseTest, ReplacingAReleasedPictureKeepsTheNewPixels) {
    Open();
    const TextureHandle h = ImageStore::Add(Patterned("Test/Release/Replaced", 256, 256));
    RectTransform* canvas = MakeCanvas();
    MakeWidget("Picture", canvas, {0, 0, 640, 360})->gameObject().AddComponent<Image>()->sprite =
        ImageStore::WholeSprite(h);
    Draw();
    ASSERT_TRUE(ImageStore::Get(h)->pixelsReleased);
    const uint32_t old = ImageStore::Get(h)->version;

    EXPECT_EQ(ImageStore::Solid("Test/Release/Replaced", 256, 256, Color::Red()), h);
    EXPECT_FALSE(ImageStore::Get(h)->pixelsReleased) << "a new picture comes with its own pixels";
    EXPECT_FALSE(ImageStore::ReleasePixels(h, old)) << "a stale upload never drops newer pixels";
    EXPECT_EQ(ImageStore::Get(h)->pixels.size(), 256u * 256u * 4u);
    EXPECT_TRUE(Near(Draw().AtScreen({320, 180}), Color::Red()));
}

// A picture let go (a menu's while a level plays) frees its GPU copy, is no
// longer found, draws as nothing without a complaint, and comes back under its
// handle when painted again.
TEST_P(PictureReleaseTest, AForgottenPictureFreesItsGpuCopyAndComesBackWhenAddedAgain) {
    const ReleaseCase& c = GetParam();
    Open();
    const std::string name = std::string("Test/Forget/") + c.name;
    const TextureHandle h = ImageStore::Add(Patterned(name, c.width, c.height));
    RectTransform* canvas = MakeCanvas();
    Image* image = MakeWidget("Picture", canvas, {0, 0, 640, 360})->gameObject().AddComponent<Image>();
    image->sprite = ImageStore::WholeSprite(h);
    if (c.world) {
        image->gameObject().SetActive(false);
        MakeCamera({0, 0, -5}, {0, 0, 0});
        auto material = MakeMaterial("Pictured");
        material->unlit = true;
        material->texture = h;
        MakeMesh("Board", ShareMesh(MeshBuilder::Box({6, 6, 0.1f})), {0, 0, 0}, material);
    }
    Draw();
    TextureCache& textures = platform.runtime().textures();

    LogCapture log;
    ImageStore::Forget(h);
    EXPECT_FALSE(ImageStore::Find(name).valid());
    EXPECT_TRUE(ImageStore::Get(h)->pixels.empty());
    Draw();  // the frame frees the copy, and draws the picture's place as plain
    EXPECT_EQ(textures.FreeForgotten(), 0u) << "freed already, by the frame";
    EXPECT_FALSE(log.Contains(LogLevel::Error, name)) << "a picture let go is no broken picture";

    const uint64_t uploads = textures.uploads();
    ImageStore::Solid(name, c.width, c.height, Color::Red());
    EXPECT_EQ(ImageStore::Find(name), h) << "the same handle, so sprites that kept it show it again";
    EXPECT_TRUE(Near(Draw().AtScreen({320, 180}), Color::Red()));
    EXPECT_EQ(textures.uploads(), uploads + 1);
}

TEST_F(PictureReleaseTest, FreeingForgottenPicturesCountsTheirBytes) {
    Open();
    const TextureHandle h = ImageStore::Add(Patterned("Test/Forget/Counted", 480, 300));
    MakeWidget("Picture", MakeCanvas(), {0, 0, 640, 360})->gameObject().AddComponent<Image>()->sprite =
        ImageStore::WholeSprite(h);
    Draw();
    ImageStore::Forget(h);
    ImageStore::Forget(h);  // twice: freed once
    EXPECT_EQ(platform.runtime().textures().FreeForgotten(), 480u * 300u * 4u);
    EXPECT_EQ(platform.runtime().textures().FreeForgotten(), 0u);
}

// Small pictures (icons, the HUD's marks) are atlas pieces, let go with a
// scene and painted again for a later one: their slots are used again, so the
// pages do not grow.
TEST_F(PictureReleaseTest, AtlasSlotsOfForgottenPicturesAreUsedAgain) {
    Open();
    constexpr int kSide = TextureCache::kMaxAtlasPiece - 8;
    Image* image = MakeWidget("Icon", MakeCanvas(), {0, 0, kSide, kSide})->gameObject().AddComponent<Image>();
    TextureCache& textures = platform.runtime().textures();
    size_t pages = 0;
    for (int visit = 0; visit < 40; ++visit) {
        const TextureHandle h =
            ImageStore::Solid("Test/Slot/" + std::to_string(visit), kSide, kSide, Color::Red());
        image->sprite = ImageStore::WholeSprite(h);
        EXPECT_TRUE(Near(Draw().AtScreen({kSide / 2, kSide / 2}), Color::Red())) << "visit " << visit;
        if (visit == 0) pages = textures.atlasPages();
        ASSERT_GE(pages, 1u) << "the picture is not an atlas piece";
        ImageStore::Forget(h);
        image->sprite = {};
    }
    EXPECT_EQ(textures.atlasPages(), pages);
}

}  // namespace
}  // namespace engine::testing
