// Writing the mission's kills and play time each frame, from the level handler
// and the mission screens.
#include "game/survival/mission_hud_readout.h"

#include <algorithm>

#include <fmt/format.h>

#include "engine/ui/text.h"
#include "game/level/level_handler.h"
#include "game/survival/ui_custom.h"

void MissionHudReadout::Update() {
    if (engine::Text* kills = killText.get()) {
        if (const LevelHandler* handler = LevelHandler::_instance.get()) {
            const int total = handler->enemiesAtStart();
            const int killed = std::clamp(total - handler->totalEnemies, 0, total);
            kills->text = fmt::format("{}/{}", killed, total);
        }
    }
    if (engine::Text* time = timeText.get())
        if (const UI_Custom* screens = UI_Custom::_instance.get())
            time->text = MissionScreens::PlayTimeText(screens->gameTime);
}
