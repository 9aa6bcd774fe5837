// Where the player's files go: the --data-dir flag, then the XDG data
// folder, then ~/.local/share; and the folder is made when missing.
#include "engine/prefs/data_folder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <ostream>
#include <string>

#include "engine/core/log.h"
#include "tests/engine/prefs/temp_folder.h"

namespace engine {
namespace {

// One row for the form of Locate that takes its settings as arguments: the inputs, the path they
// must give and whether a warning is due. A null pointer stands for a variable that is not set,
// which is kept apart from an empty one; XdgUnset and XdgEmpty need both.
struct LocateCase {
    const char* name;
    const char* dataDir;  // the --data-dir value, "" when not given
    const char* xdgDataHome;
    const char* home;
    const char* expected;
    bool warns;  // a setting was ignored, and the log says so
};

// Failure messages name the case instead of dumping its bytes.
void PrintTo(const LocateCase& c, std::ostream* out) {
    *out << c.name;
}

class DataFolderLocateTest : public ::testing::TestWithParam<LocateCase> {};

// The settings are passed in as arguments, so the result does not depend on the environment of the
// machine that runs the test.
TEST_P(DataFolderLocateTest, ChoosesTheFolder) {
    const LocateCase& c = GetParam();
    Log::SetStderr(false);
    LogCapture log;
    EXPECT_EQ(DataFolder::Locate(c.dataDir, c.xdgDataHome, c.home), std::filesystem::path(c.expected));
    // The count must match exactly: a setting ignored in silence fails, and so does one that is
    // reported twice.
    EXPECT_EQ(log.Count(LogLevel::Warning), c.warns ? 1u : 0u);
    Log::SetStderr(true);
}

// The flag is taken as it stands, even when relative, while the XDG and home folders get ridgefire
// added. A relative XDG value is passed over with a warning, so "data" with /home/ana ends at
// /home/ana/.local/share/ridgefire. The lambda puts each row's name into the test name, so names
// must be unique and hold no spaces or dashes.
INSTANTIATE_TEST_SUITE_P(
    Choices, DataFolderLocateTest,
    ::testing::Values(
        LocateCase{"FlagWinsOverEnvironment", "/srv/rf", "/xdg", "/home/ana", "/srv/rf", false},
        LocateCase{"RelativeFlagKept", "saves", "/xdg", "/home/ana", "saves", false},
        LocateCase{"XdgDataHome", "", "/xdg/data", "/home/ana", "/xdg/data/ridgefire", false},
        LocateCase{"XdgUnset", "", nullptr, "/home/ana", "/home/ana/.local/share/ridgefire", false},
        LocateCase{"XdgEmpty", "", "", "/home/ana", "/home/ana/.local/share/ridgefire", false},
        LocateCase{"XdgRelativeIgnored", "", "data", "/home/ana", "/home/ana/.local/share/ridgefire", true},
        LocateCase{"NothingSet", "", nullptr, nullptr, "ridgefire", true}),
    [](const auto& info) { return std::string(info.param.name); });

// Restores one environment variable when it goes out of scope.
class SavedVariable {
  public:
    explicit SavedVariable(const char* name) : name_(name) {
        const char* value = std::getenv(name);
        // Copied at once, because the pointer from getenv may no longer be valid after a setenv or
        // unsetenv. The name is kept as a bare pointer and must outlive this object; string
        // literals do.
        if (value) value_ = value;
        wasSet_ = value != nullptr;
    }
    ~SavedVariable() {
        if (wasSet_) {
            setenv(name_, value_.c_str(), 1);
        } else {
            // A variable that was not set is removed again, not left as an empty string, so later
            // tests find what was there before.
            unsetenv(name_);
        }
    }
    // A copy would restore the same variable a second time, possibly over a newer value.
    SavedVariable(const SavedVariable&) = delete;
    SavedVariable& operator=(const SavedVariable&) = delete;

