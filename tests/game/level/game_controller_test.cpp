// The level set-up: kill targets by level, the chosen level's start point and
// enemy group (and what happens when the lists have no entry for the level),
// the per-hit cash effect, and the helicopter's arrival.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/time.h"
#include "level_test_scene.h"

namespace {

using engine::Time;
using level_test::FakeHeliFlight;
using level_test::LevelSceneTest;

// Cases set `_Constants::level` and the sizes in `def` before StartLevel or Load, because the
// set-up works from them as the level starts. Whatever must change between loading and the first
// frame goes between Load and Frames(1).
class GameControllerTest : public LevelSceneTest {};

struct TargetCase {
    int level;
    int totalEnemies;
};

class KillTargetTest : public GameControllerTest, public testing::WithParamInterface<TargetCase> {};

TEST_P(KillTargetTest, SetsTheLevelsKillTargetAndClearsTheKills) {
    _Constants::level = GetParam().level;
    _Constants::totalEnemies = 9;  // what an earlier level left
    _Constants::killCounter = 5;
    def.startPoints = def.enemyGroups = 12;  // so that levels 11 and 12 have their entries
    StartLevel();
    EXPECT_EQ(_Constants::totalEnemies, GetParam().totalEnemies);
    EXPECT_EQ(_Constants::killCounter, 0);
    EXPECT_EQ(GameController::instance.get(), level.setup);
}

// The kill targets follow no formula, so each level is listed. Levels 11 and 12 expect 9, the
// value the test itself stored beforehand: past level 10 the set-up leaves `totalEnemies` alone
// but still clears the kills.
INSTANTIATE_TEST_SUITE_P(Levels, KillTargetTest,
                         testing::Values(TargetCase{1, 4}, TargetCase{2, 7}, TargetCase{3, 8},
                                         TargetCase{4, 11}, TargetCase{5, 12}, TargetCase{6, 13},
                                         TargetCase{7, 15}, TargetCase{8, 18}, TargetCase{9, 20},
                                         TargetCase{10, 15}, TargetCase{11, 9}, TargetCase{12, 9}));

TEST_F(GameControllerTest, PlacesThePlayerAndSwitchesOnOnlyTheLevelsEnemies) {
    for (int chosen : {1, 3, 10}) {
        _Constants::level = chosen;
        Load();
        // Levels count from 1 and the lists from 0, so level 3 uses `starts[2]`. The reference is
        // taken anew after each Load, since every pass loads the level again.
        const engine::Transform& start = *level.starts[static_cast<size_t>(chosen - 1)];
        Frames(1);
        EXPECT_EQ(level.player->transform().position(), start.position()) << "level " << chosen;
        // The angle is compared with a tolerance because turning a rotation into Euler angles
        // rounds.
        EXPECT_NEAR(level.player->transform().eulerAngles().y, start.eulerAngles().y, 1e-3f);
        for (size_t g = 0; g < level.groups.size(); ++g)
            EXPECT_EQ(level.groups[g]->activeSelf(), static_cast<int>(g) == chosen - 1)
                << "level " << chosen << ", group of level " << g + 1;
    }
}

// The list sizes are set separately from the level, so that a level can fall outside either list.
struct MissingEntryCase {
    int level;
    int startPoints;
    int enemyGroups;
};

class MissingEntryTest : public GameControllerTest, public testing::WithParamInterface<MissingEntryCase> {};

TEST_P(MissingEntryTest, ALevelWithoutItsEntriesIsLoggedAndSkipped) {
    const MissingEntryCase& c = GetParam();
    _Constants::level = c.level;
    def.startPoints = c.startPoints;
    def.enemyGroups = c.enemyGroups;
    StartLevel();
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error,
                             "no playerPosiotns entry for level " + std::to_string(c.level)));
    EXPECT_TRUE(
        log.Contains(engine::LogLevel::Error, "no levelAnimies entry for level " + std::to_string(c.level)));
    EXPECT_EQ(level.player->transform().position(), engine::Vector3(0, 0, 0)) << "the player stays put";
    EXPECT_EQ(ShownCount(level.groups), 0);
    EXPECT_TRUE(level.widgets.objective->activeSelf()) << "the rest of the level starts as usual";

    // Called directly, SetPlayerPosition meets the same missing entry and must leave the rotation
    // alone as well.
    level.setup->SetPlayerPosition();
    EXPECT_EQ(level.player->transform().eulerAngles(), engine::Vector3(0, 0, 0));
}

// Level 11 lies just past ten entries, and level 4 is past lists of unequal length. Level 0 would
// give index -1, so the lower bound is checked too. Level 1 meets empty lists.
INSTANTIATE_TEST_SUITE_P(Lists, MissingEntryTest,
                         testing::Values(MissingEntryCase{11, 10, 10}, MissingEntryCase{4, 3, 2},
                                         MissingEntryCase{0, 10, 10}, MissingEntryCase{1, 0, 0}));

