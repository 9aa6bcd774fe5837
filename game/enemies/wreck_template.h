// A shot-down enemy's wreck as a template: loose parts with rigid bodies that
// the death step's blast throws apart, a fireball and its sound, smoke and fire
// on the largest part, and a final blast that a FinalExplosionEffect switches
// on 3 seconds later. The presets match the helicopter's and the vehicle's shapes.
#pragma once

#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/template.h"

struct WreckDef {
    struct Piece {
        std::string name;
        engine::Vector3 offset{0, 0,
                               0};      ///< centre, metres in the wreck's own space (parts must not overlap)
        engine::Vector3 size{1, 1, 1};  ///< metres
        float mass = 10;                ///< kilograms: the blast's push is divided by it
        engine::Color color = engine::Color::White();
    };
    std::string name = "Wreck";
    std::vector<Piece> pieces;  ///< the first one carries the smoke and fire
    float blastSize = 4;        ///< metres across the fireball
    bool smoke = true;          ///< smoke and fire on the first piece
    bool finalBlast = true;     ///< a FinalExplosionEffect with a second fireball
    bool models = true;         ///< meshes and particle effects
    bool sounds = true;         ///< the explosion's sound

    /// The broken helicopter: cabin, tail boom, two rotor blades and the skids.
    static WreckDef Helicopter(const engine::Color& paint = {0.28f, 0.32f, 0.24f, 1});
    /// The broken vehicle: hull, turret and four wheels.
    static WreckDef Vehicle(const engine::Color& paint = {0.42f, 0.4f, 0.3f, 1});
};

/// A template that builds the wreck with `def` (copied into the template).
engine::Template WreckTemplate(const WreckDef& def);
