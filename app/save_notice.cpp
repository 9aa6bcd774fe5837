// The not-saved notice: a canvas above every other, a dark strip and a line
// of text, taken down by its own Update once its time is up.
#include "app/save_notice.h"

#include <fmt/format.h>

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_scaler.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"

namespace ridgefire {
namespace {

// Show builds a small tree in the current scene: a root with the canvas, a strip along the top
// edge and a label inside the strip. The SaveNotice behaviour goes on the root with its deadline,
// and Update deactivates that root, which hides strip and label with it.
constexpr int kAboveEveryScreen = 1000;
constexpr float kStripHeight = 110;

}  // namespace

std::string SaveNotice::Message(std::string_view reason) {
    return fmt::format("Progress will not be saved: {}", reason);
}

void SaveNotice::Show(std::string_view reason) {
    engine::GameObject* root =
        engine::GameObject::CreateWith<engine::RectTransform>(std::string(kObjectName));
    root->AddComponent<engine::Canvas>()->sortOrder = kAboveEveryScreen;
    root->AddComponent<engine::CanvasScaler>();

    engine::GameObject* strip =
        engine::GameObject::CreateWith<engine::RectTransform>("SaveNoticeStrip", &root->transform());
    auto* rect = static_cast<engine::RectTransform*>(&strip->transform());
    // Anchored to both top corners with the pivot on the top edge, so a width delta of 0 means the
    // full width and the height delta is the height itself, hanging down from the edge.
    rect->SetAnchorsAndPivot({0, 1}, {1, 1}, {0.5f, 1});
    rect->sizeDelta = {0, kStripHeight};
    rect->anchoredPosition = {0, 0};
    engine::Image* background = strip->AddComponent<engine::Image>();
    background->color = engine::Color(0.55f, 0.08f, 0.05f, 0.9f);
    background->raycastTarget = false;

    engine::GameObject* label =
        engine::GameObject::CreateWith<engine::RectTransform>(std::string(kTextName), &strip->transform());
    auto* labelRect = static_cast<engine::RectTransform*>(&label->transform());
    labelRect->SetAnchorsAndPivot({0, 0}, {1, 1}, {0.5f, 0.5f});
    // The label stretches with the strip, so negative deltas are margins: 30 at each side, 10
    // above and below, which leaves 90 of the 110 for text.
    labelRect->sizeDelta = {-60, -20};
    engine::Text* text = label->AddComponent<engine::Text>();
    text->text = Message(reason);
    text->fontSize = 34;
    text->bestFit = true;
    text->resizeTextMinSize = 18;
    text->alignment = engine::TextAnchor::MiddleCenter;
    text->color = engine::Color::White();
    text->raycastTarget = false;

    // Unscaled time keeps the countdown going while the game is paused: shown at 5 s, it goes at
    // the first Update from 15 s on.
    root->AddComponent<SaveNotice>()->hideAt_ = engine::Time::unscaledTime + kShowSeconds;
}

void SaveNotice::Update() {
    if (engine::Time::unscaledTime >= hideAt_) gameObject().SetActive(false);
}

}  // namespace ridgefire
