// Plugging the kill rule, the head-shot rule and the helicopter's replacement in.
#include "game/level/level_rule_hooks.h"

#include "engine/core/game_object.h"
#include "fps/animal_damageable.h"
#include "fps/character_damage.h"
#include "fps/hooks.h"
#include "fps/player_weapons.h"
#include "fps/weapon_behavior.h"
#include "game/enemies/enemy_hooks.h"
#include "game/level/game_controller.h"
#include "game/level/head_shot_rule.h"
#include "game/level/kill_rule.h"

void LevelRuleHooks::OnEnable() {
    hooks_.clear();
    hooks_.push_back(fps::Hooks::characterDamaged.Connect(
        [](fps::CharacterDamage& enemy, float) { KillRule::EnemyHit(enemy.headShot); }));
    hooks_.push_back(fps::Hooks::characterKilled.Connect(
        [](fps::CharacterDamage& enemy) { KillRule::EnemyKilled(enemy.headShot); }));
    // The package calls this only for a collider tagged "Head" with an enemy above it.
    hooks_.push_back(fps::Hooks::headShot.Connect([](const fps::HeadShot& shot) {
        fps::PlayerWeapons* holder = shot.weapon.holder.get();
        engine::Transform* shooter = holder ? holder->Shooter() : nullptr;
        fps::CharacterDamage& target = shot.target;
        HeadShotRule::Apply(
            HeadShotRule::kHeadTag, shot.weapon.gameObject().name, shot.damage,
            [&target, shooter](float damage) { target.ApplyDamage(damage, shooter); }, target.headShot);
    }));
    // An animal's head counts as a soldier's: seven times the damage, but for the plain pistol.
    hooks_.push_back(fps::Hooks::animalHeadShot.Connect([](const fps::AnimalHeadShot& shot) {
        if (HeadShotRule::IsHeadShot(HeadShotRule::kHeadTag, shot.weapon.gameObject().name))
            shot.target.AnimalDamaged(shot.damage * HeadShotRule::kDamageMultiplier);
    }));
    hooks_.push_back(EnemyHooks::heliDestroyed.Connect([](EnemyHeliMovementController&) {
        if (GameController* setup = GameController::instance.get()) setup->EnableHeliCopter();
    }));
}

void LevelRuleHooks::OnDisable() {
    hooks_.clear();
}
