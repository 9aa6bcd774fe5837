// A small widget scene for the UI tests: an engine with the input and widget
// systems, helpers that make canvases and widgets in a line each, and taps fed
// through the input queue exactly as the desktop pump and the script runner do.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/screen.h"
#include "engine/input/input_queue.h"
#include "engine/input/input_system.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_scaler.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_system.h"

namespace engine::testing {

/// Anchors, pivot, position and size of a widget, as a designer writes them.
struct Placement {
    Vector2 anchorMin{0.5f, 0.5f};
    Vector2 anchorMax{0.5f, 0.5f};
    Vector2 pivot{0.5f, 0.5f};
    Vector2 position{0, 0};
    Vector2 size{100, 100};
};

class UIFixture : public ::testing::Test {
  protected:
    void SetUp() override {
        Log::SetStderr(false);  // the error cases are read from a LogCapture instead
        engine.AddSystem(std::make_unique<InputSystem>());
        ui = &engine.GetOrAddSystem<UISystem>();
    }
    void TearDown() override { Log::SetStderr(true); }

    /// A canvas scaled from 1920 × 1080, matching the height.
    RectTransform* MakeCanvas(const std::string& name, int sortOrder = 0, float match = 1) {
        GameObject* g = GameObject::CreateWith<RectTransform>(name);
        g->AddComponent<Canvas>()->sortOrder = sortOrder;
        g->AddComponent<CanvasScaler>()->matchWidthOrHeight = match;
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

    /// A widget with a component of type T (an Image first when T needs something to hit).
    template <typename T>
    T* MakeWith(const std::string& name, RectTransform* parent, const Placement& p, bool withImage = true) {
        RectTransform* rt = MakeWidget(name, parent, p);
        if (withImage) rt->gameObject().AddComponent<Image>();
        return rt->gameObject().AddComponent<T>();
    }

    void Frame() { engine.Frame(1.0f / 60.0f); }

    /// A finger down, held for a frame, and up again at the same place.
    void Tap(Vector2 at, int finger = 0) {
        InputQueue::TouchBegin(finger, at);
        Frame();
        InputQueue::TouchEnd(finger, at);
        Frame();
    }

    Engine engine;
    UISystem* ui = nullptr;
};

}  // namespace engine::testing
