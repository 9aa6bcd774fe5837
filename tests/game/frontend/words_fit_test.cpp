// The words on the front ends' buttons and badges as a player reads them: each
// stays on one line and keeps a rim of its holder's height clear on either side
// (a long word ran into a button's rounded ends, "10" filled its badge), and a
// settings button set among other controls speaks at their size.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/screen.h"
#include "engine/ui/font_metrics.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/state/object_names.h"
#include "menu_test_fixture.h"

namespace {

namespace on = object_names;
using menu_test::MenuSceneTest;

// As wide as the bold face's capitals and digits: the default guess (0.55 em)
// is narrower than what is drawn and would hide a word that crowds its holder.
class WideCapitals : public engine::FontMetrics {
  public:
    float Advance(char32_t, float fontSize, engine::FontStyle) const override { return fontSize * 0.74f; }
};

class WordsFitTest : public MenuSceneTest {
  protected:
    WordsFitTest() {
        engine::Screen::width = 1920;
        engine::Screen::height = 1080;
        engine::FontMetrics::SetCurrent(std::make_shared<WideCapitals>());
    }
    ~WordsFitTest() override { engine::FontMetrics::SetCurrent(nullptr); }

    /// The word lettered on `holder` (its child "Text").
    static engine::Text* WordOn(std::string_view holder) {
        engine::GameObject* g = Named(holder);
        if (!g) return nullptr;
        engine::Transform* label = g->transform().Find("Text");
        return label ? label->gameObject().GetComponent<engine::Text>() : nullptr;
    }
};

struct Holder {
    const char* scene;
    const char* script;  // brings the holder up
    const char* name;
};

TEST_F(WordsFitTest, EveryWordKeepsARimOfAQuarterOfItsHoldersHeightEitherSide) {
    const Holder kHolders[] = {
        {"MainMenu", "frames 1", on::MoreApps},
        {"MainMenu", "frames 1", on::RateUs},
        {"Main_Menu", "wait 2.1", on::more},
        {"LevelSelection", "frames 1", "levelNumber1"},
        {"LevelSelection", "frames 1", "levelNumber10"},
    };
    ClaimedToday();
    for (const Holder& h : kHolders) {
        SCOPED_TRACE(std::string(h.scene) + " " + h.name);
        Open(h.scene);
        ASSERT_EQ(Run(h.script), "");
        engine::Text* word = WordOn(h.name);
        ASSERT_NE(word, nullptr);
        const engine::Rect holder =
            static_cast<engine::RectTransform&>(Named(h.name)->transform()).GetScreenRect();
        auto& wordRt = static_cast<engine::RectTransform&>(word->transform());
        const float pixelsPerUnit = wordRt.GetScreenRect().width / wordRt.rect().width;
        // As drawn: wrapped at its box's width when it is set to wrap; it must stay on one line.
        const engine::FontMetrics& metrics = engine::FontMetrics::Current();
        const float size = static_cast<float>(word->fittedFontSize());
        const float wrapWidth = word->wrap ? wordRt.rect().width : 0;
        EXPECT_EQ(metrics.LineCount(word->text, size, word->fontStyle, wrapWidth), 1)
            << "'" << word->text << "'";
        const float width = metrics.Measure(word->text, size, word->fontStyle, wrapWidth).x * pixelsPerUnit;
        const float rim = (holder.width - width) / 2;
        EXPECT_GE(rim, holder.height / 4) << "'" << word->text << "' " << width << " px wide on a holder "
                                          << holder.width << " x " << holder.height << " px";
    }
}

// A settings button stretched over its row took a word size from its row's
// height, smaller than the choices and keys around it.
TEST_F(WordsFitTest, ASettingsButtonsWordIsTheSizeOfTheControlsBesideIt) {
    struct Pair {
        const char* page;
        const char* button;
        const char* beside;  // a control's word on the same page
    };
    const Pair kPairs[] = {
        {"tap ShowPage2", on::OpenTouchLayout, "touchControlsValue"},
        {"tap ShowPage3", on::ResetKeys, "KeyFire"},
    };
    ClaimedToday();
    Open("MainMenu");
    ASSERT_EQ(Run("wait 3.1\ntap OpenSettings"), "");
    for (const Pair& p : kPairs) {
        SCOPED_TRACE(p.button);
        ASSERT_EQ(Run(std::string(p.page) + "\nframes 1"), "");
        engine::Text* word = WordOn(p.button);
        engine::Text* beside = On<engine::Text>(p.beside);
        ASSERT_NE(word, nullptr);
        ASSERT_NE(beside, nullptr);
        EXPECT_EQ(word->fittedFontSize(), beside->fittedFontSize())
            << "'" << word->text << "' beside '" << beside->text << "'";
    }
}

}  // namespace
