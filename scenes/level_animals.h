// The wild animals of the level scenes as a designer's sheet: the kinds with
// their values (a grazing red deer that runs off, a grey wolf that hunts in
// packs, a wild boar that charges, a jackal that scavenges the ridge, and the
// marked pack leader and old tusker whose kill is part of a level's
// objective), where each level of the ridge outpost puts them, and the
// "NoHitMark" strips along the map's walls, fences and buildings that a
// running animal turns away from.
//
// A level scene of either front end takes animals with PlaceAnimals under the
// group that its level switches on, and the strips once with AddAnimalObstacles.
#pragma once

#include <functional>
#include <vector>

#include "game/enemies/animal_damage.h"
#include "game/enemies/animal_template.h"
#include "scenes/level_maps.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace scenes {

/// One animal of a level: what it is and where it stands, facing `yaw` degrees (0 north).
struct AnimalSpot {
    AnimalDef def;
    float x, z;
    float yaw = 0;
};

struct AnimalKinds {
    static AnimalDef Deer();
    static AnimalDef Wolf();
    static AnimalDef Boar();
    /// A wolf whose kill counts toward the level's kills (the "grey pack leader").
    static AnimalDef PackLeader();
    /// A boar whose kill counts toward the level's kills (the "old tusker").
    static AnimalDef OldTusker();
    /// A lean, sandy scavenger of the ridge's slopes that goes by its distance to
    /// the player (the older sense: no volumes, no alert) and bites lightly.
    static AnimalDef Jackal();
};

/// The animals of ridge outpost level `level` (classic and challenge); none for others.
std::vector<AnimalSpot> RidgeAnimals(int level);
/// How many of them count toward the level's kills.
int RidgeTargetAnimals(int level);

/// Places `spots` on the ground of `map` under `parent` (null: the scene's root).
/// `onDeath`, when set, runs at each of their deaths after the reward (a mission
/// counts its kills there: its animals leave `targetKilling` off, which is the first
/// front end's kill count). Returns the animals made, in order.
std::vector<engine::GameObject*> PlaceAnimals(const MapSheet& map, const std::vector<AnimalSpot>& spots,
                                              engine::Transform* parent,
                                              const std::function<void(AnimalDamage&)>& onDeath = {});

/// The "NoHitMark" strips: trigger boxes on the animals' obstacle layer round every wall
/// and fence of `map`, every building, and along the inside of its edge. One parent,
/// "AnimalObstacles", holds them.
engine::GameObject* AddAnimalObstacles(const MapSheet& map);

}  // namespace scenes
