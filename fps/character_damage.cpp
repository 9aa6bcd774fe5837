// Enemy hit points, the kill rule's place in them, and the death that plays
// out: the body tips over backwards about its feet, the gun drops, and the
// body is removed once the fight has moved on.
#include "fps/character_damage.h"

#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "fps/hooks.h"
#include "fps/soldier_ai.h"

namespace fps {

using engine::Quaternion;
using engine::Vector3;

void CharacterDamage::ApplyDamage(float damage, engine::Transform* attacker) {
    // A dead character counts once: every later application is ignored whole.
    if (hitPoints <= 0) return;
    if (!std::isfinite(damage)) {
        engine::Log::Error("FPS: damage {} to '{}' is not a number; ignored", damage, name());
        return;
    }
    ++damageCount_;
    if (Hooks::characterDamaged) Hooks::characterDamaged(*this, damage);
    // The rule may have killed or removed the character itself (another path to 0).
    if (hitPoints <= 0) return;
    hitPoints -= damage;
    lastAttacker = attacker;
    if (SoldierAI* ai = GetComponent<SoldierAI>(); ai && hitPoints > 0) ai->OnDamaged(attacker);
    if (hitPoints > 0) return;
    hitPoints = 0;
    dead = true;
    if (Hooks::characterKilled) Hooks::characterKilled(*this);
    if (Hooks::enemyKilled) Hooks::enemyKilled(gameObject());
    Die();
}

void CharacterDamage::Die() {
    if (onDeath) onDeath(*this);
    if (SoldierAI* ai = GetComponent<SoldierAI>()) ai->OnDeath();
    DropWeapon();
    if (gameObject().activeInHierarchy()) StartSequence(FallOver());
    if (removeBodyDelay >= 0) engine::Destroy(&gameObject(), removeBodyDelay);
}

void CharacterDamage::DropWeapon() {
    engine::GameObject* gun = weaponObject.get();
    if (!gun) return;
    gun->transform().SetParent(nullptr, true);
    // The gun falls as a loose body; a box round it if its model brought no collider.
    if (!gun->GetComponent<engine::Collider>())
        gun->AddComponent<engine::BoxCollider>()->SetSize({0.1f, 0.2f, 0.8f});
    if (!gun->GetComponent<engine::Rigidbody>()) gun->AddComponent<engine::Rigidbody>()->SetMass(3);
    if (removeBodyDelay >= 0) engine::Destroy(gun, removeBodyDelay);
    weaponObject = nullptr;
}

engine::Sequence CharacterDamage::FallOver() {
    engine::Transform& t = transform();
    const Quaternion upright = t.rotation();
    // Backwards about the body's own right axis, pivoting on the feet (the object's origin).
    const Quaternion lying = upright * engine::math::AngleAxis(-90, engine::math::kRight);
    float elapsed = 0;
    const float length = fallTime > 0 ? fallTime : 0.01f;
    while (elapsed < length) {
        elapsed += engine::Time::deltaTime;
        float f = engine::math::Clamp01(elapsed / length);
        // Speeding up as it goes, like a fall.
        t.SetRotation(engine::math::Slerp(upright, lying, f * f));
        co_await engine::NextFrame();
    }
    // Lying bodies neither stop bullets nor trip the player.
    for (engine::Collider* c : gameObject().GetComponentsInChildren<engine::Collider>()) c->SetEnabled(false);
}

}  // namespace fps
