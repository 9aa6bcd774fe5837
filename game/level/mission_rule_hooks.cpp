// Plugging the mission's rules in: the player's death, and the equipped gun.
#include "game/level/mission_rule_hooks.h"

#include "engine/core/log.h"
#include "engine/prefs/prefs.h"
#include "fps/hooks.h"
#include "fps/player_weapons.h"
#include "fps/weapon_behavior.h"
#include "game/level/gun_material_changer.h"
#include "game/level/level_handler.h"
#include "game/state/pref_keys.h"

// Ties the player package's events to the mission for as long as the component is enabled. A death
// goes to whichever LevelHandler is current at that moment, while the weapons' start passes
// through StartWithEquippedGun, which may replace the starting gun. Both connections live in
// hooks_, emptied before it is refilled so that enabling twice does not connect twice.
void MissionRuleHooks::OnEnable() {
    hooks_.clear();
    hooks_.push_back(fps::Hooks::playerDied.Connect([](fps::FPSPlayer&) {
        if (LevelHandler* handler = LevelHandler::_instance.get())
            handler->player_Dead();
        else
            engine::Log::Error("LEVEL: the player died in a mission with no level handler");
    }));
    hooks_.push_back(fps::Hooks::weaponsStarting.Connect(&MissionRuleHooks::StartWithEquippedGun));
}

void MissionRuleHooks::OnDisable() {
    hooks_.clear();
}

void MissionRuleHooks::StartWithEquippedGun(fps::PlayerWeapons& weapons) {
    const std::string mode = engine::Prefs::GetString(pref_keys::Mode.name, pref_keys::Mode.defaultValue);
    const int equipped = engine::Prefs::GetInt(pref_keys::Equiped.name, pref_keys::Equiped.defaultValue);
    if (mode != kBattleMode || equipped < kFirstEquippableGun) return;
    // The material is asked for before the gun number is checked, so it also changes when the gun
    // is then skipped.
    if (GunMaterialChanger* changer = GunMaterialChanger::instance.get()) changer->ChangeTexture();

    // The stored gun number comes from the save: one the showcase does not have is skipped.
    if (equipped >= static_cast<int>(weapons.gunStoreOrder.size())) {
        engine::Log::Error(
            "LEVEL: the equipped gun {} is not among the showcase's {} guns; the mission starts "
            "with the usual weapon",
            equipped, weapons.gunStoreOrder.size());
        return;
    }
    // The stored number indexes gunStoreOrder, whose entry is the weapon's position. The cast is
    // sound because equipped is at least 2 and below the size by now.
    const int position = weapons.gunStoreOrder[static_cast<size_t>(equipped)];
    fps::WeaponBehavior* gun = weapons.WeaponAt(position);
    if (!gun) {
        engine::Log::Error("LEVEL: the player carries no weapon {} for the equipped gun {}", position,
                           equipped);
        return;
    }
    weapons.firstWeapon = position;
    gun->haveWeapon = true;
    gun->InitAmmo();
    // Written after InitAmmo, so 150 stands whatever that call left in ammo.
    gun->ammo = kEquippedRounds;
    gun->def.damage = kEquippedDamage;
}
