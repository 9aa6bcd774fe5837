// One local notification as the game schedules it: the daily reward
// calendar's reminders ("CLAIM YOUR REWARD NOW!" a day after a claim, and the
// random ones in between), with the icons and tint the device shows them with.
#pragma once

#include <cstdint>
#include <string>

#include "engine/core/math.h"

namespace engine {

struct Notification {
    int64_t dueUtcSeconds = 0;  // when it is shown: seconds since 1970-01-01 UTC
    std::string title;
    std::string message;
    std::string smallIcon;  // icon names as the device knows them ("icon_0"); may be empty
    std::string largeIcon;
    Color colour = Color::White();  // tint of the small icon
    bool operator==(const Notification&) const = default;
};

}  // namespace engine
