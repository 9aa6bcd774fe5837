// The four screen controllers: every button handler raises exactly the bus
// action of its name (main menu play raises Next; reload only for button 0),
// and the HUD controller asks for health then ammo once each frame.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "action_recorder.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "game/state/event_manager.h"
#include "game/state/game_ui_controller.h"
#include "game/state/main_menu_ui_controller.h"
#include "game/state/player_ui_controller.h"
#include "game/state/ui_controller.h"

namespace {

using Names = std::vector<std::string>;

// Presses the controllers' handlers directly and watches the event bus to see which actions come
// out. ActionRecorder subscribes to the whole bus, so comparing its list with the expected names
// also catches an extra, repeated or misplaced action. The bus is static and outlives a test, so
// it is cleared on both sides. A recorder has to be created inside the test body, after SetUp,
// because ClearAll would remove its subscriptions.
class ControllersTest : public testing::Test {
  protected:
    void SetUp() override { _EventManager::ClearAll(); }
    void TearDown() override { _EventManager::ClearAll(); }

    // Declared first because members are built in this order and the controllers below are created
    // as objects of a running engine. SetUp comes after all of them, so its ClearAll would also
    // drop a subscription made during their creation.
    engine::Engine engine;
    _GameUIController* game = engine::GameObject::Create("GameUI")->AddComponent<_GameUIController>();
    _PlayerUIController* player = engine::GameObject::Create("PlayerUI")->AddComponent<_PlayerUIController>();
    _UIController* shop = engine::GameObject::Create("GunShopUI")->AddComponent<_UIController>();
    MainMenuUIController* menu =
        engine::GameObject::Create("MainMenuUI")->AddComponent<MainMenuUIController>();
};

TEST_F(ControllersTest, EachHandlerRaisesExactlyItsOwnAction) {
    // The handler column tells apart rows that expect the same action: both the game screen and
    // the main menu raise RateUs, and Next comes from the game screen's Next as well as from the
    // menu's Play. Each lambda has its own type, so std::function is what lets them share a
    // column.
    const struct {
        const char* handler;
        std::function<void()> press;
        const char* action;
    } cases[] = {
        {"_GameUIController::GamePaused", [&] { game->GamePaused(); }, "GamePaused"},
        {"_GameUIController::GameFailed", [&] { game->GameFailed(); }, "GameFailed"},
        {"_GameUIController::GameCompleted", [&] { game->GameCompleted(); }, "GameCompleted"},
        {"_GameUIController::Restart", [&] { game->Restart(); }, "Restart"},
        {"_GameUIController::Resume", [&] { game->Resume(); }, "Resume"},
        {"_GameUIController::Next", [&] { game->Next(); }, "Next"},
        {"_GameUIController::Home", [&] { game->Home(); }, "Home"},
        {"_GameUIController::OK", [&] { game->OK(); }, "OK"},
        {"_GameUIController::RateUs", [&] { game->RateUs(); }, "RateUs"},

        {"_PlayerUIController::FirePressed", [&] { player->FirePressed(); }, "FirePressed"},
        {"_PlayerUIController::FireReleased", [&] { player->FireReleased(); }, "FireReleased"},
        {"_PlayerUIController::ZoomPressed", [&] { player->ZoomPressed(); }, "ZoomPressed"},
        {"_PlayerUIController::ZoomReleased", [&] { player->ZoomReleased(); }, "ZoomReleased"},
        {"_PlayerUIController::GunChangePressed", [&] { player->GunChangePressed(); }, "GunChangePressed"},
        {"_PlayerUIController::GunChangeReleased", [&] { player->GunChangeReleased(); }, "GunChangeReleased"},
        {"_PlayerUIController::RunPressed", [&] { player->RunPressed(); }, "RunPressed"},
        {"_PlayerUIController::RunReleased", [&] { player->RunReleased(); }, "RunReleased"},
        {"_PlayerUIController::Reload(0)", [&] { player->Reload(0); }, "Reload"},
        {"_PlayerUIController::ZoomValueChange", [&] { player->ZoomValueChange(); }, "ZoomValueChange"},
        {"_PlayerUIController::JumpPressed", [&] { player->JumpPressed(); }, "JumpPressed"},
        {"_PlayerUIController::JumpUnPressed", [&] { player->JumpUnPressed(); }, "JumpUnPressed"},

        {"_UIController::NextGun", [&] { shop->NextGun(); }, "NextGun"},
        {"_UIController::PrevGun", [&] { shop->PrevGun(); }, "PrevGun"},
        {"_UIController::PistolsSelect", [&] { shop->PistolsSelect(); }, "PistolsSelect"},
        {"_UIController::SniperSelect", [&] { shop->SniperSelect(); }, "SniperSelect"},
        {"_UIController::RiflesSelect", [&] { shop->RiflesSelect(); }, "RiflesSelect"},
        {"_UIController::NextWeaponSelection", [&] { shop->NextWeaponSelection(); }, "NextWeaponSelection"},
        {"_UIController::Back", [&] { shop->Back(); }, "Back"},
        {"_UIController::buyClick", [&] { shop->buyClick(); }, "buyClick"},

        {"MainMenuUIController::Play", [&] { menu->Play(); }, "Next"},
        {"MainMenuUIController::MoreApps", [&] { menu->MoreApps(); }, "MoreApps"},
        {"MainMenuUIController::RateUs", [&] { menu->RateUs(); }, "RateUs"},
        {"MainMenuUIController::Yes", [&] { menu->Yes(); }, "Yes"},
        {"MainMenuUIController::No", [&] { menu->No(); }, "No"},
    };
    ActionRecorder recorder;
    for (const auto& c : cases) {
        // Empties the list so that it holds only what the next press raises.
        recorder.Clear();
        c.press();
        // Compares the complete list, so a handler that raises its action twice fails as surely as
        // one that raises the wrong action.
        EXPECT_EQ(recorder.fired(), Names{c.action}) << c.handler;
    }
}

TEST_F(ControllersTest, ReloadRaisesReloadOnlyForButtonZero) {
    // The row with −1 shows that the handler accepts exactly 0 and not merely anything below 1.
    const struct {
        int button;
        Names fired;
    } cases[] = {{0, {"Reload"}}, {1, {}}, {2, {}}, {-1, {}}};
    ActionRecorder recorder;
    for (const auto& c : cases) {
        recorder.Clear();
        player->Reload(c.button);
        EXPECT_EQ(recorder.fired(), c.fired) << c.button;
    }
}

// The reload button pressed while no HUD listens (between scenes, say): nothing is
// logged, and the press is not held back for whoever subscribes next.
TEST_F(ControllersTest, ReloadWithNoSubscriberIsHarmlessAndNotDeliveredLater) {
    // Confirms the premise: SetUp has cleared the bus and no recorder exists yet, so the next two
    // presses have no listener.
    ASSERT_TRUE(_EventManager::Reload.IsEmpty());
    engine::LogCapture log;
    player->Reload(0);
    player->Reload(0);
    // The streamed text is evaluated only when the check fails, which means there is at least one
    // line. front() is therefore not called on an empty list.
    EXPECT_TRUE(log.Lines().empty()) << log.Lines().front().text;
    // Subscribes only now, after two presses have gone by. Had they been held back, the list would
    // contain more than the single "Reload" from the third press.
    ActionRecorder recorder;
    player->Reload(0);
    EXPECT_EQ(recorder.fired(), Names{"Reload"}) << "only the press made while subscribed arrives";
}

TEST_F(ControllersTest, EachFrameRaisesPlayerHealthThenAmmoCountAndNothingElse) {
    ActionRecorder recorder;
    // Three frames must give six names in alternating order. That rules out a controller that
    // raises the pair only once, or that groups all the health requests before the ammo ones.
    for (int frames : {1, 3}) {
        recorder.Clear();
        // The other three controllers are alive during these frames too, so the exact comparison
        // also shows that they raise nothing on their own.
        engine.RunFrames(frames);
        Names expected;
        for (int i = 0; i < frames; ++i) expected.insert(expected.end(), {"PlayerHealth", "AmmoCount"});
        EXPECT_EQ(recorder.fired(), expected) << frames;
    }
}

TEST_F(ControllersTest, ADisabledHudRaisesNothingPerFrame) {
    ActionRecorder recorder;
    // The recorder stays subscribed, so an empty list means that the HUD raised nothing, not that
    // nobody was listening. It is disabled before the first frame, so no earlier update can have
    // left a name behind.
    player->SetEnabled(false);
    engine.RunFrames(2);
    EXPECT_TRUE(recorder.fired().empty());
}

}  // namespace
