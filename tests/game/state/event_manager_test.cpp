// The bus's fixed set of actions, and the manager rule built on it: a manager
// that subscribes when enabled and unsubscribes when disabled leaves exactly
// one handler however often its level restarts, and none once it is gone.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "game/state/event_manager.h"

namespace {

// Checks the bus at two levels: first the table of actions itself, then how subscriptions behave
// as their owners are switched on, switched off and destroyed. The table must give the same
// addresses, names and order as the list below, so a new action needs a row at the matching
// position. ManagerProbe stands in for a manager, and its counters show which handlers a call
// reached. The actions are static and outlive any engine, so the manager tests clear them before
// and after.
TEST(EventManager, HoldsTheActionsInDeclarationOrder) {
    using E = _EventManager;
    const struct {
        GameAction* action;
        const char* name;
    } expected[] = {
        {&E::FirePressed, "FirePressed"},
        {&E::FireReleased, "FireReleased"},
        {&E::ZoomPressed, "ZoomPressed"},
        {&E::ZoomReleased, "ZoomReleased"},
        {&E::GunChangePressed, "GunChangePressed"},
        {&E::GunChangeReleased, "GunChangeReleased"},
        {&E::RunPressed, "RunPressed"},
        {&E::RunReleased, "RunReleased"},
        {&E::PlayerHealth, "PlayerHealth"},
        {&E::AmmoCount, "AmmoCount"},
        {&E::Reload, "Reload"},
        {&E::Crouch, "Crouch"},
        {&E::SitStand, "SitStand"},
        {&E::ZoomValueChange, "ZoomValueChange"},
        {&E::JumpPressed, "JumpPressed"},
        {&E::JumpUnPressed, "JumpUnPressed"},
        {&E::GamePaused, "GamePaused"},
        {&E::GameFailed, "GameFailed"},
        {&E::GameCompleted, "GameCompleted"},
        {&E::Restart, "Restart"},
        {&E::Resume, "Resume"},
        {&E::Next, "Next"},
        {&E::Home, "Home"},
        {&E::OK, "OK"},
        {&E::AlertMessageShow, "AlertMessageShow"},
        {&E::NextGun, "NextGun"},
        {&E::PrevGun, "PrevGun"},
        {&E::SelectGun, "SelectGun"},
        {&E::PistolsSelect, "PistolsSelect"},
        {&E::SniperSelect, "SniperSelect"},
        {&E::RiflesSelect, "RiflesSelect"},
        {&E::NextWeaponSelection, "NextWeaponSelection"},
        {&E::Back, "Back"},
        {&E::buyClick, "buyClick"},
        {&E::MoreApps, "MoreApps"},
        {&E::RateUs, "RateUs"},
        {&E::Yes, "Yes"},
        {&E::No, "No"},
    };
    const auto& all = E::AllActions();
    // An assertion, because the loop indexes expected by the size of the bus's table and would run
    // past the end if the bus had more actions.
    ASSERT_EQ(all.size(), std::size(expected));
    for (std::size_t i = 0; i < all.size(); ++i) {
        // Address and name are checked separately: the right action could carry the wrong name,
        // and the right name could belong to another action.
        EXPECT_EQ(all[i], expected[i].action) << i;
        EXPECT_STREQ(all[i]->name(), expected[i].name) << i;
    }
}

struct Counter {
    int count = 0;
    void Add() { ++count; }
};

TEST(EventManager, ClearAllEmptiesEveryAction) {
    // Sized once and not grown afterwards, because the actions keep the addresses of its elements.
    std::vector<Counter> counters(_EventManager::kActionCount);
    for (std::size_t i = 0; i < counters.size(); ++i) {
        // The same object and method are subscribed twice, so ClearAll has to leave nothing behind
        // even where an action holds a repeated handler.
        _EventManager::AllActions()[i]->Subscribe(&counters[i], &Counter::Add);
        _EventManager::AllActions()[i]->Subscribe(&counters[i], &Counter::Add);
    }
    _EventManager::ClearAll();
    for (std::size_t i = 0; i < counters.size(); ++i) {
        GameAction& action = *_EventManager::AllActions()[i];
        EXPECT_TRUE(action.IsEmpty()) << action.name();
        // Invoking an empty action is allowed. The counter shows that no handler is reached, which
        // checks more than what IsEmpty reports.
        action.Invoke();
        EXPECT_EQ(counters[i].count, 0) << action.name();
    }
}

// Follows the managers' rule on two actions: subscribes in OnEnable, unsubscribes
// in OnDisable, in the same order.
class ManagerProbe : public engine::Behaviour {
  public:
    int zooms = 0;
    int plays = 0;
    // Static so that it collects names from all probes and still holds them after a probe is
    // destroyed. For the same reason the fixture has to clear it before each test.
    static inline std::vector<std::string> playedBy;  // object names, in call order
    // Each pair of object and method given here must be given again in OnDisable; a pair left out
    // there would stay on the bus after the manager is switched off.
    void OnEnable() override {
        _EventManager::ZoomValueChange.Subscribe(this, &ManagerProbe::ZoomValueChange);
        _EventManager::Next.Subscribe(this, &ManagerProbe::Play);
    }
    void OnDisable() override {
        _EventManager::ZoomValueChange.Unsubscribe(this, &ManagerProbe::ZoomValueChange);
        _EventManager::Next.Unsubscribe(this, &ManagerProbe::Play);
    }
    void ZoomValueChange() { ++zooms; }
    void Play() {
        ++plays;
        playedBy.push_back(name());
    }
};

class ManagerRuleTest : public testing::Test {
  protected:
    void SetUp() override {
        _EventManager::ClearAll();
        ManagerProbe::playedBy.clear();
    }
    void TearDown() override { _EventManager::ClearAll(); }
    engine::Engine engine;
};

TEST_F(ManagerRuleTest, EnableAndDisableCyclesLeaveOneHandlerWhileEnabled) {
    using Toggle = std::function<void(engine::GameObject&, ManagerProbe&, bool)>;
    // Both toggles take the object and the component and ignore one of them, so a single table can
    // mix the two ways of switching off.
    const Toggle byObject = [](engine::GameObject& o, ManagerProbe&, bool on) { o.SetActive(on); };
    const Toggle byComponent = [](engine::GameObject&, ManagerProbe& m, bool on) { m.SetEnabled(on); };
    const struct {
        const char* label;
        Toggle toggle;
        int restarts;
        bool enabledAtEnd;
    } cases[] = {
        {"level restarted once", byObject, 1, true},
        {"level restarted several times", byObject, 5, true},
        {"component switched off and on several times", byComponent, 4, true},
        {"left switched off", byObject, 3, false},
        {"component left switched off", byComponent, 2, false},
    };
    // With 5 restarts the probe is enabled 6 times and disabled 5 times, leaving 1 handler. A row
    // that ends switched off gets one more disable: 3 restarts make 4 of each, leaving 0.
    for (const auto& c : cases) {
        _EventManager::ClearAll();
        engine::GameObject* hud = engine::GameObject::Create("HUD");
        ManagerProbe* manager = hud->AddComponent<ManagerProbe>();
        engine.RunFrames(1);
        for (int i = 0; i < c.restarts; ++i) {
            c.toggle(*hud, *manager, false);
            engine.RunFrames(1);
            c.toggle(*hud, *manager, true);
            engine.RunFrames(1);
        }
        if (!c.enabledAtEnd) c.toggle(*hud, *manager, false);
        // Serves twice: as the number of handlers on each action, and as the number of zooms
        // counted after the single Invoke below.
        const std::size_t live = c.enabledAtEnd ? 1 : 0;
        EXPECT_EQ(_EventManager::ZoomValueChange.Count(), live) << c.label;
        EXPECT_EQ(_EventManager::Next.Count(), live) << c.label;
        _EventManager::ZoomValueChange.Invoke();
        EXPECT_EQ(manager->zooms, static_cast<int>(live)) << c.label;
        // Done after the last use of manager, which goes away with its object. The frame that
        // follows lets the removal finish before the next case builds its own HUD.
        engine::Destroy(hud);
        engine.RunFrames(1);
    }
}

TEST_F(ManagerRuleTest, AManagerWaitingInAnInactiveObjectHasNotSubscribed) {
    engine::GameObject* dialogs = engine::GameObject::Create("UIManagers");
    // Must come before AddComponent. On an active object the probe would be enabled, and would
    // subscribe, as soon as it was added.
    dialogs->SetActive(false);
    ManagerProbe* manager = dialogs->AddComponent<ManagerProbe>();
    EXPECT_TRUE(_EventManager::Next.IsEmpty());
    dialogs->SetActive(true);
    // No frame is run after SetActive(true), so the one play also shows that the subscription is
    // made during activation and not at the next update.
    _EventManager::Next.Invoke();
    EXPECT_EQ(manager->plays, 1);
}

TEST_F(ManagerRuleTest, DestroyingTheManagerLeavesNoHandler) {
    engine::GameObject* hud = engine::GameObject::Create("HUD");
    hud->AddComponent<ManagerProbe>();
    engine.RunFrames(1);
    // The probe is not disabled by hand, so destruction itself has to lead to OnDisable. Otherwise
    // the bus would keep a pointer to an object that is gone.
    engine::Destroy(hud);
    engine.RunFrames(1);
    EXPECT_TRUE(_EventManager::ZoomValueChange.IsEmpty());
    EXPECT_TRUE(_EventManager::Next.IsEmpty());
}

// Leaving the level for the main menu: the level's Next handler is gone with its
// scene, so the menu's play button reaches only the menu's manager.
TEST_F(ManagerRuleTest, AfterLeavingTheLevelNextReachesOnlyTheNewManager) {
    engine::GameObject* level = engine::GameObject::Create("LevelManagers");
    level->AddComponent<ManagerProbe>();
    engine.RunFrames(1);
    engine::Destroy(level);
    engine.RunFrames(1);
    engine::GameObject::Create("MenuManagers")->AddComponent<ManagerProbe>();
    engine.RunFrames(1);
    // Had the level's handler survived, its name would come before "MenuManagers" in the list.
    // Names are compared because the level's probe no longer exists and its plays counter cannot
    // be read.
    _EventManager::Next.Invoke();
    EXPECT_EQ(ManagerProbe::playedBy, (std::vector<std::string>{"MenuManagers"}));
}

}  // namespace
