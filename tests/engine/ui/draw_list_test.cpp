// The widget draw list: order (canvases by sortOrder, then the hierarchy),
// what is left out (hidden, switched off, transparent), and what each quad and
// text run carries to the renderer (pixels, colours, picture coordinates,
// nine-slice borders, fills, turns).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/button.h"
#include "engine/ui/draw_batch.h"
#include "engine/ui/raw_image.h"
#include "engine/ui/text.h"
#include "tests/engine/ui/ui_fixture.h"

using namespace engine;
using engine::testing::Placement;

namespace {

// Builds small canvases with the UI fixture and inspects the commands that BuildDrawList returns,
// either as a list of widget names for order or field by field. Nothing is rendered, so the
// expected values are the pixels and texture coordinates a renderer would receive.
class DrawOrder : public engine::testing::UIFixture {
  protected:
    // The default placement is enough where only the order matters.
    Image* Picture(const std::string& name, RectTransform* parent, const Placement& p = {}) {
        return MakeWith<Image>(name, parent, p, false);
    }
    // Turns each command's source back into the component it came from and lists the names in draw
    // order. A source that no longer resolves gives "?", so it shows up as a mismatch instead of a
    // null access. The cast relies on each source being a Component.
    std::vector<std::string> Names(const DrawList& list) {
        std::vector<std::string> out;
        for (const DrawCommand& c : list.commands()) {
            auto* g = static_cast<Component*>(Object::Resolve(c.source));
            out.push_back(g ? g->name() : "?");
        }
        return out;
    }
};

}  // namespace

TEST_F(DrawOrder, CanvasesBySortOrderThenParentsBeforeChildrenThenSiblingsInOrder) {
    RectTransform* dialogs = MakeCanvas("Dialogs", 10);
    RectTransform* hud = MakeCanvas("HUD", 0);
    Picture("dialogPanel", dialogs);
    Image* bar = Picture("bar", hud);
    Picture("barFill", bar->rectTransform());
    Picture("barIcon", bar->rectTransform());
    Picture("crosshair", hud);
    Image* hidden = Picture("hidden", hud);
    Picture("childOfHidden", hidden->rectTransform());
    // Switching off the object also takes its child out of the list, while the next two lines each
    // drop a single picture: one by its disabled component, one by its zero alpha.
    hidden->gameObject().SetActive(false);
    Picture("switchedOff", hud)->SetEnabled(false);
    Picture("transparent", hud)->color = Color::Clear();
    // Made last but sorted lowest at -3, so its picture has to come out first.
    RectTransform* overlay = MakeCanvas("Overlay", -3);
    Picture("vignette", overlay);

    const DrawList& list = ui->BuildDrawList();
    EXPECT_EQ(Names(list), (std::vector<std::string>{"vignette", "bar", "barFill", "barIcon", "crosshair",
                                                     "dialogPanel"}));

    // Raising the HUD from 0 to 20 puts it above the dialogs at 10. The bar then moves behind the
    // crosshair among its siblings and takes its two children along.
    hud->gameObject().GetComponent<Canvas>()->sortOrder = 20;
    bar->rectTransform()->SetAsLastSibling();
    EXPECT_EQ(Names(ui->BuildDrawList()), (std::vector<std::string>{"vignette", "dialogPanel", "crosshair",
                                                                    "bar", "barFill", "barIcon"}));
}

