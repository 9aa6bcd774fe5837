// The procedural low-poly looks of the enemies and their effects: the
// helicopter's body, rotors and guns, the vehicle's hull and turret, the
// bullet, the wreck parts, and the particle effects of muzzle flashes, shells,
// blasts, smoke and fire. Kept apart from the templates so that the drawing
// side stays out of the game's rules. Every model faces +Z.
#pragma once

#include "engine/core/math.h"

namespace engine {
class GameObject;
}

struct EnemyModels {
    /// Cabin, nose, tail boom, stub wings and skids of a helicopter in `color`;
    /// the cabin is centred on the object, the tail boom runs back along −Z.
    static void AddHelicopterBody(engine::GameObject& g, const engine::Color& color);
    /// Hub and two crossed blades of `radius` metres, in the object's XZ plane.
    static void AddMainRotor(engine::GameObject& g, float radius);
    /// Hub and two blades of `radius` metres in the object's YZ plane (turning about X).
    static void AddTailRotor(engine::GameObject& g, float radius);
    /// A gun pod lying along the object's +Z.
    static void AddGunPod(engine::GameObject& g);

    /// Hull, cab and four wheels of an armoured jeep in `color`, standing on the object's origin.
    static void AddVehicleHull(engine::GameObject& g, const engine::Color& color);
    /// A turret centred on the object with its barrel along +Z.
    static void AddTurret(engine::GameObject& g, const engine::Color& color);

    /// A glowing tracer of `radius` metres, stretched along +Z.
    static void AddBullet(engine::GameObject& g, float radius);
    /// A charred box of `size` metres centred on the object, tinted by `color`.
    static void AddWreckPiece(engine::GameObject& g, const engine::Vector3& size, const engine::Color& color);

    // Effects (particle systems on `g`).
    /// A short bright burst along +Z; plays each time the object is enabled.
    static void AddMuzzleFlash(engine::GameObject& g);
    /// One falling shell thrown along +Z; plays each time the object is enabled.
    static void AddShellEffect(engine::GameObject& g);
    /// A fireball of about `scale` metres that plays once when the object is enabled.
    static void AddExplosion(engine::GameObject& g, float scale);
    /// Dark smoke rising from the object, left behind as it moves.
    static void AddSmoke(engine::GameObject& g);
    /// Flickering flames rising from the object.
    static void AddFire(engine::GameObject& g);
};
