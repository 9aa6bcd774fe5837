// The package's procedural low-poly models: the soldiers' bodies, heads and
// rifles, the player's guns and the pickup crates. Kept apart from the
// templates so that the drawing side stays out of the collision code.
#pragma once

#include "engine/core/math.h"
#include "fps/weapon_def.h"

namespace engine {
class GameObject;
}

namespace fps {

struct FpsModels {
    /// A capsule body of `radius` and `height` (centred on the object), in `color`.
    static void AddBody(engine::GameObject& g, float radius, float height, const engine::Color& color);
    /// A ball of `radius` centred on the object.
    static void AddHead(engine::GameObject& g, float radius);
    /// A soldier's rifle lying along the object's forward.
    static void AddRifle(engine::GameObject& g);
    /// The model of a player's gun: receiver, barrel, grip and, for a scoped gun, the scope.
    static void AddGun(engine::GameObject& g, const WeaponDef& def);
    /// A crate of side `size` centred on the object: white with red for health, olive for ammunition.
    static void AddCrate(engine::GameObject& g, float size, bool health);
};

}  // namespace fps