TEST_F(DrawOrder, QuadsCarryPixelsColoursAndPictureCoordinates) {
    // 1280 × 720: the canvas scale is 2/3.
    RectTransform* canvas = MakeCanvas("Canvas");
    Texture2D sheet;
    sheet.name = "draw_list_test_sheet";
    sheet.width = 200;
    sheet.height = 100;
    // Four bytes a pixel, all 255, so the picture is opaque white; only its size matters to the
    // coordinates below.
    sheet.pixels.assign(200 * 100 * 4, 255);
    const TextureHandle tex = ImageStore::Add(sheet);

    // The last two pairs are position and size in canvas units. At scale 2/3, position (30, 60)
    // becomes (20, 40) pixels and size 300 × 150 becomes 200 × 100.
    Image* panel = Picture("panel", canvas, {{0, 0}, {0, 0}, {0, 0}, {30, 60}, {300, 150}});
    // A 100 × 50 part of the 200 × 100 sheet starting at x 50, with borders of 12 at the sides and
    // 6 at the top and bottom.
    panel->sprite = Sprite{tex, 50, 0, 100, 50, {12, 6, 12, 6}};
    panel->type = ImageType::Sliced;
    panel->color = {1, 0.5f, 0.25f, 0.8f};
    Image* health = Picture("health", canvas, {{0, 0}, {0, 0}, {0, 0}, {0, 0}, {90, 9}});
    health->type = ImageType::Filled;
    health->fillMethod = FillMethod::Radial360;
    health->fillOrigin = 2;
    health->fillClockwise = false;
    health->SetFillAmount(0.35f);
    RawImage* raw = MakeWith<RawImage>("showcase", canvas, {}, false);
    raw->texture = tex;
    raw->uvRect = {0.25f, 0.5f, 0.5f, 0.5f};
    Image* empty = Picture("emptyBar", canvas);
    // Nothing is filled at 0, so no command is made; the list below holds three for four widgets.
    empty->type = ImageType::Filled;
    empty->SetFillAmount(0);

    const DrawList& list = ui->BuildDrawList();
    ASSERT_EQ(list.size(), 3u) << "a Filled image at 0 draws nothing";
    const DrawCommand& p = list[0];
    EXPECT_EQ(p.type, DrawCommandType::Quad);
    EXPECT_NEAR(p.rect.x, 20, 1e-3f);
    EXPECT_NEAR(p.rect.y, 40, 1e-3f);
    EXPECT_NEAR(p.rect.width, 200, 1e-3f);
    EXPECT_NEAR(p.rect.height, 100, 1e-3f);
    EXPECT_EQ(p.rotation, 0);
    EXPECT_EQ(p.texture, tex);
    EXPECT_EQ(p.color, (Color{1, 0.5f, 0.25f, 0.8f}));
    // Left, top, right and bottom edges, not an origin and a size: 50 / 200 = 0.25 and 150 / 200 =
    // 0.75 across, 0 and 50 / 100 = 0.5 down.
    EXPECT_EQ(p.uv, Vector4(0.25f, 0, 0.75f, 0.5f));
    EXPECT_EQ(p.imageType, ImageType::Sliced);
    EXPECT_NEAR(p.border.x, 8, 1e-4f) << "12 picture pixels at scale 2/3";
    EXPECT_NEAR(p.border.y, 4, 1e-4f);
    // The borders as a share of the whole sheet, not of the sprite: 12 / 200 and 6 / 100 are both
    // 0.06. Unlike the pixel borders, they do not change with the canvas scale.
    EXPECT_EQ(p.uvBorder, Vector4(0.06f, 0.06f, 0.06f, 0.06f));

    const DrawCommand& h = list[1];
    EXPECT_EQ(h.imageType, ImageType::Filled);
    EXPECT_EQ(h.fillMethod, FillMethod::Radial360);
    EXPECT_FLOAT_EQ(h.fillAmount, 0.35f);
    EXPECT_EQ(h.fillOrigin, 2);
    EXPECT_FALSE(h.fillClockwise);
    EXPECT_FALSE(h.texture.valid()) << "no sprite: a solid quad";

    // The rectangle starts halfway up and is half the height, so it is the upper half of the
    // picture; measured from the top that is 0 to 0.5.
    EXPECT_EQ(list[2].uv, Vector4(0.25f, 0, 0.75f, 0.5f)) << "uvRect from the bottom-left, uv from the top";
}

