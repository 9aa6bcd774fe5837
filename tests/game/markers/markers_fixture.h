// Shared set-up for the markers' tests: an engine with physics, a 1280 × 720
// screen, a camera at the origin looking along +Z, a HUD layer on a canvas,
// and helpers to make tracked places, run the markers step and step time.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/screen.h"
#include "engine/core/time.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/physics_system.h"
#include "engine/render/camera.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "fps/hooks.h"
#include "game/markers/location.h"
#include "game/markers/location_manager.h"
#include "game/markers/location_tracking_system.h"
#include "game/markers/marker_steps.h"
#include "game/markers/minimap_display.h"
#include "game/markers/off_screen_display.h"
#include "game/markers/on_screen_display.h"
#include "game/markers/pointer_arrow.h"

namespace markers_test {

using engine::GameObject;
using engine::Vector3;
using namespace markers;

/// Exact in binary, so that whole and half seconds land on frame boundaries.
inline constexpr float kFrame = 1.0f / 64.0f;

class MarkersFixture : public ::testing::Test {
  protected:
    void SetUp() override {
        engine::Log::SetStderr(false);
        fps::Hooks::Reset();
        engine::Screen::Reset();
        cameraObject = GameObject::Create("Main Camera");
        camera = cameraObject->AddComponent<engine::Camera>();
        GameObject* canvas = GameObject::CreateWith<engine::RectTransform>("Canvas");
        canvas->AddComponent<engine::Canvas>();
        GameObject* hudObject = GameObject::CreateWith<engine::RectTransform>("HUD", &canvas->transform());
        hud = static_cast<engine::RectTransform*>(&hudObject->transform());
        hud->Stretch();
    }
    void TearDown() override {
        // Tests that expect an error or a warning check it and clear the capture; anything else is a fault.
        for (const engine::LogLine& line : log.Lines())
            if (line.level != engine::LogLevel::Info) ADD_FAILURE() << "logged: " << line.text;
        fps::Hooks::Reset();
        engine::Log::SetStderr(true);
    }

    /// A look with every text set (so that building its markers warns of nothing).
    static PlaceLook Look(DisplayTypeEnum line1 = DisplayTypeEnum::Distance,
                          DisplayStyleEnum style = DisplayStyleEnum::EdgeOfScreen) {
        PlaceLook look;
        look.line1 = line1;
        look.text1 = "ONE";
        look.text2 = "TWO";
        look.style = style;
        look.icon = look.minimapIcon = look.arrow = engine::ImageStore::WholeSprite(
            engine::ImageStore::Solid("markers_test_icon", 4, 4, engine::Color::White()));
        return look;
    }
    MarkersStepSheet Sheet() {
        MarkersStepSheet sheet;
        sheet.hudLayer = hud;
        sheet.camera = camera;
        sheet.looks.enemy = sheet.looks.vehicle = sheet.looks.aircraft = sheet.looks.pickup =
            sheet.looks.objective = sheet.looks.arrival = Look();
        return sheet;
    }
    /// The markers step, then one frame (the first build happens at the first frame).
    LevelMarkers AddMarkers(const MarkersStepSheet& sheet) {
        LevelMarkers made = MarkerSteps::AddMarkers(sheet);
        Frames(1);
        return made;
    }
    GameObject* Place(const char* name, const Vector3& at, const PlaceLook& look = Look()) {
        return MarkerSteps::AddPlace(name, nullptr, at, look);
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine.Frame(kFrame);
    }
    void Run(float seconds) { Frames(static_cast<int>(seconds / kFrame + 0.5f)); }

    static OnScreenDisplay* OnScreenOf(GameObject* place) {
        GameObject* m = place->GetComponent<Location>()->thisOnScreenDisplay.get();
        return m ? m->GetComponent<OnScreenDisplay>() : nullptr;
    }
    static OffScreenDisplay* OffScreenOf(GameObject* place) {
        GameObject* m = place->GetComponent<Location>()->thisOffScreenDisplay.get();
        return m ? m->GetComponent<OffScreenDisplay>() : nullptr;
    }
    /// Whether a marker's icon is up.
    static bool Shows(const LocationTrackingDisplay* d) {
        return d && d->IconElement && d->IconElement->gameObject().activeInHierarchy();
    }

    engine::LogCapture log;  // before the engine: its teardown still logs
    engine::Engine engine;
    engine::PhysicsSystem& physics = engine.GetOrAddSystem<engine::PhysicsSystem>();
    GameObject* cameraObject = nullptr;
    engine::Camera* camera = nullptr;
    engine::RectTransform* hud = nullptr;
};

}  // namespace markers_test
