// The small level the HUD tests play: the player rig on a floor, the HUD canvas
// with its buttons, movement stick, zoom and health sliders, crosshair, scope
// overlay and read-outs, and "UIManagers" with the HUD manager, both
// controllers and the key bindings. Fingers, mouse and keys are fed through the
// input queue exactly as the desktop pump does. A test changes `def`, then Build().
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/screen.h"
#include "engine/core/template.h"
#include "engine/core/time.h"
#include "engine/input/input_queue.h"
#include "engine/input/input_state.h"
#include "engine/input/input_system.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/physics_system.h"
#include "engine/render/image_store.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_system.h"
#include "fps/fps_player.h"
#include "fps/fps_walker.h"
#include "fps/hooks.h"
#include "fps/input_control.h"
#include "fps/player_rig_template.h"
#include "fps/player_weapons.h"
#include "fps/weapon_behavior.h"
#include "game/level/ammo_bullets.h"
#include "game/level/hud_bindings.h"
#include "game/level/hud_handles.h"
#include "game/level/level_steps.h"
#include "game/level/player_health.h"
#include "game/level/player_key_bindings.h"
#include "game/level/player_ui_manager.h"
#include "game/level/touch_move_stick.h"
#include "game/state/constants.h"
#include "game/state/event_manager.h"
#include "game/state/game_ui_controller.h"
#include "game/state/player_ui_controller.h"
#include "scenes/menu_kit.h"

namespace hud_test {

using engine::GameObject;
using engine::Vector2;
using engine::Vector3;

/// Exact in binary, so that 0.2 s waits land on known frames.
inline constexpr float kFrame = 1.0f / 64.0f;

/// A gun that does not kick or scatter, so the tests count shots and not luck.
inline fps::WeaponDef Gun(std::string name, bool scoped, bool automatic) {
    fps::WeaponDef d;
    d.name = std::move(name);
    d.showAimingCrosshair = !scoped;
    d.automatic = automatic;
    d.fireRate = 0.1f;
    d.spreadUnzoomed = d.spreadZoomed = 0;
    d.recoil = d.recoilSide = d.rollKick = 0;
    d.bulletsPerClip = 30;
    d.ammo = 90;
    d.zoomFOV = 20;
    return d;
}

/// Indices of the test rig's guns, all owned from the start.
enum GunIndex { kPistol = 0, kSniper = 1, kRifle = 2 };

struct HudDef {
    std::vector<fps::WeaponDef> guns = {Gun("Pistol", false, false), Gun("Sniper", true, false),
                                        Gun("Rifle", false, true)};
    int firstWeapon = kPistol;
    int gunNumber = 4;           // _Constants::constSelectedGunNumber at the build
    int crosshairPictures = 13;  // gun numbers 0..12
    bool zoomSlider = true;
    bool ammoReadoutFirst = false;  // the ammunition read-out is made before the player rig
};

/// Counts the invocations of one bus action.
class ActionCounter {
  public:
    explicit ActionCounter(GameAction& action) : action_(action) {
        action_.Subscribe(this, &ActionCounter::Heard);
    }
    ~ActionCounter() { action_.Unsubscribe(this, &ActionCounter::Heard); }
    ActionCounter(const ActionCounter&) = delete;
    ActionCounter& operator=(const ActionCounter&) = delete;
    void Heard() { ++count; }
    int count = 0;

  private:
    GameAction& action_;
};

/// What the build made. Scene objects stay alive for the whole test.
struct HudObjects {
    fps::PlayerRig rig;
    HudHandles widgets;  ///< what the HUD step was given
    _PlayerUIManager* manager = nullptr;
    _PlayerUIController* controls = nullptr;
    _GameUIController* dialogs = nullptr;
    PlayerKeyBindings* keys = nullptr;
    TouchMoveStick* stick = nullptr;
    AmmoBullets* ammo = nullptr;
    PlayerHealth* health = nullptr;
};

class HudTest : public testing::Test {
  protected:
    HudTest() {
        engine::Log::SetStderr(false);
        _Constants::ResetSessionState();
        _EventManager::ClearAll();
        fps::Hooks::Reset();
        engine::Screen::Reset();
        engine::InputQueue::Clear();
        engine::InputState::Get().Reset();
        engine.AddSystem(std::make_unique<engine::InputSystem>());
        ui = &engine.GetOrAddSystem<engine::UISystem>();
        engine.GetOrAddSystem<engine::PhysicsSystem>();
        for (int i = 0; i < 13; ++i) {
            // Each picture its own size, so a test can tell which one is up and how big.
            const int side = 10 + 2 * i;
            crosshairPictures.push_back(engine::ImageStore::WholeSprite(engine::ImageStore::Solid(
                "hud-test-crosshair-" + std::to_string(i), side, side, engine::Color::White())));
        }
    }
    ~HudTest() override { engine::Log::SetStderr(true); }
    void TearDown() override {
        if (expectErrors) return;
        for (const engine::LogLine& line : log.Lines())
            if (line.level == engine::LogLevel::Error) ADD_FAILURE() << "logged: " << line.text;
    }
    /// Error lines logged so far that contain `part`.
    int ErrorsWith(const std::string& part) const {
        int n = 0;
        for (const engine::LogLine& line : log.Lines())
            n += line.level == engine::LogLevel::Error && line.text.find(part) != std::string::npos ? 1 : 0;
        return n;
    }

