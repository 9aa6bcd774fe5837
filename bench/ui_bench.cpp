// Widget benchmarks: one pointer event dispatched over a canvas of many
// widgets (hit test through every widget plus the layout walk), a frame of the
// immediate-mode pass with many labels, and building the widget draw list.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/screen.h"
#include "engine/input/input_queue.h"
#include "engine/input/input_system.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_scaler.h"
#include "engine/ui/gui.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_system.h"

using namespace engine;

namespace {

// A menu-like canvas of `count` widgets: a backdrop, then panels of ten buttons with a
// label each (a button and its label count as two widgets).
struct WidgetScene {
    // The engine owns both systems and these pointers only observe them, so the engine must be
    // declared before the scene and outlive it.
    InputSystem* input = nullptr;
    UISystem* ui = nullptr;
    // Stays null when count is 1, because the backdrop alone uses it up; BM_PointerDispatch needs
    // at least 2.
    Button* first = nullptr;

    WidgetScene(Engine& engine, int count) {
        auto made = std::make_unique<InputSystem>();
        // The raw pointer is taken before the move, which leaves made empty.
        input = made.get();
        engine.AddSystem(std::move(made));
        ui = &engine.GetOrAddSystem<UISystem>();
        Screen::width = 1920;
        Screen::height = 1080;
        GameObject* canvas = GameObject::CreateWith<RectTransform>("Canvas");
        canvas->AddComponent<Canvas>();
        canvas->AddComponent<CanvasScaler>();
        auto* root = static_cast<RectTransform*>(&canvas->transform());
        GameObject* backdrop = GameObject::CreateWith<RectTransform>("Backdrop", root);
        static_cast<RectTransform&>(backdrop->transform()).Stretch();
        backdrop->AddComponent<Image>();
        // Starts at one for the backdrop; panels carry no graphic and are not counted. For 500, 24
        // full panels of 20 widgets bring the total to 481, and the 25th gets ten buttons and nine
        // labels.
        int made_ = 1;
        for (int p = 0; made_ < count; ++p) {
            GameObject* panel = GameObject::CreateWith<RectTransform>("Panel", root);
            auto& prt = static_cast<RectTransform&>(panel->transform());
            prt.SetAnchorsAndPivot({0, 0}, {0, 0}, {0, 0});
            // Eight panels of 240 units fill the 1920 width, then a new row starts 100 higher:
            // panel 9 sits at {240, 100}.
            prt.anchoredPosition = {static_cast<float>(p % 8) * 240, static_cast<float>(p / 8) * 100};
            prt.sizeDelta = {230, 90};
            for (int i = 0; i < 10 && made_ < count; ++i) {
                GameObject* b = GameObject::CreateWith<RectTransform>("Button", &prt);
                auto& brt = static_cast<RectTransform&>(b->transform());
                // Anchors give each button a tenth of the panel: 23 units, less 2 for the gap,
                // leaves 21.
                brt.SetAnchorsAndPivot({0.1f * static_cast<float>(i), 0},
                                       {0.1f * static_cast<float>(i + 1), 1}, {0.5f, 0.5f});
                brt.sizeDelta = {-2, -2};
                b->AddComponent<Image>();
                Button* button = b->AddComponent<Button>();
                if (!first) first = button;
                ++made_;
                if (made_ < count) {
                    GameObject* label = GameObject::CreateWith<RectTransform>("Label", &brt);
                    static_cast<RectTransform&>(label->transform()).Stretch();
                    Text* t = label->AddComponent<Text>();
                    t->text = "Go";
                    // Lets the pointer reach the button behind its label.
                    t->raycastTarget = false;
                    ++made_;
                }
            }
        }
        // Runs one frame here so that start-up work falls outside the timed loops.
        engine.Frame(1 / 60.f);
    }
};

// Iterations alternate between press and release, so a click takes two of them.
void BM_PointerDispatch(benchmark::State& state) {
    Engine engine;
    WidgetScene scene(engine, static_cast<int>(state.range(0)));
    // The first button is drawn early: a hit test walks past nearly every widget to reach it.
    const Vector2 at = UISystem::ScreenCenterOf(*scene.first->rectTransform());
    int clicks = 0;
    scene.first->onClick.AddListener([&] { ++clicks; });
    bool down = false;
    for (auto _ : state) {
        down = !down;
        down ? InputQueue::TouchBegin(0, at) : InputQueue::TouchEnd(0, at);
        // Polling must come first: it takes in the queued touch that the dispatch then acts on.
        scene.input->PollInput();
        scene.ui->DispatchUI();
    }
    benchmark::DoNotOptimize(clicks);
    // A single iteration is just a press, so a missing click counts as an error only from two
    // iterations on.
    if (clicks == 0 && state.iterations() > 1) state.SkipWithError("the taps never clicked");
}
BENCHMARK(BM_PointerDispatch)->Arg(500);

// Rebuilds the list for an unchanged canvas, with no engine frame between builds, so layout
// changes and input stay out of the time.
void BM_BuildDrawList(benchmark::State& state) {
    Engine engine;
    WidgetScene scene(engine, static_cast<int>(state.range(0)));
    size_t commands = 0;
    for (auto _ : state) commands = scene.ui->BuildDrawList().size();
    benchmark::DoNotOptimize(commands);
}
BENCHMARK(BM_BuildDrawList)->Arg(500);

class ManyLabels : public Behaviour {
  public:
    std::vector<std::string> lines;
    void OnGUI() override {
        GUIStyle style;
        style.fontSize = 18;
        for (size_t i = 0; i < lines.size(); ++i) {
            const float y = static_cast<float>(i % 50) * 20;
            if (i % 20 == 0) {
                // The matrix is shared GUI state; without restoring it, the labels that follow
                // would be rotated as well.
                const Matrix2D saved = GUI::matrix;
                GUI::matrix = Matrix2D::RotationAbout(15, {300, y});
                GUI::Label(Rect(static_cast<float>(i / 50) * 300, y, 300, 20), lines[i], style);
                GUI::matrix = saved;
            } else {
                GUI::Label(Rect(static_cast<float>(i / 50) * 300, y, 300, 20), lines[i], style);
            }
        }
    }
};

// Times the immediate-mode pass alone by calling Render directly, without a whole engine frame.
void BM_OnGUILabels(benchmark::State& state) {
    Engine engine;
    UISystem& ui = engine.GetOrAddSystem<UISystem>();
    auto* labels = GameObject::Create("Labels")->AddComponent<ManyLabels>();
    for (int i = 0; i < state.range(0); ++i) labels->lines.push_back("Enemy " + std::to_string(i) + " 120 m");
    engine.Frame(1 / 60.f);  // Start runs; the pass is live from here
    for (auto _ : state) ui.Render();
    // Expects one entry per label from the last pass, so a dropped label, or a list that grew from
    // pass to pass, fails the run.
    if (ui.immediateDrawList().size() != static_cast<size_t>(state.range(0)))
        state.SkipWithError("labels missing");
}
BENCHMARK(BM_OnGUILabels)->Arg(200);

}  // namespace
