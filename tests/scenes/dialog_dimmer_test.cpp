// Dialogs as drawn: everything of the screen under a dialog's full-screen
// dimmer is drawn before the dimmer, so the corner pieces (coins, the gear, the
// sound switch, the promotion card; the level's read-outs and controls) are
// dimmed with the rest and only the dialog stands out. The exit prompts of both
// front ends and two of the level's dialogs.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/screen.h"
#include "engine/ui/draw_list.h"
#include "engine/ui/image.h"
#include "engine/ui/ui_system.h"
#include "game/state/object_names.h"
#include "tests/scenes/game_scenes_test.h"

namespace {

namespace on = object_names;

constexpr float kFrame = 1.0f / 60.0f;

struct Prompt {
    const char* scene;
    const char* dimmer;  // the prompt's root: the dimmer image
};

class DialogDimmerTest : public GameScenesTest<testing::TestWithParam<Prompt>> {
  protected:
    DialogDimmerTest() {
        ui = &engine.GetOrAddSystem<engine::UISystem>();
        engine::Screen::width = 1920;
        engine::Screen::height = 1080;
    }
    ~DialogDimmerTest() override { engine::Screen::Reset(); }

    static engine::GameObject* SourceOf(const engine::DrawCommand& c) {
        auto* component = dynamic_cast<engine::Component*>(engine::Object::Resolve(c.source));
        return component ? &component->gameObject() : nullptr;
    }
    static bool Under(const engine::GameObject* g, const engine::GameObject* root) {
        return g && (g == root || g->transform().IsChildOf(root->transform()));
    }

    engine::UISystem* ui = nullptr;
};

TEST_P(DialogDimmerTest, EverythingOutsideThePromptIsDrawnBeforeItsDimmer) {
    const Prompt& p = GetParam();
    engine::SceneRegistry::SelectListFor(p.scene);
    ASSERT_TRUE(engine.LoadSceneNow(p.scene)) << p.scene;
    engine.RunFrames(6 * 60, kFrame);  // past the splash
    engine::GameObject* dimmer = Named(p.dimmer);
    ASSERT_NE(dimmer, nullptr) << p.dimmer;
    dimmer->SetActive(true);
    engine.RunFrames(3, kFrame);

    const engine::DrawList& list = ui->BuildDrawList();
    const auto* dimImage = dimmer->GetComponent<engine::Image>();
    ASSERT_NE(dimImage, nullptr);
    size_t dimAt = list.size();
    for (size_t i = 0; i < list.size() && dimAt == list.size(); ++i)
        if (SourceOf(list[i]) == dimmer) dimAt = i;
    ASSERT_LT(dimAt, list.size()) << "the dimmer of " << p.dimmer << " is not drawn";

    for (size_t i = dimAt + 1; i < list.size(); ++i) {
        const engine::GameObject* g = SourceOf(list[i]);
        if (!g || Under(g, dimmer)) continue;
        ADD_FAILURE() << "'" << g->name << "' ("
                      << (g->transform().parent() ? g->transform().parent()->name() : "")
                      << ") is drawn over the dimmer of " << p.dimmer << " on " << p.scene;
    }
}

INSTANTIATE_TEST_SUITE_P(Dialogs, DialogDimmerTest,
                         testing::Values(Prompt{"MainMenu", on::_exitDialogue},
                                         Prompt{"Main_Menu", on::ExitPanel},
                                         Prompt{"GamePlay", on::GamePausedDialogue},
                                         Prompt{"GamePlay", on::GameFailedDialogue}),
                         [](const testing::TestParamInfo<Prompt>& info) {
                             std::string n = std::string(info.param.scene) + info.param.dimmer;
                             for (char& c : n)
                                 if (c == '_') c = 'X';
                             return n;
                         });

}  // namespace