    void Build() {
        _Constants::constSelectedGunNumber = def.gunNumber;
        using scenes::Placement;
        // Like a scene build: every object wakes at the end, with its designer-set fields filled.
        engine.BeginBuild();
        GameObject* floor = GameObject::Create("Floor");
        floor->transform().SetPosition({0, -0.5f, 0});
        floor->AddComponent<engine::BoxCollider>()->SetSize({60, 1, 60});

        engine::RectTransform* canvas = scenes::MakeCanvas("Canvas");
        hud.widgets.canvas = canvas;
        hud.widgets.root = canvas;
        if (def.ammoReadoutFirst) MakeAmmoReadout();

        fps::PlayerRigDef rigDef;
        rigDef.weapons = def.guns;
        rigDef.firstWeapon = def.firstWeapon;
        rigDef.ownAllWeapons = true;
        rigDef.models = false;
        rigDef.sounds = false;
        hud.rig = fps::PlayerRig::Of(
            engine::Instantiate(fps::PlayerRigTemplate(rigDef), {0, 0, 0}, engine::math::kIdentity));

        // Right thumb: fire, zoom, jump; left thumb: the stick and run; gun change top right.
        hud.widgets.fire =
            scenes::MakeButton("FireButton", canvas, Placement::At({1, 0}, {-120, 160}, {220, 220}), "Fire");
        hud.widgets.zoom =
            scenes::MakeButton("ZoomButton", canvas, Placement::At({1, 0}, {-400, 120}, {180, 180}), "Zoom");
        hud.widgets.jump =
            scenes::MakeButton("JumpButton", canvas, Placement::At({1, 0}, {-140, 460}, {180, 180}), "Jump");
        hud.widgets.run =
            scenes::MakeButton("RunButton", canvas, Placement::At({0, 0}, {520, 80}, {180, 180}), "Run");
        hud.widgets.gunChange = scenes::MakeButton("GunChangeButton", canvas,
                                                   Placement::At({1, 1}, {-120, -120}, {200, 160}), "Gun");
        hud.widgets.reload =
            scenes::MakeButton("ReloadButton", canvas, Placement::At({1, 1}, {-360, -120}, {200, 160}), "R");
        hud.widgets.pause =
            scenes::MakeButton("PauseButton", canvas, Placement::At({0.5f, 1}, {0, -40}, {160, 160}), "II");

        engine::Image* ring =
            scenes::MakeImage("MoveStick", canvas, Placement::At({0, 0}, {80, 80}, {320, 320}),
                              scenes::RoundedSprite(40), engine::Color(1, 1, 1, 0.3f));
        hud.widgets.moveStick = static_cast<engine::RectTransform*>(&ring->transform());
        engine::Image* knob = scenes::MakeImage(
            "Knob", &ring->transform(), Placement::Center({0, 0}, {120, 120}), scenes::RoundedSprite(40));
        knob->raycastTarget = false;
        hud.widgets.moveKnob = static_cast<engine::RectTransform*>(&knob->transform());

        if (def.zoomSlider)
            hud.widgets.zoomSlider = scenes::MakeSlider(
                "ZoomSlider", canvas, Placement::At({0.5f, 0}, {0, 300}, {600, 60}), 10, 40, 25);
        hud.widgets.healthSlider =
            scenes::MakeSlider("HealthBar", canvas, Placement::At({0, 1}, {40, -40}, {500, 50}), 0, 1, 0);
        hud.widgets.healthSlider->SetInteractable(false);
        hud.widgets.crosshair =
            scenes::MakeImage("CrossHair", canvas, Placement::Center({0, 0}, {64, 64}), engine::Sprite{});
        hud.widgets.crosshairReload =
            &scenes::MakeImage("CrossHairReload", canvas, Placement::Center({0, 0}, {96, 96}),
                               engine::Sprite{})
                 ->gameObject();
        // Full screen and left to catch pointers, as a designer might: the HUD lets them through.
        hud.widgets.scope = &scenes::MakeImage("ScopeOverlay", canvas, Placement::Fill(),
                                               scenes::RoundedSprite(8), engine::Color::Black())
                                 ->gameObject();
        hud.widgets.scope->SetActive(false);

        if (!def.ammoReadoutFirst) MakeAmmoReadout();
        hud.widgets.healthText =
            scenes::MakeText("HealthText", canvas, Placement::At({0, 1}, {40, -100}, {200, 60}), "");

        // Bound as the level layout binds its own, for the HUD step to apply.
        using C = _PlayerUIController;
        std::vector<HudBinding>& bind = hud.widgets.bindings;
        bind.push_back(HudBindings::Held(hud.widgets.fire, &C::FirePressed, &C::FireReleased));
        bind.push_back(HudBindings::Held(hud.widgets.zoom, &C::ZoomPressed, &C::ZoomReleased));
        bind.push_back(HudBindings::Held(hud.widgets.jump, &C::JumpPressed, &C::JumpUnPressed));
        bind.push_back(HudBindings::Held(hud.widgets.run, &C::RunPressed, &C::RunReleased));
        bind.push_back(HudBindings::Held(hud.widgets.gunChange, &C::GunChangePressed, &C::GunChangeReleased));
        bind.push_back(HudBindings::ClickReload(hud.widgets.reload));
        bind.push_back(HudBindings::ClickDialogs(hud.widgets.pause, &_GameUIController::GamePaused));
        bind.push_back(HudBindings::ZoomChange(hud.widgets.zoomSlider));
        bind.push_back(HudBindings::HealthReadout(hud.widgets.healthText));
        bind.push_back(HudBindings::MoveStick(hud.widgets.moveStick, hud.widgets.moveKnob));

        // The HUD step wires the widgets as a level scene does.
        LevelDialogs dialogs;
        dialogs.managers = GameObject::Create("UIManagers");
        dialogs.buttons = dialogs.managers->AddComponent<_GameUIController>();
        HudStepSheet sheet;
        sheet.crosshairSprites.assign(crosshairPictures.begin(),
                                      crosshairPictures.begin() + def.crosshairPictures);
        sheet.stickRadius = 120;
        const LevelHudParts parts =
            LevelSteps::AddHud(hud.widgets, hud.rig, dialogs, sheet, dialogs.managers);
        hud.manager = parts.manager;
        hud.controls = parts.controls;
        hud.dialogs = dialogs.buttons;
        hud.keys = parts.keys;
        hud.stick = parts.stick;
        hud.health = parts.health;
        engine.EndBuild();
    }