TEST_F(DrawOrder, SlicedBordersShrinkToFitASmallRectangleAndPlainSpritesStaySimple) {
    // At this size the canvas scale is 1, so canvas units and pixels are the same number.
    Screen::width = 1920;
    Screen::height = 1080;
    RectTransform* canvas = MakeCanvas("Canvas");
    const TextureHandle tex = ImageStore::Solid("draw_list_test_panel", 64, 64, Color::White());
    Image* narrow = Picture("narrow", canvas, {{0, 0}, {0, 0}, {0, 0}, {0, 0}, {20, 100}});
    narrow->sprite = ImageStore::WholeSprite(tex);
    // Left and right borders need 20 + 20 = 40 but the widget is only 20 wide, so together they
    // must shrink to 20. Top and bottom need 20 of 100, so they keep their 10.
    narrow->sprite.border = {20, 10, 20, 10};
    narrow->type = ImageType::Sliced;
    Image* borderless = Picture("borderless", canvas);
    borderless->sprite = ImageStore::WholeSprite(tex);
    borderless->type = ImageType::Sliced;
    const DrawList& list = ui->BuildDrawList();
    ASSERT_EQ(list.size(), 2u);
    EXPECT_FLOAT_EQ(list[0].border.x + list[0].border.z, 20);
    EXPECT_FLOAT_EQ(list[0].border.y, 10);
    // With no border there is nothing to slice, so the command falls back to a simple quad
    // although the image asks for Sliced.
    EXPECT_EQ(list[1].imageType, ImageType::Simple);
}

TEST_F(DrawOrder, PreserveAspectFitsThePictureByThePivot) {
    Screen::width = 1920;
    Screen::height = 1080;
    RectTransform* canvas = MakeCanvas("Canvas");
    const TextureHandle tex = ImageStore::Solid("draw_list_test_gun", 200, 100, Color::White());
    // A 2:1 picture in a 300 × 300 box is limited by its width: 300 wide and 300 / 2 = 150 high.
    // The pivot's y of 0 decides where the spare 150 goes, here all of it above.
    Image* card = Picture("card", canvas, {{0, 0}, {0, 0}, {0, 0}, {0, 0}, {300, 300}});
    card->sprite = ImageStore::WholeSprite(tex);
    card->preserveAspect = true;
    const DrawCommand& c = ui->BuildDrawList()[0];
    EXPECT_FLOAT_EQ(c.rect.width, 300);
    EXPECT_FLOAT_EQ(c.rect.height, 150);
    EXPECT_FLOAT_EQ(c.rect.y, 0) << "a pivot at the bottom keeps it at the bottom";
}

TEST_F(DrawOrder, TextRunsInPixelsAndTurnedWidgetsCarryTheirTurn) {
    RectTransform* canvas = MakeCanvas("Canvas");  // 1280 × 720, scale 2/3
    // Anchored and pivoted at the lower right corner. The 300 × 90 box is 200 × 60 pixels, with
    // its right edge 30 × 2/3 = 20 pixels in from the screen's, which gives the left edge 1280 -
    // 20 - 200.
    Text* ammo = MakeWith<Text>("AmmoBullets", canvas, {{1, 0}, {1, 0}, {1, 0}, {-30, 30}, {300, 90}}, false);
    ammo->text = "30 / 120";
    ammo->fontSize = 60;
    ammo->fontStyle = FontStyle::Bold;
    ammo->alignment = TextAnchor::LowerRight;
    ammo->color = Color::Yellow();
    Text* blank = MakeWith<Text>("blank", canvas, {}, false);
    blank->text = "";
    // The pivot is the middle of the bottom edge and sits at the centre of the screen, (640, 360)
    // in pixels, so the turn swings the arrow around its lower end.
    Image* arrow = Picture("arrow", canvas, {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0}, {0, 0}, {30, 60}});
    arrow->rectTransform()->SetLocalEulerAngles({0, 0, -90});  // a quarter turn clockwise

    const DrawList& list = ui->BuildDrawList();
    ASSERT_EQ(list.size(), 2u) << "empty text draws nothing";
    const DrawCommand& t = list[0];
    EXPECT_EQ(t.type, DrawCommandType::Text);
    EXPECT_EQ(list.TextOf(t), "30 / 120");
    EXPECT_FLOAT_EQ(t.fontSize, 40) << "60 canvas units at scale 2/3";
    EXPECT_EQ(t.alignment, TextAnchor::LowerRight);
    EXPECT_EQ(t.fontStyle, FontStyle::Bold);
    EXPECT_EQ(t.color, Color::Yellow());
    EXPECT_NEAR(t.rect.x, 1280 - 20 - 200, 1e-3f);
    EXPECT_NEAR(t.rect.y, 20, 1e-3f);
    EXPECT_EQ(list.TextOf(list[1]), "") << "a quad has no text";

    const DrawCommand& a = list[1];
    EXPECT_NEAR(a.rotation, -90, 1e-3f);
    EXPECT_NEAR(a.pivot.x, 640, 1e-3f);
    EXPECT_NEAR(a.pivot.y, 360, 1e-3f);
    // The corners worked out from the command's rectangle, pivot and rotation must match those of
    // the layout, or a turned widget would be drawn away from where it is laid out.
    const auto drawn = a.Corners();
    const auto laidOut = arrow->rectTransform()->GetScreenCorners();
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_NEAR(drawn[i].x, laidOut[i].x, 1e-3f);
        EXPECT_NEAR(drawn[i].y, laidOut[i].y, 1e-3f);
    }
    // The arrow is 60 × 2/3 = 40 pixels long, so after the quarter turn its former top edge lies
    // 40 pixels to the right of the pivot.
    EXPECT_NEAR(laidOut[2].x, 640 + 40, 1e-3f) << "the arrow now points right";
}

