// The autoplay bot on the real scenes of the first front end, headless: from a
// fresh install through the menus to the loading of the first classic level,
// the purchase it makes with the coins it has, a level given up through the
// pause dialog when no kill can come, and its stop conditions; and the real
// executable playing the first classic level to its end.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/autoplay/autoplay_bot.h"
#include "app/autoplay/autoplay_stop.h"
#include "app/autoplay/scene_reader.h"
#include "app/command_line.h"
#include "app/game_app.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/scene.h"
#include "engine/core/scene_manager.h"
#include "engine/core/scene_registry.h"
#include "engine/core/screen.h"
#include "engine/core/time.h"
#include "engine/input/input_queue.h"
#include "engine/prefs/prefs.h"
#include "engine/prefs/sqlite_prefs_store.h"
#include "engine/services/application.h"
#include "engine/services/services.h"
#include "game/ads/ads_manager.h"
#include "game/state/constants.h"
#include "game/state/event_manager.h"
#include "scenes/gun_catalogue.h"
#include "tests/app/game_process.h"

namespace ridgefire {
namespace {

constexpr float kFrame = 1.0f / 60.0f;
constexpr long long kMenuFrames = 60 * 90;  // 90 s of play is far more than the menus take

class AutoplayTest : public testing::Test {
  protected:
    AutoplayTest() {
        engine::Log::SetStderr(false);
        engine::Prefs::SetStore(nullptr);  // a fresh in-memory store: a new install
        engine::InputQueue::Clear();
        engine::Application::ClearQuit();
        engine::Screen::Reset();
        engine::Random::InitState(7);
        _Constants::ResetSessionState();
        _EventManager::ClearAll();
        engine::Services::UseHeadless(true);
        RegisterAllScenes();
        AddHeadlessSystems(engine);
    }
    ~AutoplayTest() override {
        engine::InputQueue::Clear();
        engine::Application::ClearQuit();
        engine::Screen::Reset();
        AdsManager::bannerView.reset();
        AdsManager::interstitial.reset();
        engine::Log::SetStderr(true);
    }

    void Open(const std::string& scene) {
        ASSERT_TRUE(engine::SceneRegistry::SelectListFor(scene));
        ASSERT_TRUE(engine.LoadSceneNow(scene));
    }

    /// Plays until the bot has seen the loading overlay (or the frame budget runs out).
    void PlayToLoading(AutoplayBot& bot) {
        for (long long f = 0; f < kMenuFrames; ++f) {
            bot.Step(kFrame);
            engine.Frame(kFrame);
            if (!lines.empty() && lines.back().rfind("loading", 0) == 0) return;
        }
    }

    AutoplayBot::Options Options() {
        AutoplayBot::Options o;
        o.say = [this](const std::string& line) { lines.push_back(line); };
        return o;
    }

