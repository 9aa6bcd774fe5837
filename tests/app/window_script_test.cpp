// A play script run in the game's window on a virtual display: its frames are
// shown, and its screenshot line keeps what a player sees of the main menu.
#include <gtest/gtest.h>

#include <stb/stb_image.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>

#include "engine/desktop/virtual_display.h"
#include "tests/app/game_process.h"

namespace {

// One X server for the test program; DISPLAY points at it while it runs.
engine::VirtualDisplay& Display(std::string& why) {
    static engine::VirtualDisplay display;
    static std::string error;
    static const bool started = display.Start(1280, 720, error);
    why = started ? "" : error;
    return display;
}

TEST(WindowScript, AScriptInTheWindowScreenshotsWhatThePlayerSees) {
    std::string why;
    if (!Display(why).running()) GTEST_SKIP() << "no virtual display: " << why;
    // No session bus (libdbus would fork to start one) and no sound card on a test machine.
    setenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent/ridgefire-tests-use-no-session-bus", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
#ifdef RIDGEFIRE_WINDOW_PRELOAD
    setenv("LD_PRELOAD", RIDGEFIRE_WINDOW_PRELOAD, 1);  // only the game started below sees it
    setenv("LSAN_OPTIONS", RIDGEFIRE_WINDOW_LSAN, 1);
#endif
    const std::filesystem::path dir = ridgefire_test::FreshFolder("window-script");
    const std::filesystem::path shot = dir / "main menu.png";
    const std::filesystem::path script = dir / "look.script";
    std::ofstream(script) << "# the main menu as it first shows\n"
                             "wait 1\n"
                             "expect-scene MainMenu\n"
                             "screenshot \""
                          << shot.string()
                          << "\"\n"
                             "frames 2\n";
    const std::filesystem::path last = dir / "last.png";
    const ridgefire_test::GameResult r = ridgefire_test::RunGame(
        {"--scene", "MainMenu", "--seed", "1", "--data-dir", dir.string(), "--log-level", "error", "--script",
         script.string(), "--screenshot", last.string()},
        dir);
    ASSERT_EQ(r.exitCode, 0) << r.Describe();
    EXPECT_TRUE(std::filesystem::exists(last)) << "--screenshot keeps the frame the script ended on";

    int width = 0, height = 0, channels = 0;
    unsigned char* pixels = stbi_load(shot.c_str(), &width, &height, &channels, 3);
    ASSERT_NE(pixels, nullptr) << "no PNG at " << shot;
    EXPECT_GE(width, 320);
    EXPECT_GE(height, 180);
    // Not blank: the menu's art and buttons give many colours, a blank or cleared frame one.
    std::set<int> colours;
    for (int i = 0; i < width * height; i += 7)
        colours.insert((pixels[i * 3] >> 3) << 10 | (pixels[i * 3 + 1] >> 3) << 5 | pixels[i * 3 + 2] >> 3);
    stbi_image_free(pixels);
    EXPECT_GT(colours.size(), 50u) << "the screenshot is nearly one colour";
    std::filesystem::remove_all(dir);
}

// Leaving level selection for mode selection in the window: the switch waits
// for the black cover (a moving menu is on screen), mode selection is built
// behind it, and the menu then shows.
TEST(WindowScript, AMenuSwitchInTheWindowIsBuiltBehindTheBlackCover) {
    std::string why;
    if (!Display(why).running()) GTEST_SKIP() << "no virtual display: " << why;
    setenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent/ridgefire-tests-use-no-session-bus", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
#ifdef RIDGEFIRE_WINDOW_PRELOAD
    setenv("LD_PRELOAD", RIDGEFIRE_WINDOW_PRELOAD, 1);
    setenv("LSAN_OPTIONS", RIDGEFIRE_WINDOW_LSAN, 1);
#endif
    const std::filesystem::path dir = ridgefire_test::FreshFolder("window-switch");
    const std::filesystem::path script = dir / "back.script";
    std::ofstream(script) << "# level selection's back key, in the window\n"
                             "wait 0.5\n"
                             "key Escape\n"
                             "frames 1\n"
                             "expect-scene LevelSelection\n"
                             "wait 1\n"
                             "expect-scene ModeSelection\n"
                             "expect-log 'ModeSelection' was built behind the switch cover\n";
    const ridgefire_test::GameResult r =
        ridgefire_test::RunGame({"--scene", "LevelSelection", "--seed", "1", "--data-dir", dir.string(),
                                 "--log-level", "error", "--script", script.string()},
                                dir);
    EXPECT_EQ(r.exitCode, 0) << r.Describe();
    std::filesystem::remove_all(dir);
}

}  // namespace