TEST_F(DrawOrder, PressedAndGreyedOutButtonsAreTinted) {
    Screen::width = 1920;
    Screen::height = 1080;
    RectTransform* canvas = MakeCanvas("Canvas");
    Button* button = MakeWith<Button>("Play", canvas, {});
    Image* image = button->gameObject().GetComponent<Image>();
    // White, so that the button's tint comes through unchanged and can be compared directly.
    image->color = {1, 1, 1, 1};
    EXPECT_EQ(ui->BuildDrawList()[0].color, button->colors.normalColor);
    // Queued input takes effect during the next Frame, so the list is built only after it.
    InputQueue::TouchBegin(0, {960, 540});
    Frame();
    EXPECT_EQ(ui->BuildDrawList()[0].color, button->colors.pressedColor);
    // The finger is lifted first, so the disabled colour is checked on a button that is not being
    // held.
    InputQueue::TouchEnd(0, {960, 540});
    Frame();
    button->SetInteractable(false);
    EXPECT_EQ(ui->BuildDrawList()[0].color, button->colors.disabledColor);
}

// A batched subtree (the markers' layer): its pictures come first, one group per texture in
// the order the textures first appear, then its texts; what lies outside keeps its place.
TEST_F(DrawOrder, ABatchDrawsItsPicturesByTextureThenItsTextsAndLeavesTheRestInOrder) {
    const TextureHandle icons = ImageStore::Solid("draw_batch_test_icons", 8, 8, Color::White());
    const TextureHandle arrows = ImageStore::Solid("draw_batch_test_arrows", 8, 8, Color::White());
    RectTransform* hud = MakeCanvas("HUD");
    Picture("before", hud);
    RectTransform* layer = MakeWidget("Markers", hud, {});
    layer->gameObject().AddComponent<DrawBatch>();
    // Each marker mixes two textures, a text and an untextured quad, so plain hierarchy order
    // would change texture at nearly every command.
    for (const char* marker : {"a", "b"}) {
        RectTransform* root = MakeWidget(std::string(marker), layer, {});
        Picture(std::string(marker) + ".icon", root)->sprite = ImageStore::WholeSprite(icons);
        MakeWith<Text>(std::string(marker) + ".text", root, {}, false)->text = marker;
        Picture(std::string(marker) + ".arrow", root)->sprite = ImageStore::WholeSprite(arrows);
        Picture(std::string(marker) + ".plate", root);  // no picture: a solid quad
    }
    Picture("after", hud);

    // Icons come first because a.icon is the first picture met, then arrows, then the untextured
    // plates. Inside a group a stays ahead of b, and "before" and "after" keep their places around
    // the batch.
    EXPECT_EQ(Names(ui->BuildDrawList()),
              (std::vector<std::string>{"before", "a.icon", "b.icon", "a.arrow", "b.arrow", "a.plate",
                                        "b.plate", "a.text", "b.text", "after"}));

    // Switched off, the batch draws in the hierarchy's order again.
    layer->gameObject().GetComponent<DrawBatch>()->SetEnabled(false);
    EXPECT_EQ(Names(ui->BuildDrawList()),
              (std::vector<std::string>{"before", "a.icon", "a.text", "a.arrow", "a.plate", "b.icon",
                                        "b.text", "b.arrow", "b.plate", "after"}));
}
