// The menus' dialogs as the game builds them: each is a dimmer over one panel
// that hides what lies under it (the gun's figures behind a purchase question,
// the main panel's buttons behind the exit prompt), and the shops' purchase
// dialogs are one message dialog with its icon, title and line.
#include <gtest/gtest.h>

#include <string>

#include "engine/ui/image.h"
#include "game/state/object_names.h"
#include "menu_test_fixture.h"

namespace {

namespace on = object_names;
using menu_test::MenuSceneTest;

class MenuDialogsTest : public MenuSceneTest {};

TEST_F(MenuDialogsTest, EveryMenuDialogsPanelHidesWhatLiesUnderIt) {
    struct Dialog {
        const char* scene;
        const char* name;
        const char* panel;
        bool message;  // a shop's message dialog: icon, title and line
    };
    const Dialog dialogs[] = {
        {"GunSelection", on::AreYouSurePanel, "Dialog", true},
        {"GunSelection", on::DoNotHaveEnoughCashPanel, "Dialog", true},
        {"Main_Menu", on::AreSurePanel, "Dialog", true},
        {"Main_Menu", on::NotEnoughCashPanel, "Dialog", true},
        {"Main_Menu", on::ExitPanel, "Dialog", false},
        {"Main_Menu", on::SettingsPanel, "Panel", false},
        {"MainMenu", on::_exitDialogue, "Dialog", false},
        {"MainMenu", on::DailyRewardObject, "Panel", false},
        {"MainMenu", on::CongratulationsPanel, "Panel", false},
    };
    for (const Dialog& d : dialogs) {
        SCOPED_TRACE(std::string(d.scene) + " " + d.name);
        Open(d.scene);
        engine::GameObject* dimmer = Named(d.name);
        ASSERT_NE(dimmer, nullptr);
        engine::Transform* panel = dimmer->transform().Find(d.panel);
        ASSERT_NE(panel, nullptr);
        auto* face = panel->gameObject().GetComponent<engine::Image>();
        ASSERT_NE(face, nullptr);
        EXPECT_EQ(face->color.a, 1.0f) << "what lies under the dialog shows through it";
        if (d.message) {
            for (const char* part : {"Icon", "Title", "Message"}) {
                EXPECT_NE(panel->Find(part), nullptr) << part;
            }
        }
    }
}

}  // namespace
