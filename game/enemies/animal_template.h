// A wild animal as a template: its root tagged "Enemy" on the enemy layer with
// the body's collider, the navigation agent, the behaviour, the damage and the
// clip player; the head's collider tagged "Head" (head shots); the detection
// volume and, for an attacker, the biting volume tagged "AttackingCollider";
// and the model of its kind. A level names only what differs from its kind.
#pragma once

#include <string>

#include "engine/core/math.h"
#include "engine/core/template.h"
#include "game/enemies/animal_models.h"

struct AnimalDef {
    std::string name = "Deer";
    AnimalKind kind = AnimalKind::Deer;
    engine::Color coat{0.55f, 0.38f, 0.22f, 1};
    float life = 60;
    int killReward = 20;         ///< coins
    bool targetKilling = false;  ///< counts toward the level's kills
    bool attacking = false;      ///< chases and bites (false: runs off)
    float bitePower = 6;         ///< damage of one bite
    float attackRate = 3;        ///< seconds between bites
    float chaseSpeed = 2;        ///< metres per second on the agent
    float fleeSpeed = 4;         ///< metres per second running freely
    float detectRadius = 16;     ///< metres: the player this close is noticed
    float biteRadius = 1.8f;     ///< metres from its middle: the player this close is bitten
    float lookAhead = 9;         ///< metres a runner looks ahead for fences
    float grazeEvery = 0;        ///< seconds between a grazer's head going down (0: never)
    /// Senses the player by distance (AnimalAi, the older kind: no volumes, no alert)
    /// instead of by its detection and biting volumes (AnimalAiCollider).
    bool byDistance = false;
    bool models = true;
};

/// The head's collider object's name (tagged "Head"; a soldier's is "Head").
inline constexpr const char* kAnimalHeadName = "AnimalHead";

/// A template that builds one animal with `def` (copied into the template). Its
/// origin is the ground under its middle; it faces +Z.
engine::Template AnimalTemplate(const AnimalDef& def);
