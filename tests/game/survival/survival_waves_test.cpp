// The waves: the countdown, pickups and spawn of a wave, the death reports that
// finish it and the messages, the end of the run after wave 21, the failed
// dialog's timing, and the two faults mended: a death reported once the
// wave's count is used up, and a second hand-over.
#include <gtest/gtest.h>

#include "tests/game/survival/survival_fixture.h"

namespace survival_test {
namespace {

class WavesTest : public SurvivalFixture {
  protected:
    void TearDown() override {
        ForgiveMissingScreen();
        SurvivalFixture::TearDown();
    }
};

TEST_F(WavesTest, TheCountdownRunsTwentySecondsThenTheWaveAppearsWithItsMessage) {
    SurvivalModeController* c = Controller(Every(3), Every(2));
    engine.Frame(kFrame);
    c->SetPlayer();
    EXPECT_EQ(rig.body->transform().position(), (Vector3{5, 0, 7})) << "the player is put at its start";
    EXPECT_TRUE(timer->isTime);
    EXPECT_FLOAT_EQ(timer->time, SurvivalModeController::kCountdownSeconds);
    EXPECT_EQ(c->totalEnemies, 5);
    Run(1);
    EXPECT_EQ(timer->TimerText->text, "00:19");
    Run(18.9f);
    EXPECT_EQ(Alive(), 0) << "no one before the countdown ends";
    Run(0.2f);
    EXPECT_EQ(CountNamed("Soldier"), 3);
    EXPECT_EQ(CountNamed("Dog"), 2);
    EXPECT_TRUE(wavePanel->activeSelf());
    EXPECT_EQ(waveText->text, "Hostiles In Bound...!");
    EXPECT_FALSE(timer->TimerObject->activeSelf()) << "the countdown hides itself once run out";
    Run(3);
    EXPECT_FALSE(wavePanel->activeSelf()) << "the message shows for 3 s";
}

TEST_F(WavesTest, AWaveOfThreeSoldiersAndTwoDogsNeedsExactlyFiveDeaths) {
    SurvivalModeController* c = Controller(Every(3), Every(2));
    engine.Frame(kFrame);
    c->SetPlayer();
    Run(20.1f);
    auto soldiers = GameObject::FindObjectsOfType<fps::CharacterDamage>();
    auto dogs = GameObject::FindObjectsOfType<EnemyDogAI>();
    ASSERT_EQ(soldiers.size() + dogs.size(), 5u);
    for (auto* s : soldiers) s->ApplyDamage(1000);
    dogs[0]->ApplyDamage(1000);
    EXPECT_EQ(c->waveNo, 0);
    EXPECT_EQ(c->totalEnemies, 1);
    EXPECT_EQ(c->KillsText->text, "4/5");
    dogs[0]->ApplyDamage(1000);  // dead already: no second report
    EXPECT_EQ(c->totalEnemies, 1);
    timer->time = 3;
    dogs[1]->ApplyDamage(1000);
    EXPECT_EQ(c->waveNo, 1);
    EXPECT_EQ(waveText->text, "Wave # 1  Completed...!");
    EXPECT_TRUE(wavePanel->activeSelf());
    EXPECT_FLOAT_EQ(timer->time, 20) << "the next countdown starts in the same frame";
    EXPECT_EQ(c->totalEnemies, 5);
}

TEST_F(WavesTest, PickupsDropOnTheirWavesWithTheirSound) {
    // Waves 0 and 3: health and ammunition; waves 1 and 4: none; waves 2 and 5: health.
    struct Row {
        int wave;
        int health, ammo;
    };
    const Row rows[] = {{0, 1, 1}, {1, 0, 0}, {2, 1, 0}, {3, 1, 1}, {4, 0, 0}, {5, 1, 0}};
    SurvivalModeController* c = Controller(Every(1), Every(0));
    engine.Frame(kFrame);
    for (const Row& row : rows) {
        SCOPED_TRACE("wave " + std::to_string(row.wave + 1));
        const int health = CountNamed("Health"), ammo = CountNamed("Ammo");
        source->Stop();
        if (row.wave == 0)
            c->SetPlayer();
        else
            ASSERT_EQ(KillAll(), 1);
        EXPECT_EQ(c->waveNo, row.wave);
        EXPECT_EQ(CountNamed("Health") - health, row.health);
        EXPECT_EQ(CountNamed("Ammo") - ammo, row.ammo);
        // The completed sound of the wave before plays with them.
        const int completedSound = row.wave == 0 ? 0 : 1;
        EXPECT_EQ(source->oneShotCount(), row.health + row.ammo + completedSound);
        for (GameObject* g : {FindNamed("Health"), FindNamed("Ammo")}) {
            if (!g) continue;
            const Vector3 p = g->transform().position();
            EXPECT_TRUE(p.z == 0 && p.x <= -10 && p.x >= -16) << "on a drop point";
        }
        Run(20.1f);
    }
}

TEST_F(WavesTest, CompletingTheLastWaveAnnouncesTwentyOneAndEndsTheRun) {
    SurvivalModeController* c = Controller(Every(1), Every(0));
    engine.Frame(kFrame);
    c->SetPlayer();
    for (int w = 0; w < SurvivalModeController::kWaves; ++w) {
        Run(20.1f);
        ASSERT_EQ(KillAll(), 1) << "wave " << w + 1;
    }
    EXPECT_EQ(c->waveNo, 21);
    EXPECT_EQ(waveText->text, "Wave # 21  Completed...!");
    EXPECT_TRUE(c->runOver);
    EXPECT_TRUE(log.Contains("complete dialog"));
    Run(25);
    EXPECT_EQ(Alive(), 0) << "nothing more spawns";
}

TEST_F(WavesTest, WithOneSpawnPointTheWholeWaveAppearsThere) {
    SurvivalModeController* c = Controller(Every(4), Every(2), 1);
    engine.Frame(kFrame);
    c->SetPlayer();
    Run(20.1f);
    for (const char* name : {"Soldier", "Dog"})
        GameObject::ForEachLoadedObject([&](GameObject& g) {
            if (g.name == name) {
                EXPECT_EQ(g.transform().position(), (Vector3{30, 0, 30}));
            }
        });
}

// Mended: as first written the count went on below 0, and a report then showed "-1 left".
TEST_F(WavesTest, ADeathReportedOnceTheCountIsUsedUpCountsForNothing) {
    SurvivalModeController* c = Controller(Every(1), Every(0));
    engine.Frame(kFrame);
    c->SetPlayer();
    for (int w = 0; w < SurvivalModeController::kWaves; ++w) {
        Run(20.1f);
        KillAll();
    }
    ASSERT_EQ(c->totalEnemies, 0);
    const std::string shown = c->KillsText->text;
    c->KillsUpdate();
    c->KillsUpdate();
    EXPECT_EQ(c->totalEnemies, 0);
    EXPECT_EQ(c->waveNo, 21) << "no wave completed by it";
    EXPECT_EQ(c->KillsText->text, shown);
    EXPECT_EQ(waveText->text, "Wave # 21  Completed...!");
    ExpectLogged("a death was reported with no enemy of wave 21 left; it is not counted");
}

TEST_F(WavesTest, AnEnemyOfAnEarlierWaveDoesNotCountTowardTheNext) {
    SurvivalModeController* c = Controller(Every(2), Every(0));
    engine.Frame(kFrame);
    c->SetPlayer();
    Run(20.1f);
    auto soldiers = GameObject::FindObjectsOfType<fps::CharacterDamage>();
    ASSERT_EQ(soldiers.size(), 2u);
    c->KillsUpdate();  // a report from outside the wave's own enemies (a scene control)
    soldiers[0]->ApplyDamage(1000);
    ASSERT_EQ(c->waveNo, 1) << "two reports finish a wave of two";
    soldiers[1]->ApplyDamage(1000);  // wave 1's straggler dies during wave 2's countdown
    EXPECT_EQ(c->totalEnemies, 2);
    EXPECT_EQ(c->KillsText->text, "0/2");
    ExpectLogged("an enemy of wave 1 died during wave 2; it is not counted");
}

// Mended: a second SetPlayer (the ground volume entered again) moved the player back
// to its start and started a second spawn of the current wave.
TEST_F(WavesTest, TheHandOverHappensOnce) {
    SurvivalModeController* c = Controller(Every(3), Every(1));
    engine.Frame(kFrame);
    c->SetPlayer();
    Run(5);
    rig.body->transform().SetPosition({-20, 0, -20});
    c->SetPlayer();
    c->SkipCutScene();
    EXPECT_EQ(rig.body->transform().position(), (Vector3{-20, 0, -20})) << "not moved back";
    Run(16);
    EXPECT_EQ(Alive(), 4) << "one spawn of wave 1";
    EXPECT_EQ(c->totalEnemies, 4);
    Run(25);
    EXPECT_EQ(Alive(), 4);
}

// Mended: a kill after the player's death finished its wave, and the next wave's
// countdown ran and its soldiers spawned behind the failed dialog.
TEST_F(WavesTest, AKillAfterThePlayersDeathFinishesNoWave) {
    SurvivalModeController* c = Controller(Every(1), Every(0));
    engine.Frame(kFrame);
    c->SetPlayer();
    Run(20.1f);
    ASSERT_EQ(Alive(), 1);
    rig.player->ApplyDamage(1000);
    KillAll();
    EXPECT_EQ(c->waveNo, 0);
    EXPECT_EQ(c->KillsText->text, "0/1");
    Run(25);
    EXPECT_EQ(Alive(), 0) << "no next wave spawns";
    ExpectLogged("the run is over; the death of an enemy of wave 1 is not counted");
}

TEST_F(WavesTest, ThePlayersDeathShowsTheFailedDialogFiveSecondsLater) {
    SurvivalModeController* c = Controller(Every(1), Every(0));
    engine.Frame(kFrame);
    c->SetPlayer();
    Run(1);
    rig.player->ApplyDamage(1000);
    EXPECT_TRUE(c->runOver);
    Run(4.9f);
    EXPECT_FALSE(log.Contains("failed dialog"));
    Run(0.2f);
    EXPECT_TRUE(log.Contains("failed dialog"));
}

}  // namespace
}  // namespace survival_test
