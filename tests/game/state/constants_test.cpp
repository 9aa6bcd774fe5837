// The session statics' start values and the saved-progress key builders: the
// values a fresh run of the game begins with, and the exact key texts that
// existing saves depend on.
#include <gtest/gtest.h>

#include <fmt/format.h>

#include <optional>
#include <ostream>
#include <string>

#include "engine/core/log.h"
#include "game/state/constants.h"
#include "game/state/pref_keys.h"
#include "game/state/weapon_types.h"

namespace {

// Copies the session statics into one comparable value, so that a whole set of start values can be
// checked with a single ==. One copy is taken before the first test and another after a reset, and
// both are compared with kAtStart. The remaining tests call the key builders and compare the exact
// text, or check that a bad argument yields no key and logs an error. Since the statics are shared
// by the whole program, the fixture resets them before and after each of its tests.
struct Session {
    int level, ModeSelected, killCounter, totalEnemies;
    bool regenerateEnemy, timeUp, GameFailed, once;
    GunType gunType;
    int gunNumber;
    SniperType sniper;
    RiflesType rifle;
    Pistols pistol;
    std::string LastLevelUnLock, totalCoins, LastLevelUnlockClassicMode, LastLevelUnlockSpaceMode,
        GamePlayCount, RateGame;
    bool operator==(const Session&) const = default;
};

// GoogleTest finds this through the argument's namespace, so it has to stay beside Session.
// Without it a failed comparison would not show the fields by name. The enums are printed as their
// numbers.
void PrintTo(const Session& s, std::ostream* os) {
    *os << fmt::format(
        "level={} mode={} kills={}/{} regenerate={} timeUp={} failed={} once={} gun={}#{} "
        "sniper={} rifle={} pistol={} keys=[{} {} {} {} {} {}]",
        s.level, s.ModeSelected, s.killCounter, s.totalEnemies, s.regenerateEnemy, s.timeUp, s.GameFailed,
        s.once, static_cast<int>(s.gunType), s.gunNumber, static_cast<int>(s.sniper),
        static_cast<int>(s.rifle), static_cast<int>(s.pistol), s.LastLevelUnLock, s.totalCoins,
        s.LastLevelUnlockClassicMode, s.LastLevelUnlockSpaceMode, s.GamePlayCount, s.RateGame);
}

Session Capture() {
    using C = _Constants;
    // Filled by position, so the order must match the declaration of Session. Swapping two
    // neighbours of one type, such as killCounter and totalEnemies, would still compile and put
    // each value under the other's name.
    return {C::level,
            C::ModeSelected,
            C::killCounter,
            C::totalEnemies,
            C::regenerateEnemy,
            C::timeUp,
            C::GameFailed,
            C::once,
            C::constSelectedGunType,
            C::constSelectedGunNumber,
            C::constSelectedSniper,
            C::constSelectedRifle,
            C::constSelectedPistol,
            C::LastLevelUnLock,
            C::totalCoins,
            C::LastLevelUnlockClassicMode,
            C::LastLevelUnlockSpaceMode,
            C::GamePlayCount,
            C::RateGame};
}

// What every run of the game starts with.
const Session kAtStart{
    .level = 1,
    .ModeSelected = 0,
    .killCounter = 0,
    .totalEnemies = 4,
    .regenerateEnemy = false,
    .timeUp = false,
    .GameFailed = false,
    .once = false,
    .gunType = GunType::Pistol,
    .gunNumber = 0,
    .sniper = SniperType::Sniper,
    .rifle = RiflesType::AK47,
    .pistol = Pistols::m1911,
    .LastLevelUnLock = "LastLevelUnLock",
    .totalCoins = "totalCoins",
    .LastLevelUnlockClassicMode = "LastLevelUnlockClassicMode",
    .LastLevelUnlockSpaceMode = "LastLevelUnlockSpaceMode",
    .GamePlayCount = "GamePlayCount",
    .RateGame = "RateGame",
};

// Taken before the first test runs, so that no test has touched the statics yet.
std::optional<Session> atProgramStart;
// GoogleTest runs an environment's SetUp after main has started and before the first test. By then
// the static strings in other source files are constructed, which a copy taken in a static
// initialiser here could not count on.
class StartSnapshot : public testing::Environment {
  public:
    void SetUp() override { atProgramStart = Capture(); }
};
// The variable exists only for its initialiser, which registers the environment before main runs.
// GoogleTest takes ownership of the object, so it is not deleted here.
[[maybe_unused]] testing::Environment* const startSnapshot =
    testing::AddGlobalTestEnvironment(new StartSnapshot);

// A level in progress in the space mode, with every static away from its start value.
void PlayALevel() {
    using C = _Constants;
    // Each value here must differ from the one in kAtStart. A static left at its start value would
    // let a reset that forgets it pass unnoticed.
    C::level = 7;
    C::ModeSelected = 2;
    C::killCounter = 3;
    C::totalEnemies = 9;
    C::regenerateEnemy = true;
    C::timeUp = true;
    C::GameFailed = true;
    C::once = true;
    C::constSelectedGunType = GunType::Rifle;
    C::constSelectedGunNumber = 5;
    C::constSelectedSniper = SniperType::SniperBarrett;
    C::constSelectedRifle = RiflesType::Shotgun;
    C::constSelectedPistol = static_cast<Pistols>(1);
    // Goes through pointers so that the statics themselves are changed, not copies of them.
    for (std::string* key : {&C::LastLevelUnLock, &C::totalCoins, &C::LastLevelUnlockClassicMode,
                             &C::LastLevelUnlockSpaceMode, &C::GamePlayCount, &C::RateGame})
        *key += "_changed";
}

class ConstantsTest : public testing::Test {
  protected:
    // Several tests cause errors on purpose, so stderr output is switched off for the test and
    // back on in TearDown. The log member still captures the messages.
    void SetUp() override {
        engine::Log::SetStderr(false);
        _Constants::ResetSessionState();
    }
    void TearDown() override {
        _Constants::ResetSessionState();
        engine::Log::SetStderr(true);
    }
    engine::LogCapture log;
};

TEST_F(ConstantsTest, StaticsHoldTheirStartValuesWhenTheProgramStarts) {
    // Stops the test before an empty optional is dereferenced. The snapshot is used because SetUp
    // has already reset the statics, so a fresh Capture() would show the reset and not the
    // program's own start values.
    ASSERT_TRUE(atProgramStart.has_value());
    EXPECT_EQ(*atProgramStart, kAtStart);
}

TEST_F(ConstantsTest, ResetSessionStateRestoresEveryStartValue) {
    PlayALevel();
    // Makes sure there is something to restore; otherwise a reset that does nothing could pass.
    ASSERT_NE(Capture(), kAtStart);
    _Constants::ResetSessionState();
    EXPECT_EQ(Capture(), kAtStart);
}

TEST_F(ConstantsTest, GunTypeNamesFollowTheStoredValues) {
    // Casting from plain numbers pins the numeric value of each type, so reordering the
    // enumeration fails here.
    const struct {
        int stored;
        const char* name;
    } cases[] = {{0, "Pistol"}, {1, "Sniper"}, {2, "Rifle"}};
    for (const auto& c : cases) EXPECT_EQ(GunTypeName(static_cast<GunType>(c.stored)), c.name) << c.stored;
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0u);
}

