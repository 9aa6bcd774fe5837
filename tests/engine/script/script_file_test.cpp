// Reading a script file: only a regular file of a sane size is read, so that
// a folder, a pipe or a device given as the script ends the run at once.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/script/script.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

class ScriptFileTest : public ::testing::Test {
  protected:
    void SetUp() override {
        dir = fs::temp_directory_path() / ("ridgefire-script-file-" + std::to_string(::getpid()) + "-" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }
    fs::path dir;
};

TEST_F(ScriptFileTest, WhatIsNotAScriptFileIsRefusedNamingIt) {
    const fs::path fifo = dir / "pipe";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);  // nobody writes to it: reading it would wait for ever
    const fs::path huge = dir / "huge.script";
    std::ofstream(huge) << "tap A\n";
    fs::resize_file(huge, kScriptMaxBytes + 1);
    struct Case {
        std::string path;
        const char* mentions;
    };
    const Case cases[] = {
        {dir.string(), "it is a folder, not a file"},        {fifo.string(), "it is a pipe, not a file"},
        {"/dev/zero", "it is a device, not a file"},         {huge.string(), "more than a script's 16 MiB"},
        {(dir / "missing.script").string(), "No such file"},
    };
    for (const Case& c : cases) {
        std::string text, error;
        EXPECT_FALSE(ReadScriptFile(c.path, text, error)) << c.path;
        EXPECT_NE(error.find(c.mentions), std::string::npos) << error;
        EXPECT_NE(error.find(c.path), std::string::npos) << error;
        EXPECT_TRUE(text.empty()) << c.path;
    }
}

TEST_F(ScriptFileTest, AScriptIsReadAndAMistakeNamesTheFileAndLine) {
    const fs::path good = dir / "good.script";
    std::ofstream(good) << "tap A\nframes 2\n";
    std::string error;
    auto commands = LoadScriptFile(good.string(), error);
    ASSERT_TRUE(commands) << error;
    EXPECT_EQ(commands->size(), 2u);

    const fs::path bad = dir / "bad.script";
    std::ofstream(bad) << "tap A\nwait 1e15\n";
    EXPECT_FALSE(LoadScriptFile(bad.string(), error));
    EXPECT_EQ(error.rfind(bad.string() + " line 2: ", 0), 0u) << error;
}

}  // namespace
}  // namespace engine
