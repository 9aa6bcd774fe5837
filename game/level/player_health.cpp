// The health read-out.
#include "game/level/player_health.h"

#include <cmath>

#include <fmt/format.h>

#include "engine/core/log.h"
#include "engine/ui/text.h"
#include "fps/fps_player.h"

void PlayerHealth::Start() {
    if (!txt || !player) engine::Log::Error("HUD: the health read-out '{}' needs its txt and player", name());
}

void PlayerHealth::Update() {
    engine::Text* label = txt.get();
    const fps::FPSPlayer* p = player.get();
    if (!label || !p) return;
    // Hit points stay well inside int; the guard only keeps a broken value from
    // becoming undefined behaviour.
    const float hp = p->hitPoints;
    const int whole = std::isfinite(hp) && std::fabs(hp) < 1e9f ? static_cast<int>(hp) : 0;
    label->text = fmt::format("{}", whole);
}