    std::vector<std::string> lines;
    engine::LogCapture log;
    engine::Engine engine;
};

TEST_F(AutoplayTest, FreshInstallWalksTheMenusToTheFirstClassicLevel) {
    Open("MainMenu");
    AutoplayBot bot(engine, Options());
    PlayToLoading(bot);

    const std::vector<std::string> expected{"screen MainMenu", "screen GunSelection", "screen ModeSelection",
                                            "screen LevelSelection", "loading level 1 classic"};
    EXPECT_EQ(lines, expected);
    EXPECT_EQ(engine::SceneManager::GetActiveScene().name(), "LevelSelection");
    EXPECT_TRUE(SceneReader::IsShown("loading"));
    // What the screens wrote on the way: the first day's reward of the calendar
    // (claimed, as a player would), the first visit's gun, the classic count.
    EXPECT_EQ(engine::Prefs::GetInt("totalCoins", -1), 500);
    EXPECT_EQ(engine::Prefs::GetInt("DailyProgress", -1), 1);
    EXPECT_EQ(engine::Prefs::GetInt("Sniper0", -1), 1);
    EXPECT_EQ(engine::Prefs::GetInt("LastLevelUnlockClassicMode", -1), 1);
    EXPECT_EQ(_Constants::constSelectedGunType, GunType::Sniper);
    EXPECT_EQ(_Constants::constSelectedGunNumber, 0);
    EXPECT_FALSE(bot.finished());
}

// The shop: the bot looks at every gun, then buys the dearest it can pay for
// (the first of equal price, in shop order) and goes on with it.
TEST_F(AutoplayTest, BuysTheBestGunItCanAfford) {
    for (int coins : {2999, 3000, 6000, 1'000'000}) {
        SCOPED_TRACE(coins);
        engine::Prefs::SetStore(nullptr);
        _Constants::ResetSessionState();
        engine::Prefs::SetInt("totalCoins", coins);
        engine::Prefs::SetInt("Sniper0", 1);  // the first visit's gift, written before the shop opens
        const scenes::GunDef* best = nullptr;
        for (const scenes::GunDef& g : scenes::GunCatalogue::All())
            if (g.price <= coins && (!best || g.price > best->price)) best = &g;
        ASSERT_NE(best, nullptr);

        lines.clear();
        Open("GunSelection");
        AutoplayBot bot(engine, Options());
        for (long long f = 0;
             f < kMenuFrames && engine::SceneManager::GetActiveScene().name() == "GunSelection"; ++f) {
            bot.Step(kFrame);
            engine.Frame(kFrame);
        }
        EXPECT_EQ(engine::SceneManager::GetActiveScene().name(), "ModeSelection");
        EXPECT_EQ(engine::Prefs::GetInt(_Constants::GunOwnershipKey(best->category, best->number), 0), 1);
        EXPECT_EQ(engine::Prefs::GetInt("totalCoins", -1), coins - best->price);
        EXPECT_EQ(_Constants::constSelectedGunType, best->category);
        EXPECT_EQ(_Constants::constSelectedGunNumber, best->number);
    }
}

// A level in which no kill can come: its soldiers are taken out of it as they
// appear. The bot stands its ground for three minutes of the level's clock, then
// says so, pauses and restarts the level from the pause dialog, as a player who
// has had enough would; the level starts again, neither won nor lost.
TEST_F(AutoplayTest, GivesUpALevelWithoutAKillThroughThePauseDialog) {
    Open("MainMenu");
    AutoplayBot bot(engine, Options());
    PlayToLoading(bot);
    for (long long f = 0; f < kMenuFrames && engine::SceneManager::GetActiveScene().name() != "GamePlay";
         ++f) {
        bot.Step(kFrame);
        engine.Frame(kFrame);
    }
    ASSERT_EQ(engine::SceneManager::GetActiveScene().name(), "GamePlay");
    const int level = SceneReader::SceneHandle();
    const double levelStart = engine::Time::time;  // the level's clock stands while its dialogs are up
    auto takeSoldiersOut = [] {
        for (engine::GameObject* e : engine::GameObject::FindGameObjectsWithTag("Enemy"))
            if (e->activeInHierarchy()) e->SetActive(false);
    };
    const std::string gaveUp = "level 1 classic: no kill in 180 s, restarting";
    double gaveUpAt = -1;
    constexpr long long kLevelFrames = 60 * 240;
    for (long long f = 0; f < kLevelFrames && SceneReader::SceneHandle() == level; ++f) {
        takeSoldiersOut();
        bot.Step(kFrame);
        engine.Frame(kFrame);
        if (gaveUpAt < 0 && !lines.empty() && lines.back() == gaveUp)
            gaveUpAt = engine::Time::time - levelStart;
    }
    bot.Step(kFrame);  // the bot looks at the new screen
    ASSERT_GE(gaveUpAt, 0) << "the bot never gave up; its last line: " << (lines.empty() ? "" : lines.back());
    EXPECT_GE(gaveUpAt, 180.0);
    EXPECT_LT(gaveUpAt, 181.0);
    EXPECT_NE(SceneReader::SceneHandle(), level) << "the level was not started again";
    EXPECT_EQ(engine::SceneManager::GetActiveScene().name(), "GamePlay");
    ASSERT_GE(lines.size(), 2u);
    EXPECT_EQ(lines[lines.size() - 2], gaveUp);
    EXPECT_EQ(lines.back(), "screen GamePlay");
    EXPECT_EQ(bot.levelsGivenUp(), 1);
    EXPECT_EQ(bot.levelsCompleted(), 0);
    EXPECT_EQ(bot.levelsFailed(), 0);
    EXPECT_EQ(engine::Prefs::GetInt("Level1", -1), -1);
    EXPECT_EQ(engine::Prefs::GetInt("totalCoins", -1), 500) << "the calendar's first day only";
}

// From a new install the bot plays through the menus and wins the first three
// classic levels one after the other (seed 2 plays them without a loss; the
// frame budget of an hour of game time is far more than they take), stops
// there, and the save holds each win: the coins of three rewards (1500), of the
// calendar's first day (500, claimed on the way through the main menu), of the
// target animals among the kills (level 2's pack leader and level 3's old tusker,
// 100 each) and of the grey wolf that comes at the bot in level 2's fields and is
// shot (40: the bot's way runs through the village's doors and past the pack),
// the unlock count and the per-level keys. The count of completed plays
// went 1, 2, and at the third the rating prompt came up; the bot answered it "not
// now", which closes the rating cycle: the count and the rating flag are written
// back to 0.
TEST(AutoplayLevelTest, FreshInstallCompletesTheFirstThreeClassicLevels) {
    const std::filesystem::path dir = ridgefire_test::FreshFolder("autoplay-level");
    const ridgefire_test::GameResult r =
        ridgefire_test::RunGame({"--headless", "--autoplay", "--until", "levels=3", "--seed", "2", "--frames",
                                 "216000", "--data-dir", dir.string()},
                                dir);
    ASSERT_EQ(r.exitCode, 0) << r.Describe();
    EXPECT_NE(r.output.find("screen GamePlay"), std::string::npos) << r.Describe();
    for (int level = 1; level <= 3; ++level) {
        const std::string name = "level " + std::to_string(level) + " classic: ";
        EXPECT_NE(r.output.find(name + "complete in "), std::string::npos) << r.Describe();
        EXPECT_EQ(r.output.find(name + "failed"), std::string::npos) << r.Describe();
    }
    EXPECT_NE(r.output.find(", coins 2240"), std::string::npos) << r.Describe();

    engine::SqlitePrefsStore store(dir);
    struct Key {
        const char* name;
        int value;
    };
    for (const Key& k : {Key{"Level1", 1}, Key{"Level2", 1}, Key{"Level3", 1}, Key{"Level4", -1},
                         Key{"LastLevelUnlockClassicMode", 4}, Key{"GamePlayCount", 0}, Key{"RateGame", 0},
                         Key{"totalCoins", 2240}, Key{"DailyProgress", 1}}) {
        SCOPED_TRACE(k.name);
        EXPECT_EQ(store.GetInt(k.name, -1), k.value);
    }
}

// The second front end from a new install: the bot walks the menu scene (a
// soldier, the missions mode, the armory, the level panel), wins missions 1 to 5
// in order, comes back to the level panel after each and looks in at the armory,
// where the pay of the first mission buys the next gun; --until counts the
// missions' outcomes. The save holds the unlocks, the purchase and the cash, and
// none of the first front end's progress.
TEST(AutoplayLevelTest, FreshInstallOfTheSecondFrontEndWinsMissionsOneToFiveAndBuysAGun) {
    const std::filesystem::path dir = ridgefire_test::FreshFolder("autoplay-missions");
    const ridgefire_test::GameResult r =
        ridgefire_test::RunGame({"--headless", "--autoplay", "--scene", "Main_Menu", "--until", "levels=5",
                                 "--seed", "1", "--frames", "216000", "--data-dir", dir.string()},
                                dir);
    ASSERT_EQ(r.exitCode, 0) << r.Describe();
    for (int mission = 1; mission <= 5; ++mission) {
        const std::string line = "mission " + std::to_string(mission) + " battle: complete in ";
        EXPECT_NE(r.output.find(line), std::string::npos) << r.Describe();
    }
    const size_t bought = r.output.find("bought gun 2 for 600");
    EXPECT_NE(bought, std::string::npos) << r.Describe();
    EXPECT_LT(r.output.find("mission 1 battle: complete"), bought) << "bought with the first mission's pay";
    EXPECT_LT(bought, r.output.find("mission 2 battle: complete")) << r.Describe();

    engine::SqlitePrefsStore store(dir);
    EXPECT_EQ(store.GetInt("Unlock_LevelLevel", -1), 6);
    EXPECT_EQ(store.GetInt("GunUnlcked2", -1), 1);
    EXPECT_GE(store.GetInt("Equiped", -1), 2);
    EXPECT_EQ(store.GetInt("totalCoins", -1), -1) << "the first front end's coins are not touched";
    EXPECT_EQ(store.GetInt("LastLevelUnlockClassicMode", -1), -1);
}

// A save that has won every classic level but the tenth, and owns a sniper rifle
// fit for it: the bot plays the tenth (not the first, though every card is open),
// wins it, and with the classic mode played through goes on to the challenge
// mode from its first level, though the win in the other mode shows the challenge
// mode's later cards open too.
TEST(AutoplayLevelTest, AfterTheLastClassicLevelItPlaysTheChallengeModeFromItsFirstLevel) {
    const std::filesystem::path dir = ridgefire_test::FreshFolder("autoplay-modes");
    {
        engine::SqlitePrefsStore store(dir);
        store.SetInt("LastLevelUnlockClassicMode", 10);
        for (int level = 1; level <= 9; ++level) store.SetInt("Level" + std::to_string(level), 1);
        store.SetInt("Sniper3", 1);
    }
    const ridgefire_test::GameResult r =
        ridgefire_test::RunGame({"--headless", "--autoplay", "--until", "levels=2", "--seed", "1", "--frames",
                                 "216000", "--data-dir", dir.string()},
                                dir);
    ASSERT_EQ(r.exitCode, 0) << r.Describe();
    const size_t tenth = r.output.find("level 10 classic: complete in ");
    ASSERT_NE(tenth, std::string::npos) << r.Describe();
    EXPECT_NE(r.output.find("loading level 1 challenge", tenth), std::string::npos) << r.Describe();
    EXPECT_NE(r.output.find("level 1 challenge: ", tenth), std::string::npos) << r.Describe();
    EXPECT_EQ(r.output.find("level 1 classic"), std::string::npos) << r.Describe();
    engine::SqlitePrefsStore store(dir);
    EXPECT_EQ(store.GetInt("LastLevelUnlockClassicMode", -1), 11);
}

// Classic level 9, twenty marksmen from the village to the compound, with the rifle
// the coins of levels 1 to 8 buy (the Sniper II): the bot wins it within three
// tries, with the rounds and health the level lays out round its start.
TEST(AutoplayLevelTest, TheNinthClassicLevelIsWonWithinThreeTriesWithTheRifleTheEarlierLevelsBuy) {
    for (const char* seed : {"2", "3"}) {
        SCOPED_TRACE(std::string("seed ") + seed);
        const std::filesystem::path dir = ridgefire_test::FreshFolder("autoplay-ninth");
        {
            engine::SqlitePrefsStore store(dir);
            store.SetInt("LastLevelUnlockClassicMode", 9);
            for (int level = 1; level <= 8; ++level) store.SetInt("Level" + std::to_string(level), 1);
            store.SetInt("Sniper1", 1);
        }
        const ridgefire_test::GameResult r =
            ridgefire_test::RunGame({"--headless", "--autoplay", "--until", "levels=3", "--seed", seed,
                                     "--frames", "216000", "--data-dir", dir.string()},
                                    dir);
        ASSERT_EQ(r.exitCode, 0) << r.Describe();
        EXPECT_NE(r.output.find("level 9 classic: complete in "), std::string::npos) << r.Describe();
        EXPECT_EQ(r.output.find("out of ammunition"), std::string::npos) << r.Describe();
    }
}

TEST(AutoplayStopTest, ParsesWhatUntilAccepts) {
    struct Case {
        const char* text;
        bool ok;
        AutoplayStop::Kind kind;
        int levels;
        int waves = 0;
    };
    const Case cases[] = {
        {"level-complete", true, AutoplayStop::Kind::LevelComplete, 0},
        {"level-failed", true, AutoplayStop::Kind::LevelFailed, 0},
        {"levels=1", true, AutoplayStop::Kind::Levels, 1},
        {"levels=12", true, AutoplayStop::Kind::Levels, 12},
        {"levels=0", false, {}, 0},
        {"levels=-2", false, {}, 0},
        {"levels=", false, {}, 0},
        {"levels=3x", false, {}, 0},
        {"waves=1", true, AutoplayStop::Kind::Waves, 0, 1},
        {"waves=21", true, AutoplayStop::Kind::Waves, 0, 21},
        {"waves=22", false, {}, 0},
        {"waves=0", false, {}, 0},
        {"waves=", false, {}, 0},
        {"level-completed", false, {}, 0},
        {"", false, {}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        auto stop = AutoplayStop::Parse(c.text);
        ASSERT_EQ(stop.has_value(), c.ok);
        if (!c.ok) continue;
        EXPECT_EQ(stop->kind, c.kind);
        EXPECT_EQ(stop->levels, c.levels);
        EXPECT_EQ(stop->waves, c.waves);
    }
}

TEST(AutoplayCommandLineTest, UntilNeedsAutoplayAndAValidCondition) {
    struct Case {
        std::vector<std::string> args;
        bool ok;
        const char* errorPart;
    };
    const Case cases[] = {
        {{"--autoplay", "--until", "levels=3"}, true, ""},
        {{"--until", "level-complete"}, false, "needs --autoplay"},
        {{"--autoplay", "--until", "soon"}, false, "'soon'"},
        {{"--autoplay", "--until"}, false, "needs a value"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args.back());
        std::string error;
        auto cl = ParseCommandLine(c.args, error);
        ASSERT_EQ(cl.has_value(), c.ok) << error;
        if (c.ok) {
            EXPECT_TRUE(cl->autoplay);
            EXPECT_EQ(cl->until.kind, AutoplayStop::Kind::Levels);
            EXPECT_EQ(cl->until.levels, 3);
        } else {
            EXPECT_NE(error.find(c.errorPart), std::string::npos) << error;
        }
    }
}

}  // namespace
}  // namespace ridgefire

// A mission of the second front end started from the command line: the bot closes the
// objective dialog, fights mission 2 through and stops at its outcome, printed with the
// mission's look and the cash; the save holds the reward and the next mission's unlock,
// and nothing of the first front end's progress.
TEST(AutoplayMissionTest, PlaysAMissionStartedOnTheSecondFrontEndsGamePlay) {
    const std::filesystem::path dir = ridgefire_test::FreshFolder("autoplay-mission");
    {
        engine::SqlitePrefsStore store(dir);
        store.SetInt("Selected_Level", 2);
        store.SetInt("Unlock_LevelLevel", 2);
    }
    const ridgefire_test::GameResult r = ridgefire_test::RunGame(
        {"--headless", "--front-end", "second", "--scene", "GamePlay", "--autoplay", "--until", "levels=1",
         "--seed", "1", "--frames", "216000", "--data-dir", dir.string()},
        dir);
    ASSERT_EQ(r.exitCode, 0) << r.Describe();
    EXPECT_NE(r.output.find("mission 2 battle: complete in "), std::string::npos) << r.Describe();
    EXPECT_NE(r.output.find(", cash 700"), std::string::npos) << r.Describe();
    engine::SqlitePrefsStore store(dir);
    EXPECT_EQ(store.GetInt("TotalCash", -1), 700);
    EXPECT_EQ(store.GetInt("Unlock_LevelLevel", -1), 3);
    EXPECT_EQ(store.GetInt("totalCoins", -1), -1) << "the first front end's coins are not touched";
}

// Started on the survival scene, the bot skips the cut scene, fights the first
// three waves (the third brings a dog) and stops once the third is completed:
// each wave is announced once, in order, and nothing runs past the stop.
TEST(AutoplaySurvivalTest, StopsAfterTheWavesAskedFor) {
    const std::filesystem::path dir = ridgefire_test::FreshFolder("autoplay-survival");
    const ridgefire_test::GameResult r =
        ridgefire_test::RunGame({"--headless", "--scene", "SurvivalMode", "--autoplay", "--until", "waves=3",
                                 "--seed", "1", "--frames", "216000", "--data-dir", dir.string()},
                                dir);
    ASSERT_EQ(r.exitCode, 0) << r.Describe();
    EXPECT_NE(r.output.find("screen SurvivalMode"), std::string::npos) << r.Describe();
    size_t at = 0;
    for (int wave = 1; wave <= 3; ++wave) {
        const std::string line = "survival wave " + std::to_string(wave) + " completed at ";
        const size_t found = r.output.find(line, at);
        ASSERT_NE(found, std::string::npos) << line << "\n" << r.Describe();
        EXPECT_EQ(r.output.find(line, found + 1), std::string::npos) << "announced once: " << line;
        at = found;
    }
    EXPECT_EQ(r.output.find("survival wave 4 completed"), std::string::npos) << r.Describe();
    EXPECT_EQ(r.output.find("survival: failed"), std::string::npos) << r.Describe();
}
