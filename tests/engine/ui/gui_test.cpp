// The immediate-mode pass: OnGUI hooks run in the render step and their labels
// and textures land in the frame's list in top-left pixels, with the tint and
// the turn that were set when they were drawn.
#include <gtest/gtest.h>

#include <string>

#include "engine/ui/gui.h"
#include "engine/ui/gui_utility.h"
#include "tests/engine/ui/ui_fixture.h"

using namespace engine;

namespace {

// Draws like the frame-rate read-out and the off-screen marker arrow.
class Overlay : public Behaviour {
  public:
    std::string text = "60.00 FPS";
    float turn = 90;
    Vector2 pivot{100, 100};
    bool restore = true;
    // No test here assigns a texture, yet the list is still expected to hold a quad for it, so an
    // empty handle does not drop the draw.
    TextureHandle arrow;

    void OnGUI() override {
        // Integer arithmetic: 720 * 2 = 1440, and 1440 / 100 drops the fraction to give 14.
        // Multiplying first matters, since 2 / 100 on its own would be 0.
        const int h = Screen::height * 2 / 100;
        GUIStyle style;
        style.fontSize = h;
        style.textColor = {0, 0, 0.5f, 1};
        GUI::Label(Rect(0, 0, static_cast<float>(Screen::width), static_cast<float>(h)), text, style);
        // The copy has to be taken before the turn is applied, because RotateAroundPivot changes
        // GUI::matrix itself and this is what the restore step puts back.
        const Matrix2D saved = GUI::matrix;
        GUIUtility::RotateAroundPivot(turn, pivot);
        GUI::color = Color::Red();
        // With the pivot at (100, 100) this gives x = 90 and y = 100 - 17.5 - 40 = 42.5. The 20 ×
        // 35 quad is then centred at (100, 60), 40 pixels above the pivot while unturned.
        GUI::DrawTexture(Rect(pivot.x - 10, pivot.y - 17.5f - 40, 20, 35), arrow);
        // When false, the turn and the red tint stay in the shared GUI state, so the last label
        // below shows how far they carry.
        if (restore) {
            GUI::matrix = saved;
            GUI::color = Color::White();
        }
        // Uses the same style as the first label, so a difference in colour or turn between the
        // two comes from GUI::color and GUI::matrix alone.
        GUI::Label(Rect(10, 10, 100, 20), "after", style);
    }
};

class ImmediateMode : public engine::testing::UIFixture {
  protected:
    void SetUp() override {
        UIFixture::SetUp();
        overlay = GameObject::Create("FPSDisplay")->AddComponent<Overlay>();
    }
    Overlay* overlay = nullptr;
};

}  // namespace

TEST_F(ImmediateMode, LabelsAndTurnedTexturesInTopLeftPixels) {
    Frame();
    const DrawList& list = ui->immediateDrawList();
    EXPECT_EQ(list.origin(), DrawList::Origin::TopLeft);
    // A fatal check, because the indexing below would run past the end of a shorter list. The
    // order is the call order in OnGUI: label, arrow, label.
    ASSERT_EQ(list.size(), 3u);

    const DrawCommand& label = list[0];
    EXPECT_EQ(label.type, DrawCommandType::Text);
    EXPECT_EQ(list.TextOf(label), "60.00 FPS");
    EXPECT_EQ(label.rect, Rect(0, 0, 1280, 14));  // 2 × 720 / 100 = 14 pixels high
    EXPECT_EQ(label.fontSize, 14);
    EXPECT_EQ(label.color, (Color{0, 0, 0.5f, 1}));
    EXPECT_EQ(label.alignment, TextAnchor::UpperLeft);

    // The arrow is drawn above its pivot and turned a quarter clockwise on the screen:
    // its centre goes from 40 pixels above the pivot to 40 pixels right of it.
    const DrawCommand& arrow = list[1];
    EXPECT_EQ(arrow.type, DrawCommandType::Quad);
    EXPECT_NEAR(arrow.rotation, 90, 1e-3f);
    EXPECT_NEAR(arrow.pivot.x, 100, 1e-3f);
    EXPECT_NEAR(arrow.pivot.y, 100, 1e-3f);
    // The command keeps the unturned rectangle and holds the turn separately as an angle and a
    // pivot, so these are the numbers passed to DrawTexture.
    EXPECT_NEAR(arrow.rect.x, 90, 1e-3f);
    EXPECT_NEAR(arrow.rect.y, 42.5f, 1e-3f);
    Vector2 centre{0, 0};
    // A quarter of each of the four corners adds up to their mean. The offset (0, -40) from the
    // pivot becomes (40, 0) after the turn, hence (140, 100).
    for (const Vector2& c : arrow.Corners()) centre += c * 0.25f;
    EXPECT_NEAR(centre.x, 140, 1e-3f);
    EXPECT_NEAR(centre.y, 100, 1e-3f);
    EXPECT_EQ(arrow.color, Color::Red());

    const DrawCommand& after = list[2];
    EXPECT_EQ(after.rotation, 0) << "the saved matrix was put back";
    EXPECT_EQ(after.rect, Rect(10, 10, 100, 20));
    EXPECT_EQ(after.color, (Color{0, 0, 0.5f, 1}));
}