  private:
    const char* name_;
    std::string value_;
    // Tells a variable set to an empty string from one not set at all; value_ is empty in both
    // cases.
    bool wasSet_ = false;
};

// Covers the form of Locate that reads the variables itself. Both guards are made before the loop
// changes anything, so they hold the values from before the test.
TEST(DataFolderTest, LocateReadsTheEnvironment) {
    SavedVariable xdg("XDG_DATA_HOME");
    SavedVariable home("HOME");
    struct Case {
        const char* xdgDataHome;  // null: unset
        const char* home;
        const char* dataDir;
        const char* expected;
    };
    for (const Case& c : {Case{"/xdg-from-env", "/home/env", "", "/xdg-from-env/ridgefire"},
                          Case{nullptr, "/home/env", "", "/home/env/.local/share/ridgefire"},
                          Case{"/xdg-from-env", "/home/env", "/flag", "/flag"}}) {
        SCOPED_TRACE(c.expected);
        // setenv needs a real string, so null becomes unsetenv. This also clears what the row
        // before left: without it the second row would still see /xdg-from-env.
        if (c.xdgDataHome) {
            setenv("XDG_DATA_HOME", c.xdgDataHome, 1);
        } else {
            unsetenv("XDG_DATA_HOME");
        }
        setenv("HOME", c.home, 1);
        EXPECT_EQ(DataFolder::Locate(c.dataDir), std::filesystem::path(c.expected));
    }
}

TEST(DataFolderTest, CreatesMissingParents) {
    testing::TempFolder temp;
    // Neither share nor share/deeper exists yet, so Create has to make three levels in one call.
    const std::filesystem::path folder = temp / "share/deeper/ridgefire";
    LogCapture log;
    EXPECT_TRUE(DataFolder::Create(folder));
    EXPECT_TRUE(std::filesystem::is_directory(folder));
    EXPECT_TRUE(DataFolder::Create(folder));  // already there
    EXPECT_EQ(log.Count(LogLevel::Error), 0u);
}

TEST(DataFolderTest, PrepareMakesTheFlagFolder) {
    testing::TempFolder temp;
    const std::filesystem::path folder = temp / "from-flag";
    std::string error;
    // On success the result holds the folder that was chosen and made; the error text is printed
    // only if this comparison fails.
    EXPECT_EQ(DataFolder::Prepare(folder.string(), error), folder) << error;
    EXPECT_TRUE(std::filesystem::is_directory(folder));
}

TEST(DataFolderTest, FolderThatCannotBeMadeIsLoggedAndReported) {
    testing::TempFolder temp;
    Log::SetStderr(false);
    // The unnamed stream closes at the end of this statement, so the file is complete before
    // Create meets it.
    std::ofstream(temp / "file") << "not a folder";
    // The first path is itself a regular file, the second has a regular file as its parent;
    // neither can become a folder.
    for (const std::filesystem::path& folder : {temp / "file", temp / "file/ridgefire"}) {
        SCOPED_TRACE(folder.string());
        // A new capture for each path, so the message about the first cannot satisfy the checks
        // for the second.
        LogCapture log;
        EXPECT_FALSE(DataFolder::Create(folder));
        EXPECT_TRUE(log.Contains(LogLevel::Error, "PREFS: cannot "));
        EXPECT_TRUE(log.Contains(LogLevel::Error, folder.string()));
    }
    Log::SetStderr(true);
}

TEST(DataFolderTest, WhatCannotBeAFolderIsRefusedWithItsCause) {
    testing::TempFolder temp;
    std::ofstream(temp / "file") << "not a folder";
    // SQLite refuses a whole path over 512 bytes even where the system takes it.
    const std::filesystem::path deep =
        temp / std::string(200, 'a') / std::string(200, 'b') / std::string(200, 'c');
    // One name of 300 bytes is over the usual 255-byte limit of the file system, so the system
    // refuses it. In deep each name is only 200 bytes, and it is the total of more than 600 that
    // is too long.
    const std::filesystem::path longName = temp / std::string(300, 'x');
    struct Case {
        std::filesystem::path folder;
        const char* cause;
    };
    const Case cases[] = {
        {temp / "file", "it exists and is not a folder"},
        {"/dev/null", "it exists and is not a folder"},
        {temp / "file/ridgefire", "it cannot be made"},
        {longName, "it cannot be made (File name too long)"},
        {deep, "its path is too long"},
    };
    for (const Case& c : cases) {
        std::string why;
        EXPECT_FALSE(DataFolder::Create(c.folder, why)) << c.folder;
        EXPECT_NE(why.find(c.cause), std::string::npos) << c.folder << ": " << why;
        // With an error_code the query returns false where it would otherwise throw, as it would
        // for the 300-byte name, whose status cannot be read.
        std::error_code ignored;
        if (c.folder != "/dev/null") {
            EXPECT_FALSE(std::filesystem::is_directory(c.folder, ignored)) << c.folder;
        }
    }
    // Just short enough: prefs.db-journal in it fits the limit exactly.
    const std::string base = std::filesystem::absolute(temp.Path()).string() + "/";
    std::string longest = base;
    // Grows the path until the folder plus 17 bytes reaches the limit: with a limit of 512 it
    // would stop at 495.
    while (longest.size() + 17 < DataFolder::kMaxFilePathBytes) {  // 17: "/prefs.db-journal"
        // A slash at each multiple of 100 keeps every added name well under the limit for a single
        // name; the check of the last character avoids a double slash right after base.
        if (longest.back() != '/' && longest.size() % 100 == 0) longest += '/';
        longest += 'f';
    }
    std::string why;
    EXPECT_TRUE(DataFolder::Create(longest, why)) << why;
}

TEST(DataFolderTest, PrepareNamesTheFolderAndWhereItsNameCameFrom) {
    testing::TempFolder temp;
    std::ofstream(temp / "file") << "not a folder";
    SavedVariable xdg("XDG_DATA_HOME");
    std::string error;
    EXPECT_FALSE(DataFolder::Prepare((temp / "file").string(), error));
    // The path, the setting it came from and the cause must stand together in this order, so the
    // player can tell which setting to change.
    EXPECT_NE(error.find((temp / "file").string() + " (from --data-dir): it exists and is not a folder"),
              std::string::npos)
        << error;
    setenv("XDG_DATA_HOME", "/dev/null", 1);
    // An empty flag lets XDG_DATA_HOME decide. /dev/null is a device, so no ridgefire folder can
    // be made inside it.
    EXPECT_FALSE(DataFolder::Prepare("", error));
    EXPECT_NE(error.find("/dev/null/ridgefire (from XDG_DATA_HOME): it cannot be made"), std::string::npos)
        << error;
}

}  // namespace
}  // namespace engine
