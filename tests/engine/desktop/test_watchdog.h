// A watchdog for the tests that talk to an X server and a GL driver: when a
// test is stuck far beyond its normal second or two, it says what the test was
// doing, prints every thread's stack (through gdb, when it is installed) and
// ends the program, so a hang shows its cause instead of running into the
// test runner's timeout with no output.
#pragma once

#include <gtest/gtest.h>

#include <spawn.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <string>
#include <thread>

namespace engine::testing {

class TestWatchdog {
  public:
    explicit TestWatchdog(std::chrono::seconds limit) : limit_(limit) {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        test_ = info ? std::string(info->test_suite_name()) + "." + info->name() : "a test";
        thread_ = std::thread([this] { Watch(); });
    }
    ~TestWatchdog() {
        {
            std::lock_guard lock(mutex_);
            done_ = true;
        }
        wake_.notify_all();
        thread_.join();
    }
    TestWatchdog(const TestWatchdog&) = delete;
    TestWatchdog& operator=(const TestWatchdog&) = delete;

    /// What the test does now, for the report.
    void Stage(const char* what) {
        std::lock_guard lock(mutex_);
        stage_ = what;
    }

  private:
    void Watch() {
        std::unique_lock lock(mutex_);
        if (wake_.wait_for(lock, limit_, [this] { return done_; })) return;
        std::fprintf(stderr, "WATCHDOG: %s is stuck after %lld s while %s; its threads:\n", test_.c_str(),
                     static_cast<long long>(limit_.count()), stage_);
        std::fflush(stderr);
        PrintStacks();
        std::fprintf(stderr, "WATCHDOG: ended %s, stuck while %s\n", test_.c_str(), stage_);
        std::fflush(stdout);
        std::fflush(stderr);
        std::_Exit(124);
    }

    static void PrintStacks() {
        prctl(PR_SET_PTRACER, PR_SET_PTRACER_ANY, 0, 0, 0);
        const std::string pid = std::to_string(getpid());
        // No symbol server: the machines that run the tests may have no network.
        const char* argv[] = {"gdb",
                              "-p",
                              pid.c_str(),
                              "-batch",
                              "-nx",
                              "-iex",
                              "set debuginfod enabled off",
                              "-ex",
                              "thread apply all bt 30",
                              nullptr};
        pid_t child = 0;
        if (posix_spawnp(&child, "gdb", nullptr, nullptr, const_cast<char* const*>(argv), environ) != 0) {
            std::fprintf(stderr, "WATCHDOG: gdb is not installed; no stacks\n");
            return;
        }
        // gdb gets half a minute; a stuck debugger must not hang the report as well.
        for (int i = 0; i < 300; ++i) {
            if (waitpid(child, nullptr, WNOHANG) == child) return;
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        }
        kill(child, SIGKILL);
        waitpid(child, nullptr, 0);
    }

    std::chrono::seconds limit_;
    std::string test_;
    std::mutex mutex_;
    std::condition_variable wake_;
    bool done_ = false;
    const char* stage_ = "setting up";
    std::thread thread_;
};

}  // namespace engine::testing
