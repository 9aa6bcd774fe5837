// The controls table in the store: defaults, rebinding, conflicts, damaged names.
#include "game/settings/control_bindings.h"

#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/prefs/prefs.h"
#include "fps/input_control.h"

namespace {

using engine::KeyCode;
using engine::Prefs;

// Writes bindings to the preference store and reads them back through the same lookups the game
// uses. Bind files a key's name under "settings.key." plus the action's name, and KeyFor,
// ConflictsOf and ApplyTo then answer from that entry or from the default. The store is shared
// state, so the fixture resets it around each test; the default-key checks count on finding no
// stored binding.
class ControlBindingsTest : public ::testing::Test {
  protected:
    void SetUp() override { Prefs::SetStore(nullptr); }
    void TearDown() override { Prefs::SetStore(nullptr); }
};

TEST_F(ControlBindingsTest, EveryActionStartsOnTheKeyOfTheControlsTable) {
    struct Row {
        ControlAction action;
        KeyCode key;
    };
    // No two rows share a key. That is why ConflictsOf must be empty for each row while nothing
    // has been rebound.
    const Row rows[] = {{ControlAction::MoveForward, KeyCode::W}, {ControlAction::Fire, KeyCode::Mouse0},
                        {ControlAction::Zoom, KeyCode::Mouse1},   {ControlAction::Run, KeyCode::LeftShift},
                        {ControlAction::Jump, KeyCode::Space},    {ControlAction::GunChange, KeyCode::Q},
                        {ControlAction::Reload, KeyCode::R},      {ControlAction::Crouch, KeyCode::C},
                        {ControlAction::LeanLeft, KeyCode::Z},    {ControlAction::LeanRight, KeyCode::E},
                        {ControlAction::Pause, KeyCode::Escape}};
    for (const Row& r : rows) {
        EXPECT_EQ(ControlBindings::KeyFor(r.action), r.key) << ControlBindings::Def(r.action).name;
        EXPECT_TRUE(ControlBindings::ConflictsOf(r.action).empty()) << ControlBindings::Def(r.action).name;
    }
}

TEST_F(ControlBindingsTest, ARebindIsStoredByNameAndReachesTheInputKeys) {
    ASSERT_TRUE(ControlBindings::Bind(ControlAction::Jump, KeyCode::J));
    EXPECT_EQ(Prefs::GetString("settings.key.Jump", ""), "J");
    fps::InputKeys keys;
    // fire was not rebound, so it must come out with its default key: one stored entry changes one
    // field.
    ControlBindings::ApplyTo(keys);
    EXPECT_EQ(keys.jump, KeyCode::J);
    EXPECT_EQ(keys.fire, KeyCode::Mouse0);
}

TEST_F(ControlBindingsTest, TwoActionsOnOneKeyAreBothShownAsConflictsAndResetClearsThem) {
    // Q is GunChange's default. Bind still returns true, so a duplicate key is accepted and only
    // reported, even though GunChange itself has nothing stored.
    ASSERT_TRUE(ControlBindings::Bind(ControlAction::Reload, KeyCode::Q));
    EXPECT_EQ(ControlBindings::ConflictsOf(ControlAction::Reload),
              std::vector<ControlAction>{ControlAction::GunChange});
    EXPECT_EQ(ControlBindings::ConflictsOf(ControlAction::GunChange),
              std::vector<ControlAction>{ControlAction::Reload});
    // The reset deletes the stored entry instead of writing R into it, which is what the HasKey
    // check tells apart.
    ControlBindings::ResetAll();
    EXPECT_EQ(ControlBindings::KeyFor(ControlAction::Reload), KeyCode::R);
    EXPECT_FALSE(Prefs::HasKey("settings.key.Reload"));
}

TEST_F(ControlBindingsTest, TheFullscreenKeyCannotBeBound) {
    // F11 is refused with false, and the refusal leaves the earlier binding, Space, in force.
    EXPECT_FALSE(ControlBindings::Bind(ControlAction::Jump, KeyCode::F11));
    EXPECT_EQ(ControlBindings::KeyFor(ControlAction::Jump), KeyCode::Space);
}

TEST_F(ControlBindingsTest, ADamagedStoredKeyIsLoggedRemovedAndTheDefaultUsed) {
    struct Bad {
        const char* what;
        void (*store)();
    };
    // The lambdas capture nothing, so they convert to plain function pointers. The last row stores
    // an integer where a key name is read, so the type is wrong and not just the text.
    const Bad bad[] = {
        {"no key of that name", [] { Prefs::SetString("settings.key.Jump", "NotAKey"); }},
        {"a key the game keeps", [] { Prefs::SetString("settings.key.Jump", "F11"); }},
        {"a number", [] { Prefs::SetInt("settings.key.Jump", 7); }},
    };
    for (const Bad& b : bad) {
        Prefs::SetStore(nullptr);
        b.store();
        // Opened after the bad value is stored, so the message it catches comes from the read.
        engine::LogCapture log;
        // KeyFor has to run before the two checks below, because the read itself removes the entry
        // and logs it.
        EXPECT_EQ(ControlBindings::KeyFor(ControlAction::Jump), KeyCode::Space) << b.what;
        EXPECT_FALSE(Prefs::HasKey("settings.key.Jump")) << b.what;
        EXPECT_TRUE(log.Contains("settings.key.Jump")) << b.what;
    }
}

}  // namespace
