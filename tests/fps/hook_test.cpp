// The player package's hooks: several listeners on one hook, each kept by its
// own connection, so one listener going away leaves the others in place.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "fps/hook.h"
#include "fps/hooks.h"

namespace fps {
namespace {

TEST(HookTest, EveryConnectedListenerRunsAndDroppingOneLeavesTheOthers) {
    Hook<void(int)> hook;
    std::vector<std::string> calls;
    HookConnection first = hook.Connect([&](int v) { calls.push_back("first " + std::to_string(v)); });
    HookConnection second = hook.Connect([&](int v) { calls.push_back("second " + std::to_string(v)); });
    ASSERT_TRUE(hook);
    hook(1);
    first.Disconnect();
    hook(2);
    EXPECT_EQ(calls, (std::vector<std::string>{"first 1", "second 1", "second 2"}));
    EXPECT_FALSE(first.connected());
    EXPECT_TRUE(second.connected());
    { const HookConnection scoped = std::move(second); }
    EXPECT_FALSE(hook) << "the last connection went out of scope";
}

TEST(HookTest, AListenerDroppedDuringACallDoesNotRunAndOneAddedRunsFromTheNextCall) {
    Hook<void()> hook;
    std::vector<std::string> calls;
    HookConnection later;
    HookConnection added;
    HookConnection first = hook.Connect([&] {
        calls.push_back("first");
        later.Disconnect();
        if (!added.connected()) added = hook.Connect([&] { calls.push_back("added"); });
    });
    later = hook.Connect([&] { calls.push_back("later"); });
    hook();
    hook();
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "first", "added"}));
}

TEST(HookTest, AQuestionIsYesWhenAnyListenerSaysSo) {
    Hook<bool(int)> onWidget;
    EXPECT_FALSE(onWidget(3)) << "no listener: no";
    const HookConnection none = onWidget.Connect([](int) { return false; });
    EXPECT_FALSE(onWidget(3));
    const HookConnection three = onWidget.Connect([](int pointer) { return pointer == 3; });
    EXPECT_TRUE(onWidget(3));
    EXPECT_FALSE(onWidget(4));
}

TEST(HookTest, ResetUnplugsEveryListenerAndTheirConnectionsKnowIt) {
    Hook<void()> hook;
    int calls = 0;
    HookConnection a = hook.Connect([&] { ++calls; });
    hook.Reset();
    hook();
    EXPECT_EQ(calls, 0);
    EXPECT_FALSE(a.connected());
    a = hook.Connect([&] { ++calls; });  // assigning over a dead connection is fine
    hook();
    EXPECT_EQ(calls, 1);
}

// The package's reset between scenes and tests unplugs the animal head-shot rule and
// the enemy death as it does the others.
TEST(HookTest, ThePackagesResetUnplugsTheAnimalAndDeathHooksToo) {
    const HookConnection headShot = Hooks::animalHeadShot.Connect([](const AnimalHeadShot&) {});
    const HookConnection death = Hooks::enemyKilled.Connect([](engine::GameObject&) {});
    const HookConnection kill = Hooks::characterKilled.Connect([](CharacterDamage&) {});
    ASSERT_TRUE(Hooks::animalHeadShot && Hooks::enemyKilled && Hooks::characterKilled);
    Hooks::Reset();
    EXPECT_FALSE(Hooks::animalHeadShot) << "the animal head-shot rule stayed plugged in";
    EXPECT_FALSE(Hooks::enemyKilled);
    EXPECT_FALSE(Hooks::characterKilled);
}

}  // namespace
}  // namespace fps
