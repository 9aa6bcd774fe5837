// The text of the gun categories, which begins every gun-ownership key of the
// first front end; changing it would orphan the guns players have bought.
#include "game/state/weapon_types.h"

#include "engine/core/log.h"

std::string_view GunTypeName(GunType type) {
    switch (type) {
        case GunType::Pistol:
            return "Pistol";
        case GunType::Sniper:
            return "Sniper";
        case GunType::Rifle:
            return "Rifle";
    }
    engine::Log::Error("GunTypeName: {} is not a gun category (0 Pistol, 1 Sniper, 2 Rifle)",
                       static_cast<std::int32_t>(type));
    return {};
}