    /// On a canvas of its own, so that where it is made decides whether it starts before
    /// or after the player's weapons.
    void MakeAmmoReadout() {
        engine::RectTransform* canvas = scenes::MakeCanvas("AmmoCanvas", 1);
        engine::Text* label =
            scenes::MakeText("AmmoText", canvas, scenes::Placement::At({1, 1}, {-40, -300}, {300, 60}), "");
        hud.ammo = label->gameObject().AddComponent<AmmoBullets>();
        hud.ammo->txt = label;
    }

    // ---- driving the level ----

    void Frames(int n) { engine.RunFrames(n, kFrame); }
    /// Whole frames covering `seconds`.
    void RunFor(float seconds) { Frames(static_cast<int>(std::ceil(seconds / kFrame - 1e-4f))); }

    static Vector2 CenterOf(const engine::Selectable* widget) {
        return engine::UISystem::ScreenCenterOf(*widget->rectTransform());
    }
    /// A screen point on the right half that no widget covers (the view: looking).
    static Vector2 OpenView() {
        return {static_cast<float>(engine::Screen::width) * 0.62f,
                static_cast<float>(engine::Screen::height) * 0.6f};
    }
    void FingerDown(int finger, Vector2 at) { engine::InputQueue::TouchBegin(finger, at); }
    void FingerMove(int finger, Vector2 to) { engine::InputQueue::TouchMove(finger, to); }
    void FingerUp(int finger, Vector2 at) { engine::InputQueue::TouchEnd(finger, at); }

    /// Screen pixels per canvas unit of the HUD canvas.
    float PixelsPerUnit() const { return hud.stick->rectTransform()->layout().scaleFactor; }

    fps::InputControl& Input() const { return *hud.rig.input; }
    fps::WeaponBehavior& Weapon(int index) const { return *hud.rig.weapons->weaponOrder[index].get(); }
    fps::WeaponBehavior* InHand() const { return hud.rig.weapons->CurrentWeapon(); }
    GameObject* MeshOf(int index) const { return Weapon(index).Mesh(); }

    engine::LogCapture log;  // before the engine: its teardown still logs
    engine::Engine engine;
    engine::UISystem* ui = nullptr;
    std::vector<engine::Sprite> crosshairPictures;
    HudDef def;
    HudObjects hud;
    bool expectErrors = false;  // the test checks its error lines itself
};

}  // namespace hud_test