TEST_F(GameControllerTest, AnUnsetStartPointIsLogged) {
    Load();
    // The entry is cleared after loading and before the first frame, which is when the player is
    // placed. The list still has its full length here, so this is a different error from a missing
    // entry.
    level.setup->playerPosiotns[0] = nullptr;
    Frames(1);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "playerPosiotns entry for level 1 is not set"));
    EXPECT_EQ(level.player->transform().position(), engine::Vector3(0, 0, 0));
    // An unset start point does not keep the level's enemies from being switched on.
    EXPECT_TRUE(level.groups[0]->activeSelf());
}

TEST_F(GameControllerTest, SetPlayerPositionTurnsThePlayerOnly) {
    _Constants::level = 4;
    StartLevel();
    // The player is first moved off the start point and turned, so that a position taken from the
    // start point would show up as a change.
    level.player->transform().SetPositionAndRotation({1, 2, 3}, engine::Quaternion(1, 0, 0, 0));
    level.setup->SetPlayerPosition();
    EXPECT_EQ(level.player->transform().position(), engine::Vector3(1, 2, 3));
    EXPECT_NEAR(level.player->transform().eulerAngles().y, level.starts[3]->eulerAngles().y, 1e-3f);
}

TEST_F(GameControllerTest, CashEffectsShowTenDollarsEachAndTheirTotal) {
    PlayLevel();
    for (int i = 0; i < 3; ++i) level.setup->ShowKillEffect(10);
    EXPECT_EQ(CountObjects("CashEffect"), 3);
    engine::GameObject::ForEachLoadedObject([](engine::GameObject& g) {
        if (g.name == "CashEffect") {
            EXPECT_EQ(g.GetComponentInChildren<engine::Text>()->text, "10 $");
        }
    });
    EXPECT_EQ(level.widgets.damageCashText->text, "30 $");
    EXPECT_EQ(level.setup->TotalDamage, 30.0f);
    EXPECT_EQ(engine::Prefs::GetInt("totalCoins", 0), 0) << "display only";

    // The two checks bracket a life of two seconds: at 1.9 s all three effects are still there, at
    // 2.1 s they are gone.
    RunFor(1.9f);
    EXPECT_EQ(CountObjects("CashEffect"), 3);
    RunFor(0.2f);
    EXPECT_EQ(CountObjects("CashEffect"), 0);

    level.setup->gameObject().SetActive(false);
    level.setup->gameObject().SetActive(true);
    EXPECT_EQ(level.setup->TotalDamage, 0.0f) << "re-enabling resets the total";
    // With the total back at 0, one more hit shows 10 $ and not 40 $.
    level.setup->ShowKillEffect(10);
    EXPECT_EQ(level.widgets.damageCashText->text, "10 $");
}

TEST_F(GameControllerTest, HelicopterArrivesFortySecondsOfGameTimeLaterOnTheWayPoints) {
    PlayLevel();
    level.setup->EnableHeliCopter();
    RunFor(20.0f);
    Time::timeScale = 0;  // a pause of 5 s delays it by as much
    RunFor(5.0f);
    Time::timeScale = 1;
    // Game time so far is 20 + 19.9 = 39.9 s, as the paused 5 s do not count. The next 0.2 s
    // passes the 40 s mark.
    RunFor(19.9f);
    EXPECT_EQ(CountObjects("Helicopter"), 0);
    RunFor(0.2f);
    ASSERT_EQ(CountObjects("Helicopter"), 1);
    auto flights = engine::GameObject::FindObjectsOfType<FakeHeliFlight>();
    ASSERT_EQ(flights.size(), 1u);
    EXPECT_EQ(flights[0]->calls, 1);
    EXPECT_EQ(flights[0]->received.get(), level.heliWayPoints);
}

TEST_F(GameControllerTest, EachRequestBringsItsOwnHelicopter) {
    PlayLevel();
    level.setup->EnableHeliCopter();
    RunFor(10.0f);
    GameController::instance->EnableHeliCopter();  // as a destroyed helicopter does
    // The requests were made at 0 s and 10 s. At 40.1 s only the first has come due, and at 50.1 s
    // the second has too, so a later request neither replaces nor restarts an earlier one.
    RunFor(30.1f);
    EXPECT_EQ(CountObjects("Helicopter"), 1);
    RunFor(10.0f);
    EXPECT_EQ(CountObjects("Helicopter"), 2);
}

TEST_F(GameControllerTest, AHelicopterWithoutFlightIsLogged) {
    PlayLevel();
    // The template is swapped before the request and builds a bare object with no flight
    // component. The error can only appear once the 40 s wait is over and the object has been
    // created.
    level.setup->HeliCopter = engine::Template("Glider", [] { return engine::GameObject::Create("Glider"); });
    level.setup->EnableHeliCopter();
    RunFor(40.1f);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "'Glider' has nothing that flies way points"));
}

}  // namespace
