// The tool scenes: "Empty", and "WidgetTest" — one button that counts its
// taps into a label, the smallest screen a play script can walk.
#include "app/tool_scenes.h"

#include <string>

#include "engine/core/game_object.h"
#include "engine/core/scene_registry.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_scaler.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

namespace ridgefire {
namespace {

// Makes a named UI object under the parent and returns its RectTransform, from which callers reach
// the object to add components.
engine::RectTransform* Widget(const char* name, engine::Transform* parent, engine::Vector2 pos,
                              engine::Vector2 size) {
    engine::GameObject* g = engine::GameObject::CreateWith<engine::RectTransform>(name, parent);
    // This cast is unchecked and holds only because CreateWith was asked for a RectTransform in
    // the line above.
    auto* rt = static_cast<engine::RectTransform*>(&g->transform());
    rt->anchoredPosition = pos;
    rt->sizeDelta = size;
    return rt;
}

void BuildWidgetTest() {
    engine::GameObject* canvas = engine::GameObject::CreateWith<engine::RectTransform>("Canvas");
    canvas->AddComponent<engine::Canvas>();
    canvas->AddComponent<engine::CanvasScaler>();

    engine::Text* count = Widget("countText", &canvas->transform(), {0, 200}, {600, 100})
                              ->gameObject()
                              .AddComponent<engine::Text>();
    // The label must hold a number before the first tap, since the listener parses it.
    count->text = std::to_string(0);  // (a literal here trips a false g++ 12 -Wrestrict warning)
    count->fontSize = 64;

    engine::RectTransform* button = Widget("Count", &canvas->transform(), {0, -100}, {400, 160});
    button->gameObject().AddComponent<engine::Image>()->color = engine::Color(0.2f, 0.5f, 0.9f);
    // The listener keeps this Ref by value, because it runs long after the function's locals are
    // gone, and tests it on each tap.
    engine::Ref<engine::Text> label = count;
    button->gameObject().AddComponent<engine::Button>()->onClick.AddListener([label] {
        // The label's text is the counter itself: "0" parses to 0 and becomes "1". Text that is
        // not a number would make std::stoi throw.
        if (label) label->text = std::to_string(std::stoi(label->text) + 1);
    });
}

}  // namespace

void RegisterToolScenes() {
    engine::SceneDefinition empty;
    empty.build = [](const std::shared_ptr<void>&) {};
    engine::SceneRegistry::Register(kToolSceneList, "Empty", empty);

    engine::SceneDefinition widgets;
    // Widgets are made when this callback runs, not at registration.
    widgets.build = [](const std::shared_ptr<void>&) { BuildWidgetTest(); };
    engine::SceneRegistry::Register(kToolSceneList, "WidgetTest", widgets);
}

}  // namespace ridgefire
