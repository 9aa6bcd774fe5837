// A fixture for tests that build the game's real scenes headless, as the game
// registers them: the session statics, the hooks and the ad manager's statics
// are fresh for each test, the ad networks are the scripted ones, and the log
// is captured.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>

#include "tests/scenes/game_scenes_setup.h"

/// `Base` is testing::Test or a testing::TestWithParam<...>. The scene list of
/// the first front end is selected; a test may select another.
template <typename Base = testing::Test>
class GameScenesTest : public Base, protected GameScenesSetup {
  protected:
    explicit GameScenesTest(uint32_t seed = 3) : GameScenesSetup(seed, "MainMenu") {}
};
