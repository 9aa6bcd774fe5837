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

TEST_P(DataFolderLocateTest, ChoosesTheFolder) {
    const LocateCase& c = GetParam();
    Log::SetStderr(false);
    LogCapture log;
    EXPECT_EQ(DataFolder::Locate(c.dataDir, c.xdgDataHome, c.home), std::filesystem::path(c.expected));
    EXPECT_EQ(log.Count(LogLevel::Warning), c.warns ? 1u : 0u);
    Log::SetStderr(true);
}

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
        if (value) value_ = value;
        wasSet_ = value != nullptr;
    }
    ~SavedVariable() {
        if (wasSet_) {
            setenv(name_, value_.c_str(), 1);
        } else {
            unsetenv(name_);
        }
    }
    SavedVariable(const SavedVariable&) = delete;
    SavedVariable& operator=(const SavedVariable&) = delete;

  private:
    const char* name_;
    std::string value_;
    bool wasSet_ = false;
};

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
    EXPECT_EQ(DataFolder::Prepare(folder.string(), error), folder) << error;
    EXPECT_TRUE(std::filesystem::is_directory(folder));
}

TEST(DataFolderTest, FolderThatCannotBeMadeIsLoggedAndReported) {
    testing::TempFolder temp;
    Log::SetStderr(false);
    std::ofstream(temp / "file") << "not a folder";
    for (const std::filesystem::path& folder : {temp / "file", temp / "file/ridgefire"}) {
        SCOPED_TRACE(folder.string());
        LogCapture log;
        EXPECT_FALSE(DataFolder::Create(folder));
        EXPECT_TRUE(log.Contains(LogLevel::Error, "PREFS: cannot "));
        EXPECT_TRUE(log.Contains(LogLevel::Error, folder.string()));
    }
    Log::SetStderr(true);
}

}  // namespace
}  // namespace engine
