// The touch layout editor's handles: a drag moves and is stored, two fingers
// pinch the size, and a control is kept wholly on the screen.
#include "game/settings/touch_layout_editor.h"

#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/screen.h"
#include "engine/input/input_queue.h"
#include "engine/input/input_system.h"
#include "engine/prefs/prefs.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_scaler.h"
#include "engine/ui/image.h"
#include "engine/ui/ui_system.h"
#include "game/settings/touch_layout.h"
#include "game/settings/touch_layout_handle.h"

using namespace engine;

namespace {

// Builds a canvas with one editable control and drives it with queued touches, which the input and
// UI systems pick up when a frame runs. A gesture shows up in two places: the control's
// RectTransform, and TouchLayout, which holds the offset from the default place and the size as a
// percentage. Each test therefore queues one touch event, runs a frame, and then checks one or
// both. The preference store is reset around each test so that no earlier layout is picked up.
class TouchLayoutEditorTest : public ::testing::Test {
  protected:
    struct Placement {
        Vector2 anchorMin, anchorMax, pivot, position, size;
    };
    // The cast down to RectTransform relies on CreateWith<RectTransform> having made that the
    // object's transform; MakeWidget does the same.
    RectTransform* MakeCanvas(const std::string& name) {
        GameObject* g = GameObject::CreateWith<RectTransform>(name);
        g->AddComponent<Canvas>();
        g->AddComponent<CanvasScaler>()->matchWidthOrHeight = 1;
        return static_cast<RectTransform*>(&g->transform());
    }
    RectTransform* MakeWidget(const std::string& name, RectTransform* parent, const Placement& p) {
        GameObject* g = GameObject::CreateWith<RectTransform>(name, parent);
        auto* rt = static_cast<RectTransform*>(&g->transform());
        rt->anchorMin = p.anchorMin;
        rt->anchorMax = p.anchorMax;
        rt->pivot = p.pivot;
        rt->anchoredPosition = p.position;
        rt->sizeDelta = p.size;
        return rt;
    }
    // One step of a sixtieth of a second. Running it after each queued touch keeps press, move and
    // lift in separate frames.
    void Frame() { engine.Frame(1.0f / 60.0f); }

    void SetUp() override {
        engine.AddSystem(std::make_unique<InputSystem>());
        engine.GetOrAddSystem<UISystem>();
        Screen::width = 1920;
        Screen::height = 1080;
        Prefs::SetStore(nullptr);
        // The screen is 1920 × 1080 at one pixel a canvas unit; FIRE sits 90 in from the lower right.
        canvas = MakeCanvas("Canvas");
        GameObject* root = GameObject::CreateWith<RectTransform>("Editor", canvas);
        auto* rootRect = static_cast<RectTransform*>(&root->transform());
        // Anchors at opposite corners with no extra size stretch the root over the whole canvas,
        // so a child anchored at (1, 0) is placed from the screen's lower right corner.
        rootRect->anchorMin = {0, 0};
        rootRect->anchorMax = {1, 1};
        rootRect->sizeDelta = {0, 0};
        // Kept inactive while the editor, the handle and the controls list are put together, so
        // that they become active only once they are linked.
        root->SetActive(false);
        editor = root->AddComponent<TouchLayoutEditor>();
        // Anchor and pivot are both the lower right corner. That corner lands on (1830, 90), and
        // the 200 × 200 box covers x 1630 to 1830 and y 90 to 290.
        fire = MakeWidget("PlaceFirePressed", rootRect, {{1, 0}, {1, 0}, {1, 0}, {-90, 90}, {200, 200}});
        fire->gameObject().AddComponent<Image>();
        auto* handle = fire->gameObject().AddComponent<TouchLayoutHandle>();
        handle->editor = editor;
        // The place and size are repeated here as the defaults that the stored offset and
        // percentage are measured from.
        editor->controls.push_back({"FirePressed", "FIRE", fire, {-90, 90}, {200, 200}});
        root->SetActive(true);
        Frame();
    }
    void TearDown() override { Prefs::SetStore(nullptr); }

    Engine engine;
    RectTransform* canvas = nullptr;
    RectTransform* fire = nullptr;
    TouchLayoutEditor* editor = nullptr;
};

// FIRE's middle on the screen at first: (1920 − 90 − 100, 90 + 100).
constexpr Vector2 kFireMiddle{1730, 190};

TEST_F(TouchLayoutEditorTest, ADragMovesTheControlAndStoresItsPlaceWhenTheFingerLifts) {
    InputQueue::TouchBegin(0, kFireMiddle);
    Frame();
    InputQueue::TouchMove(0, kFireMiddle + Vector2{-300, 200});
    Frame();
    // The control follows the finger before it lifts: −90 − 300 = −390.
    EXPECT_FLOAT_EQ(fire->anchoredPosition.x, -390);
    EXPECT_FALSE(Prefs::HasKey("settings.touch.FirePressed.x")) << "stored when the finger lifts";
    InputQueue::TouchEnd(0, kFireMiddle + Vector2{-300, 200});
    Frame();
    // What is stored is the distance from the default place, not the place itself: (−390, 290)
    // less (−90, 90) gives (−300, 200).
    EXPECT_EQ(TouchLayout::Get("FirePressed").offset, (Vector2{-300, 200}));
}

TEST_F(TouchLayoutEditorTest, TwoFingersPinchTheSizeWithinItsRange) {
    struct Row {
        float spreadTo;  // the fingers start 100 pixels apart
        int size;
    };
    // The percentage is the new spread over the starting 100: 150 gives 150, while 300 and 20 are
    // held at the limits 200 and 50.
    const Row rows[] = {{150, 150}, {300, 200}, {20, 50}};
    for (const Row& r : rows) {
        Prefs::SetStore(nullptr);
        InputQueue::TouchBegin(1, kFireMiddle + Vector2{-50, 0});
        Frame();
        InputQueue::TouchBegin(2, kFireMiddle + Vector2{50, 0});
        Frame();
        // Finger 1 stays at −50, so putting finger 2 at −50 + spreadTo makes the distance between
        // them exactly spreadTo.
        InputQueue::TouchMove(2, kFireMiddle + Vector2{-50 + r.spreadTo, 0});
        Frame();
        EXPECT_EQ(TouchLayout::Get("FirePressed").sizePercent, r.size) << r.spreadTo;
        // The default width is 200, so each percent is worth 2 units.
        EXPECT_FLOAT_EQ(fire->sizeDelta.x, 2.0f * static_cast<float>(r.size)) << r.spreadTo;
        InputQueue::TouchEnd(2, kFireMiddle);
        Frame();
        InputQueue::TouchEnd(1, kFireMiddle);
        Frame();
        // Clearing the store at the top of the loop does not resize the widget. This puts it back
        // to its default, which the next row's percentages start from.
        editor->ResetLayout();
    }
}

TEST_F(TouchLayoutEditorTest, AControlDraggedOffTheScreenStaysOnIt) {
    InputQueue::TouchBegin(0, kFireMiddle);
    Frame();
    // Unchecked, this would put the corner at (410, −410). Holding the box on the screen stops it
    // at (0, 0), which is an offset of (90, −90) from the default.
    InputQueue::TouchMove(0, kFireMiddle + Vector2{500, -500});
    Frame();
    InputQueue::TouchEnd(0, kFireMiddle + Vector2{500, -500});
    Frame();
    EXPECT_EQ(fire->anchoredPosition, (Vector2{0, 0})) << "the corner, and no further";
    EXPECT_EQ(TouchLayout::Get("FirePressed").offset, (Vector2{90, -90}));
}

}  // namespace