TEST_F(ConstantsTest, GunOwnershipKeyJoinsCategoryNameAndNumber) {
    // The number follows the name in plain decimal with no separator or padding, so 12 gives
    // "Sniper12".
    const struct {
        GunType type;
        int number;
        const char* key;
    } cases[] = {
        {GunType::Sniper, 3, "Sniper3"},
        {GunType::Pistol, 0, "Pistol0"},
        {GunType::Rifle, 2, "Rifle2"},
        {GunType::Sniper, 12, "Sniper12"},
    };
    for (const auto& c : cases) EXPECT_EQ(_Constants::GunOwnershipKey(c.type, c.number), c.key);
}

TEST_F(ConstantsTest, AGunTypeOutsideTheEnumerationGivesNoKeyAndAnError) {
    // −1 and 3 lie just outside the valid 0 to 2. The log is cleared for each value so that an
    // error from the one before cannot satisfy the check.
    for (int stored : {-1, 3, 42}) {
        log.Clear();
        const auto type = static_cast<GunType>(stored);
        EXPECT_EQ(GunTypeName(type), "") << stored;
        // With an empty type name, plain joining would give "1". The result must be empty instead,
        // so that no entry is read or written under a bare number.
        EXPECT_EQ(_Constants::GunOwnershipKey(type, 1), "") << stored;
        EXPECT_TRUE(log.Contains(engine::LogLevel::Error, std::to_string(stored))) << stored;
    }
}

