// The level layout's own bindings, as the HUD step applies them: each thumb
// button and the pause button call their handlers (the pairing is written in
// the layout, beside each widget), each read-out gets the component that
// writes it, and every thumb control is one that a keyboard player's view hides.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_system.h"
#include "fps/player_rig_template.h"
#include "game/enemies/hit_direction.h"
#include "game/level/ammo_bullets.h"
#include "game/level/level_steps.h"
#include "game/level/player_health.h"
#include "game/level/touch_controls.h"
#include "game/level/touch_move_stick.h"
#include "game/state/event_manager.h"
#include "game/state/game_ui_controller.h"
#include "scenes/level_hud.h"

namespace {

// Counts how often one event fires while the object is in scope. The destructor unsubscribes the
// same object and method pair that the constructor subscribed, so the event, which outlives the
// counter, never calls into a dead stack object. Copying is deleted because a copy would not be
// subscribed itself, yet its destructor would still unsubscribe.
class Heard {
  public:
    explicit Heard(GameAction& action) : action_(action) { action_.Subscribe(this, &Heard::Count); }
    ~Heard() { action_.Unsubscribe(this, &Heard::Count); }
    Heard(const Heard&) = delete;
    Heard& operator=(const Heard&) = delete;
    void Count() { ++times; }
    int times = 0;

  private:
    GameAction& action_;
};

// GoogleTest constructs a new fixture for each test, so the whole HUD is built again every time
// and no test sees presses or handles from another.
class LevelHudBindingsTest : public testing::Test {
  protected:
    LevelHudBindingsTest() {
        engine::Log::SetStderr(false);
        // The events are static and shared by the tests in this process, so earlier subscribers
        // are dropped before the HUD step runs, not after it.
        _EventManager::ClearAll();
        engine.GetOrAddSystem<engine::UISystem>();
        scenes::LevelHudSheet layout;
        layout.modeName = "CLASSIC";
        engine.BeginBuild();
        hud = scenes::BuildLevelHud(layout);
        dialogs.managers = engine::GameObject::Create("UIManagers");
        dialogs.buttons = dialogs.managers->AddComponent<_GameUIController>();
        // The read-out test expects this same number back from the stick, so the two literals must
        // change together.
        sheet.stickRadius = 97;
        parts = LevelSteps::AddHud(hud, rig, dialogs, sheet);
        engine.EndBuild();
    }
    ~LevelHudBindingsTest() override { engine::Log::SetStderr(true); }

    // Declared first so that it is destroyed last: the handles below hold plain pointers to
    // objects built while this engine exists.
    engine::Engine engine;
    HudHandles hud;
    fps::PlayerRig rig;  // no player: only the wiring is looked at
    LevelDialogs dialogs;
    HudStepSheet sheet;
    LevelHudParts parts;
};

}  // namespace

TEST_F(LevelHudBindingsTest, EachButtonOfTheLayoutCallsItsOwnHandler) {
    struct Case {
        const char* name;
        // A pointer to member, so the table can name a handle without a HUD at hand; the loop
        // resolves it against the fixture's hud.
        engine::Button* HudHandles::*button;
        GameAction* onPress;    // nullptr: a click button
        // Must be set in every row, because the loop dereferences it without a check.
        GameAction* onRelease;  // the held button's release, or the click button's click
    };
    const Case cases[] = {
        {"fire", &HudHandles::fire, &_EventManager::FirePressed, &_EventManager::FireReleased},
        {"zoom", &HudHandles::zoom, &_EventManager::ZoomPressed, &_EventManager::ZoomReleased},
        {"run", &HudHandles::run, &_EventManager::RunPressed, &_EventManager::RunReleased},
        {"jump", &HudHandles::jump, &_EventManager::JumpPressed, &_EventManager::JumpUnPressed},
        {"gun change", &HudHandles::gunChange, &_EventManager::GunChangePressed,
         &_EventManager::GunChangeReleased},
        {"reload", &HudHandles::reload, nullptr, &_EventManager::Reload},
        {"pause", &HudHandles::pause, nullptr, &_EventManager::GamePaused},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::Button* button = hud.*c.button;
        ASSERT_NE(button, nullptr);
        // Subscribed before the press so that a release sent too early is counted. For fire,
        // pointer down must give pressed 1 and released 0, then pointer up gives released 1. For
        // reload there is no press event, and one click gives released 1.
        Heard released(*c.onRelease);
        if (c.onPress) {
            Heard pressed(*c.onPress);
            button->onPointerDown.Invoke();
            EXPECT_EQ(pressed.times, 1);
            EXPECT_EQ(released.times, 0) << "pressed, not released";
            button->onPointerUp.Invoke();
        } else {
            button->onClick.Invoke();
        }
        // An exact count, so a handler bound twice fails with 2 just as a missing one fails with
        // 0.
        EXPECT_EQ(released.times, 1);
    }
}

TEST_F(LevelHudBindingsTest, EachReadOutOfTheLayoutIsWrittenByItsComponent) {
    ASSERT_NE(hud.ammoText, nullptr);
    // The component is looked up on the text's own object, then its reference is compared by
    // address, so one that writes to some other text fails.
    auto* ammo = hud.ammoText->gameObject().GetComponent<AmmoBullets>();
    ASSERT_NE(ammo, nullptr);
    EXPECT_EQ(ammo->txt.get(), hud.ammoText);
    EXPECT_EQ(parts.ammo, ammo);

    ASSERT_NE(hud.healthText, nullptr);
    auto* health = hud.healthText->gameObject().GetComponent<PlayerHealth>();
    ASSERT_NE(health, nullptr);
    EXPECT_EQ(health->txt.get(), hud.healthText);
    EXPECT_EQ(parts.health, health);

    ASSERT_NE(hud.hitDirection, nullptr);
    auto* arrow = hud.hitDirection->GetComponent<HitDirection>();
    ASSERT_NE(arrow, nullptr);
    EXPECT_EQ(arrow->direction.get(), hud.hitArrow);

    ASSERT_NE(hud.moveStick, nullptr);
    auto* stick = hud.moveStick->gameObject().GetComponent<TouchMoveStick>();
    ASSERT_NE(stick, nullptr);
    EXPECT_EQ(stick->knob.get(), hud.moveKnob);
    EXPECT_EQ(stick->radius, 97) << "the HUD step's stick radius";
}

TEST_F(LevelHudBindingsTest, TheThumbControlsAreTheStickAndTheSixThumbButtons) {
    ASSERT_NE(parts.thumbs, nullptr);
    // The references are unwrapped to plain pointers so that the two lists compare by object
    // identity.
    std::vector<engine::GameObject*> shown;
    for (const engine::Ref<engine::GameObject>& control : parts.thumbs->controls)
        shown.push_back(control.get());
    const std::vector<engine::GameObject*> expected = {
        &hud.moveStick->gameObject(), &hud.fire->gameObject(), &hud.zoom->gameObject(),
        &hud.jump->gameObject(),      &hud.run->gameObject(),  &hud.gunChange->gameObject(),
        &hud.reload->gameObject()};
    // Vector equality checks length and order too: an eighth control such as pause fails, and so
    // does swapping jump and run.
    EXPECT_EQ(shown, expected);
}
