// Building a wreck: its parts (bodies and colliders, then their looks), the
// blast effects and the sound.
#include "game/enemies/wreck_template.h"

#include "engine/audio/audio_source.h"
#include "engine/core/game_object.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/rigidbody.h"
#include "game/enemies/enemy_models.h"
#include "game/enemies/enemy_sounds.h"
#include "game/enemies/final_explosion_effect.h"

using engine::Color;
using engine::GameObject;

namespace {

void AddBlastSound(GameObject& g, float volume) {
    auto* source = g.AddComponent<engine::AudioSource>();
    source->clip = EnemySounds::Explosion();
    source->playOnAwake = true;
    source->spatialBlend = 1;
    source->volume = volume;
    source->maxDistance = 400;
}

// The root gets no body or collider of its own. Each piece is a child with both, so the pieces can
// fly apart separately. Physics is built whatever `models` and `sounds` say; those flags only drop
// looks and audio.
GameObject* BuildWreck(const WreckDef& def) {
    GameObject* root = GameObject::Create(def.name);
    GameObject* first = nullptr;
    for (const WreckDef::Piece& p : def.pieces) {
        GameObject* part = GameObject::Create(p.name, &root->transform());
        part->transform().SetLocalPosition(p.offset);
        part->AddComponent<engine::BoxCollider>()->SetSize(p.size);
        part->AddComponent<engine::Rigidbody>()->SetMass(p.mass);
        if (def.models) EnemyModels::AddWreckPiece(*part, p.size, p.color);
        // Stays null when `pieces` is empty, in which case the smoke and fire below are skipped.
        if (!first) first = part;
    }
    if (def.models) {
        GameObject* blast = GameObject::Create("Explosion", &root->transform());
        EnemyModels::AddExplosion(*blast, def.blastSize);
        // Smoke and fire hang on the first piece, not the root, so they travel with it when it is
        // thrown.
        if (def.smoke && first) {
            EnemyModels::AddSmoke(*GameObject::Create("Smoke", &first->transform()));
            EnemyModels::AddFire(*GameObject::Create("Fire", &first->transform()));
        }
    }
    if (def.sounds) AddBlastSound(*root, 1.0f);
    if (def.finalBlast) {
        GameObject* last = GameObject::Create("FinalExplosion", &root->transform());
        // Half as large again as the first fireball: a blastSize of 5 gives 7.5, and 4 gives 6.
        if (def.models) EnemyModels::AddExplosion(*last, def.blastSize * 1.5f);
        if (def.sounds) AddBlastSound(*last, 0.8f);
        // Must be inactive when the wreck is built, or the second blast would not wait for
        // FinalExplosionEffect to switch it on.
        last->SetActive(false);
        root->AddComponent<FinalExplosionEffect>()->FinalEffect = last;
    }
    return root;
}

}  // namespace

WreckDef WreckDef::Helicopter(const Color& paint) {
    WreckDef d;
    d.name = "HelicopterWreck";
    d.blastSize = 5;
    const Color dark{0.2f, 0.2f, 0.2f, 1};
    // The cabin must stay first to carry the smoke and fire. Offsets are centres, so gaps follow
    // from half sizes: a blade reaches 2.25 either side of x = 2.5, leaving its inner end at 0.25,
    // clear of the other blade's at -0.25.
    d.pieces = {
        {"Cabin", {0, 0, 0.5f}, {2.2f, 2.0f, 3.2f}, 60, paint},
        {"TailBoom", {0, 0.3f, -4.0f}, {0.5f, 0.5f, 4.5f}, 15, paint},
        {"BladeLeft", {-2.5f, 1.4f, 0.5f}, {4.5f, 0.08f, 0.3f}, 10, dark},
        {"BladeRight", {2.5f, 1.4f, 0.5f}, {4.5f, 0.08f, 0.3f}, 10, dark},
        {"SkidLeft", {-1.0f, -1.45f, 0.5f}, {0.15f, 0.15f, 3.5f}, 8, dark},
        {"SkidRight", {1.0f, -1.45f, 0.5f}, {0.15f, 0.15f, 3.5f}, 8, dark},
    };
    return d;
}

WreckDef WreckDef::Vehicle(const Color& paint) {
    WreckDef d;
    d.name = "VehicleWreck";
    d.blastSize = 4;
    const Color dark{0.15f, 0.15f, 0.15f, 1};
    d.pieces = {
        {"Hull", {0, 0, 0}, {2.2f, 1.0f, 3.0f}, 40, paint},
        {"Turret", {0, 1.1f, 0}, {1.2f, 0.6f, 1.4f}, 15, paint},
    };
    // Wheels sit outside the hull: their inner faces are at 1.5 - 0.175 = 1.325, the hull's side
    // at 1.1. Positive z is the front, so x = -1.5, z = 1.6 becomes WheelFL.
    for (float x : {-1.5f, 1.5f})
        for (float z : {-1.6f, 1.6f})
            d.pieces.push_back({z > 0 ? (x < 0 ? "WheelFL" : "WheelFR") : (x < 0 ? "WheelRL" : "WheelRR"),
                                {x, -0.2f, z},
                                {0.35f, 0.8f, 0.8f},
                                8,
                                dark});
    return d;
}

engine::Template WreckTemplate(const WreckDef& def) {
    // Captured by value because the builder can run after the caller's `def` is gone.
    return engine::Template(def.name, [def] { return BuildWreck(def); });
}
