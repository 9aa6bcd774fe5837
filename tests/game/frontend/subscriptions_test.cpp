// The managers of the main menu, the gun shop and the level dialogs on the
// event bus, in one table: however often their scene is loaded again, each
// action they serve holds exactly one entry, theirs; switched off or left,
// they hold none. A manager that subscribed twice would run every button twice.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "game/frontend/main_menu_ui_manager.h"
#include "game/frontend/ui_manager.h"
#include "game/level/game_ui_manager.h"
#include "game/state/event_manager.h"
#include "menu_test_fixture.h"

namespace {

using menu_test::MenuSceneTest;

class SubscriptionsTest : public MenuSceneTest {};

struct ServingScreen {
    const char* scene;
    std::vector<GameAction*> served;
    std::function<size_t()> ownEntries;  // the entries of one action that are the manager's own
};

TEST_F(SubscriptionsTest, EachLoadLeavesOneEntryPerActionAndLeavingOrSwitchingOffLeavesNone) {
    using E = _EventManager;
    const ServingScreen kScreens[] = {
        {"MainMenu",
         {&E::Next, &E::MoreApps, &E::RateUs, &E::Yes, &E::No},
         [this] { return E::Next.CountOf(On<MainMenuUIManager>("UIManagers"), &MainMenuUIManager::Play); }},
        {"GunSelection",
         {&E::NextGun, &E::PrevGun, &E::PistolsSelect, &E::SniperSelect, &E::RiflesSelect,
          &E::NextWeaponSelection, &E::Back, &E::buyClick},
         [this] { return E::NextGun.CountOf(On<_UIManager>("UIManagers"), &_UIManager::NextGun); }},
        {"GamePlay",
         {&E::GamePaused, &E::GameFailed, &E::GameCompleted, &E::Resume, &E::Restart, &E::Next, &E::Home,
          &E::OK, &E::RateUs, &E::AlertMessageShow},
         [this] {
             return E::GameCompleted.CountOf(On<_GameUIManager>("UIManagers"),
                                             &_GameUIManager::GameCompleted);
         }},
    };
    for (const ServingScreen& screen : kScreens) {
        SCOPED_TRACE(screen.scene);
        for (int load = 0; load < 3; ++load) {
            SCOPED_TRACE("load " + std::to_string(load + 1));
            Open(screen.scene);
            for (GameAction* action : screen.served) EXPECT_EQ(action->Count(), 1u) << action->name();
            EXPECT_EQ(screen.ownEntries(), 1u);
        }
        Named("UIManagers")->SetActive(false);
        for (GameAction* action : screen.served)
            EXPECT_EQ(action->Count(), 0u) << action->name() << " once the manager is off";
        Named("UIManagers")->SetActive(true);
        for (GameAction* action : screen.served)
            EXPECT_EQ(action->Count(), 1u) << action->name() << " once it is on again";
        Open("ModeSelection");
        for (GameAction* action : screen.served)
            EXPECT_EQ(action->Count(), 0u) << action->name() << " once the scene is left";
    }
}

}  // namespace