TEST_F(ConstantsTest, BuiltKeysJoinLiteralAndValue) {
    // These texts name entries in existing saves, so they are compared letter for letter,
    // "GunUnlcked" included: any other spelling would look up a different entry. The underscore
    // keeps "Level_2" apart from the "Level" + number keys. An empty mission name is accepted and
    // gives the bare prefix.
    const struct {
        std::string built;
        const char* expected;
    } cases[] = {
        {_Constants::LevelKey(0), "Level0"},
        {_Constants::LevelKey(3), "Level3"},
        {_Constants::GunUnlockedKey(0), "GunUnlcked0"},
        {_Constants::GunUnlockedKey(11), "GunUnlcked11"},
        {_Constants::LevelVideoUnlockKey(2), "Level_2"},
        {_Constants::LevelVideoUnlockKey(25), "Level_25"},
        {_Constants::MissionUnlockKey("Snow"), "Unlock_LevelSnow"},
        {_Constants::MissionUnlockKey("Level"), "Unlock_LevelLevel"},
        {_Constants::MissionUnlockKey(""), "Unlock_Level"},
    };
    for (const auto& c : cases) EXPECT_EQ(c.built, c.expected);
}

TEST_F(ConstantsTest, EachModeHasItsUnlockedLevelCountKey) {
    const struct {
        int mode;
        const char* key;
    } cases[] = {
        {0, "LastLevelUnlockClassicMode"},
        {1, "LastLevelUnLock"},
        {2, "LastLevelUnlockSpaceMode"},
    };
    for (const auto& c : cases) {
        const std::optional<std::string> key = _Constants::UnlockedLevelCountKey(c.mode);
        // An assertion, because the next line dereferences the optional.
        ASSERT_TRUE(key.has_value()) << c.mode;
        EXPECT_EQ(*key, c.key) << c.mode;
    }
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0u);
}

TEST_F(ConstantsTest, UnlockedLevelCountKeyIsReadFromTheKeyNameStatics) {
    // The builder reads the static at the time of the call, so changing it redirects the key.
    // TearDown puts the original name back for later tests.
    _Constants::LastLevelUnlockSpaceMode = "MarsProgress";
    EXPECT_EQ(_Constants::UnlockedLevelCountKey(2), "MarsProgress");
}

TEST_F(ConstantsTest, AModeOutOfRangeGivesNoKeyAndAnError) {
    for (int mode : {-1, 3, 99}) {
        log.Clear();
        // The only call between Clear and Count, so the count of 1 means one error per lookup.
        EXPECT_FALSE(_Constants::UnlockedLevelCountKey(mode).has_value()) << mode;
        EXPECT_EQ(log.Count(engine::LogLevel::Error), 1u) << mode;
        EXPECT_TRUE(log.Contains(engine::LogLevel::Error, fmt::format("mode {}", mode))) << mode;
    }
}

TEST_F(ConstantsTest, AFreshInstallReadsTheseDefaults) {
    // The key column only labels a failure, so rows whose key is built at run time can hold a
    // description. The last column repeats each default as a literal, so changing a default in the
    // header fails here.
    const struct {
        const char* key;
        int readerDefault;
        int freshInstall;
    } ints[] = {
        {pref_keys::Sound.name, pref_keys::Sound.defaultValue, 1},
        {"totalCoins", pref_keys::TotalCoinsDefault, 0},
        {pref_keys::TotalCash.name, pref_keys::TotalCash.defaultValue, 200},
        {"unlocked-level count of each mode", pref_keys::UnlockedLevelCountDefault, 0},
        {"Unlock_Level + mode", pref_keys::MissionUnlockDefault, 1},
        {pref_keys::SelectedLevel.name, pref_keys::SelectedLevel.defaultValue, 1},
    };
    for (const auto& c : ints) EXPECT_EQ(c.readerDefault, c.freshInstall) << c.key;
    // Compares the characters; EXPECT_EQ on two C strings would compare their addresses.
    EXPECT_STREQ(pref_keys::Sound.name, "Sound");
    EXPECT_STREQ(pref_keys::TotalCash.name, "TotalCash");
    EXPECT_STREQ(pref_keys::Mode.name, "Mode");
    EXPECT_STREQ(pref_keys::Mode.defaultValue, "Level");
}

}  // namespace