TEST_F(ImmediateMode, EachFrameStartsAFreshListWithTheMatrixAndTintReset) {
    overlay->restore = false;  // leaves its turn and tint behind
    Frame();
    // The reference is held across the later frames and read again after each, so the list object
    // has to stay the same while its contents are replaced.
    const DrawList& list = ui->immediateDrawList();
    ASSERT_EQ(list.size(), 3u);
    EXPECT_NEAR(list[2].rotation, 90, 1e-3f) << "within a frame the turn stays until restored";
    // The tint multiplies the style's colour per channel: (0, 0, 0.5) times red (1, 0, 0) leaves
    // nothing in any colour channel, and alpha stays 1.
    EXPECT_EQ(list[2].color, (Color{0, 0, 0, 1})) << "dark blue text under a red tint";
    overlay->text = "59.00 FPS";
    overlay->turn = -45;
    Frame();
    ASSERT_EQ(list.size(), 3u) << "the old frame's draws are gone";
    // The first label is drawn before the hook sets a turn or tint, so it shows the state in which
    // the frame began.
    EXPECT_EQ(list.TextOf(list[0]), "59.00 FPS");
    EXPECT_EQ(list[0].rotation, 0) << "the next frame starts unturned";
    EXPECT_EQ(list[0].color, (Color{0, 0, 0.5f, 1})) << "and untinted";

    // With its object inactive the hook does not run, and the list must still be emptied instead
    // of keeping the previous frame's three draws.
    overlay->gameObject().SetActive(false);
    Frame();
    EXPECT_TRUE(list.empty());
}

TEST_F(ImmediateMode, ScaledMatrixScalesTheFontAndTextureFitting) {
    struct Scaled : Behaviour {
        TextureHandle wide;
        void OnGUI() override {
            // Scaling by 2 about the origin doubles position as well as size: (5, 5, 50, 10) lands
            // at (10, 10, 100, 20).
            GUIUtility::ScaleAroundPivot({2, 2}, {0, 0});
            GUI::Label(Rect(5, 5, 50, 10), "x", GUIStyle{});
            // Back to the identity, so that the two texture rectangles below are plain pixels and
            // show the fitting alone.
            GUI::matrix = Matrix2D{};
            // The 200 × 100 image shrinks by the smaller ratio, 100 / 200 = 0.5, to 100 × 50. The
            // spare 50 pixels of height are split evenly, which gives y = 25.
            GUI::DrawTexture(Rect(0, 0, 100, 100), wide, ScaleMode::ScaleToFit);
            // Covering takes the larger ratio, 100 / 100 = 1, so 100 of the image's 200 pixels of
            // width are visible: u runs from 0.25 to 0.75.
            GUI::DrawTexture(Rect(0, 0, 100, 100), wide, ScaleMode::ScaleAndCrop);
        }
    };
    // The fixture's overlay would add its own three draws and upset the count and the indices
    // below.
    overlay->gameObject().SetActive(false);
    auto* s = GameObject::Create("Scaled")->AddComponent<Scaled>();
    s->wide = ImageStore::Solid("gui_test_wide", 200, 100, Color::White());
    Frame();
    const DrawList& list = ui->immediateDrawList();
    ASSERT_EQ(list.size(), 3u);
    EXPECT_EQ(list[0].rect, Rect(10, 10, 100, 20));
    EXPECT_EQ(list[0].fontSize, 28) << "the default 14 pixels, doubled";
    EXPECT_EQ(list[1].rect, Rect(0, 25, 100, 50)) << "fits with its 2:1 proportions, centred";
    EXPECT_EQ(list[2].rect, Rect(0, 0, 100, 100));
    EXPECT_EQ(list[2].uv, Vector4(0.25f, 0, 0.75f, 1)) << "covers, cut at the sides";
}
