// The six preference operations behave the same on every store, in the same
// run and (for prefs.db) after the game is restarted; and `--prefs-dump`
// prints what the store holds.
#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/prefs/memory_prefs_store.h"
#include "engine/prefs/prefs_store.h"
#include "engine/prefs/sqlite_prefs_store.h"
#include "tests/engine/prefs/temp_folder.h"

namespace engine {
namespace {

// Runs one table of writes against the memory store, the SQLite store, and a SQLite store that is
// closed and opened again, and expects the same reads from all three. Each case pairs a function
// that writes with the key to check and what that key should then hold. The dump tests use the
// memory store alone, comparing the printed lines for single values and then the order of several
// keys.
constexpr int kIntDefault = -7;
// No case writes this text or the -7 above, so reading one back can only mean the default was
// used.
constexpr std::string_view kTextDefault = "<absent>";

// What the checked key should read as once the writes are done.
struct Expected {
    std::optional<int> intValue;           // nullopt: GetInt gives the default
    std::optional<std::string> textValue;  // nullopt: GetString gives the default
};

struct RoundTripCase {
    const char* name;
    // Takes the base interface, so the same writes can run on each kind of store.
    std::function<void(PrefsStore&)> write;
    std::string key;
    Expected expected;
};

// Failure messages name the case instead of dumping its bytes.
void PrintTo(const RoundTripCase& c, std::ostream* out) {
    *out << c.name;
}

const std::vector<RoundTripCase>& RoundTripCases() {
    // Built on the first call, so the table is ready whenever the test registration below asks for
    // it.
    static const std::vector<RoundTripCase> cases = {
        {"IntReadsBack", [](PrefsStore& s) { s.SetInt("totalCoins", 500); }, "totalCoins", {500, {}}},
        {"ZeroIsAValue", [](PrefsStore& s) { s.SetInt("Sound", 0); }, "Sound", {0, {}}},
        {"NegativeInt", [](PrefsStore& s) { s.SetInt("TotalCash", -150); }, "TotalCash", {-150, {}}},
        {"LargestInt", [](PrefsStore& s) { s.SetInt("big", INT_MAX); }, "big", {INT_MAX, {}}},
        {"SmallestInt", [](PrefsStore& s) { s.SetInt("small", INT_MIN); }, "small", {INT_MIN, {}}},
        {"IntOverwritten",
         [](PrefsStore& s) {
             s.SetInt("LastLevelUnLock", 3);
             s.SetInt("LastLevelUnLock", 4);
         },
         "LastLevelUnLock",
         {4, {}}},
        {"StringReadsBack", [](PrefsStore& s) { s.SetString("Mode", "Snow"); }, "Mode", {{}, "Snow"}},
        {"EmptyStringIsAValue",
         [](PrefsStore& s) { s.SetString("Mode", std::string_view{}); },
         "Mode",
         {{}, ""}},
        {"StringWithQuotesAndLines",
         [](PrefsStore& s) { s.SetString("note", "say \"hi\"\\\nline two\t\xc3\xa9"); },
         "note",
         {{}, "say \"hi\"\\\nline two\t\xc3\xa9"}},
        {"StringOverwrittenShorter",
         [](PrefsStore& s) {
             s.SetString("Mode", "Survival");
             // Five characters over eight: a store that kept the old tail would give "Levelval".
             s.SetString("Mode", "Level");
         },
         "Mode",
         {{}, "Level"}},
        {"IntReplacedByString",
         [](PrefsStore& s) {
             s.SetInt("Selected_Level", 5);
             // A key holds one kind at a time: after this write GetInt must give its default, not
             // the old 5.
             s.SetString("Selected_Level", "five");
         },
         "Selected_Level",
         {{}, "five"}},
        {"StringReplacedByInt",
         [](PrefsStore& s) {
             s.SetString("Equiped", "AK47");
             s.SetInt("Equiped", 2);
         },
         "Equiped",
         {2, {}}},
        {"DeletedIntIsAbsent",
         [](PrefsStore& s) {
             s.SetInt("Level_2", 1);
             s.DeleteKey("Level_2");
         },
         "Level_2",
         {}},
        {"DeletedStringIsAbsent",
         [](PrefsStore& s) {
             s.SetString("Mode", "Snow");
             s.DeleteKey("Mode");
         },
         "Mode",
         {}},
        {"WrittenAgainAfterDelete",
         [](PrefsStore& s) {
             s.SetInt("Level_3", 1);
             s.DeleteKey("Level_3");
             // Deleting must leave nothing behind that hides a later write.
             s.SetInt("Level_3", 9);
         },
         "Level_3",
         {9, {}}},
        {"DeletingAnAbsentKeyLeavesOthers",
         [](PrefsStore& s) {
             s.SetInt("Level_4", 1);
             // The deleted key was never written; this must neither log anything nor touch
             // Level_4.
             s.DeleteKey("Level_5");
         },
         "Level_4",
         {1, {}}},
        {"KeysAreCaseSensitive", [](PrefsStore& s) { s.SetInt("level0", 1); }, "Level0", {}},
        {"KeysDoNotMatchPrefixes", [](PrefsStore& s) { s.SetInt("Sniper1", 1); }, "Sniper", {}},
        {"EmptyKey", [](PrefsStore& s) { s.SetInt("", 11); }, "", {11, {}}},
        {"NeverWritten", [](PrefsStore&) {}, "FirstTime", {}},
    };
    return cases;
}

enum class Backend { Memory, Sqlite, SqliteReopened };

std::string BackendName(Backend backend) {
    switch (backend) {
        case Backend::Memory:
            return "Memory";
        case Backend::Sqlite:
            return "Sqlite";
        case Backend::SqliteReopened:
            return "SqliteReopened";
    }
    // No enumerator gets here; it gives the function a result for a value outside the enum.
    return "?";
}

void PrintTo(Backend backend, std::ostream* out) {
    *out << BackendName(backend);
}

class PrefsRoundTripTest : public ::testing::TestWithParam<std::tuple<Backend, RoundTripCase>> {};

TEST_P(PrefsRoundTripTest, ReadsGiveWhatWasWrittenAndDefaultsOtherwise) {
    const auto& [backend, c] = GetParam();
    // Declared before the store, so it is destroyed after it and the database is closed before its
    // folder goes away.
    testing::TempFolder folder;
    // Made before the store, so messages logged while opening and writing count too.
    LogCapture log;
    std::unique_ptr<PrefsStore> store;
    if (backend == Backend::Memory) {
        store = std::make_unique<MemoryPrefsStore>();
        c.write(*store);
    } else {
        store = std::make_unique<SqlitePrefsStore>(folder.Path());
        c.write(*store);
        if (backend == Backend::SqliteReopened) {
            // Closes the first connection before the second opens. The assignment on the next line
            // alone would construct the new store while the old one was still open.
            store.reset();
            store = std::make_unique<SqlitePrefsStore>(folder.Path());
        }
    }

    // Tests whether an expectation is there, not its value, so an expected 0 or "" still counts as
    // present.
    const bool present = c.expected.intValue || c.expected.textValue;
    // The read of the other kind comes first, to show it leaves the value alone.
    EXPECT_EQ(store->GetString(c.key, kTextDefault),
              c.expected.textValue.value_or(std::string(kTextDefault)));
    // For a string key this must give the default, even for text that a conversion could turn into
    // a number.
    EXPECT_EQ(store->GetInt(c.key, kIntDefault), c.expected.intValue.value_or(kIntDefault));
    // Repeats the first read, now after GetInt, to show that a read of the int kind does not
    // convert or drop a stored string.
    EXPECT_EQ(store->GetString(c.key, kTextDefault),
              c.expected.textValue.value_or(std::string(kTextDefault)));
    EXPECT_EQ(store->HasKey(c.key), present);

    std::vector<std::string> keys = store->Keys();
    // Counting, rather than just finding, also catches a key listed twice after an overwrite.
    EXPECT_EQ(std::count(keys.begin(), keys.end(), c.key), present ? 1 : 0);
    EXPECT_EQ(log.Count(LogLevel::Error), 0u);
    // Reading an absent key, or a key of the other kind, is normal use and must not be logged.
    EXPECT_EQ(log.Count(LogLevel::Warning), 0u);
}

// Three backends times twenty cases gives sixty tests.
INSTANTIATE_TEST_SUITE_P(AllStores, PrefsRoundTripTest,
                         ::testing::Combine(::testing::Values(Backend::Memory, Backend::Sqlite,
                                                              Backend::SqliteReopened),
                                            ::testing::ValuesIn(RoundTripCases())),
                         [](const auto& info) {
                             // Joins both parts, as in "Sqlite_EmptyKey", because the case name
                             // alone would repeat for each backend.
                             return BackendName(std::get<0>(info.param)) + "_" + std::get<1>(info.param).name;
                         });

// One key per case: how its value is printed by --prefs-dump.
struct DumpCase {
    const char* name;
    std::function<void(PrefsStore&)> write;
    const char* line;
};

// Failure messages name the case instead of dumping its bytes.
void PrintTo(const DumpCase& c, std::ostream* out) {
    *out << c.name;
}

class PrefsDumpLineTest : public ::testing::TestWithParam<DumpCase> {};

TEST_P(PrefsDumpLineTest, PrintsKeyEqualsValue) {
    MemoryPrefsStore store;
    GetParam().write(store);
    // Compares the whole list, so an extra line fails as well as a wrong one.
    EXPECT_EQ(store.DumpLines(), std::vector<std::string>{GetParam().line});
}

// Strings are printed in quotes and ints bare, which keeps the text "42" apart from the number 42.
// Quotes and backslashes inside a value get a backslash, so a"b prints as "a\"b", and line breaks
// become \n and \r, so each key stays on one line.
INSTANTIATE_TEST_SUITE_P(
    Values, PrefsDumpLineTest,
    ::testing::Values(
        DumpCase{"PositiveInt", [](PrefsStore& s) { s.SetInt("totalCoins", 1300); }, "totalCoins=1300"},
        DumpCase{"NegativeInt", [](PrefsStore& s) { s.SetInt("TotalCash", -40); }, "TotalCash=-40"},
        DumpCase{"PlainString", [](PrefsStore& s) { s.SetString("Mode", "Snow"); }, "Mode=\"Snow\""},
        DumpCase{"EmptyString", [](PrefsStore& s) { s.SetString("Mode", ""); }, "Mode=\"\""},
        DumpCase{"DigitsStayAString", [](PrefsStore& s) { s.SetString("n", "42"); }, "n=\"42\""},
        DumpCase{"QuoteEscaped", [](PrefsStore& s) { s.SetString("q", "a\"b"); }, "q=\"a\\\"b\""},
        DumpCase{"BackslashEscaped", [](PrefsStore& s) { s.SetString("p", "C:\\games\\"); },
                 "p=\"C:\\\\games\\\\\""},
        DumpCase{"BackslashBeforeQuote", [](PrefsStore& s) { s.SetString("x", "\\\""); }, "x=\"\\\\\\\"\""},
        DumpCase{"LineBreaksStayOnOneLine", [](PrefsStore& s) { s.SetString("m", "one\ntwo\r"); },
                 "m=\"one\\ntwo\\r\""},
        DumpCase{"EqualsSignInValue", [](PrefsStore& s) { s.SetString("e", "a=b"); }, "e=\"a=b\""},
        DumpCase{"LastKindWins",
                 [](PrefsStore& s) {
                     s.SetString("Equiped", "x");
                     // The dump must show the new int without quotes and no second line for the
                     // old string.
                     s.SetInt("Equiped", 3);
                 },
                 "Equiped=3"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(PrefsDumpTest, ListsEveryKeySortedByteWise) {
    MemoryPrefsStore store;
    // The keys go in unsorted, so the order checked below cannot come from insertion.
    store.SetInt("totalCoins", 500);
    store.SetString("Mode", "Snow");
    store.SetInt("Level10", 1);
    store.SetInt("Level2", 1);
    store.SetInt("Level_2", 1);
    store.SetString("empty", "");
    store.SetInt("Sound", 0);
    // A deleted key must vanish from both lists, while the empty string above stays.
    store.DeleteKey("Sound");

    // Bytes are compared, not numbers or letters regardless of case: "Level10" precedes "Level2"
    // because '1' is below '2', '_' sorts after the digits, and capitals come before small
    // letters.
    EXPECT_EQ(store.DumpLines(), (std::vector<std::string>{"Level10=1", "Level2=1", "Level_2=1",
                                                           "Mode=\"Snow\"", "empty=\"\"", "totalCoins=500"}));
    EXPECT_EQ(store.Keys(),
              (std::vector<std::string>{"Level10", "Level2", "Level_2", "Mode", "empty", "totalCoins"}));
}

TEST(PrefsDumpTest, EmptyStoreHasNoLines) {
    MemoryPrefsStore store;
    EXPECT_TRUE(store.DumpLines().empty());
}

}  // namespace
}  // namespace engine
