// The enemy bullet's life: removal after its life time or at its first contact,
// and the damage it does to the player.
#include "game/enemies/bullet_effect.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/physics/collision.h"
#include "fps/fps_player.h"
#include "game/enemies/hit_direction.h"

void BulletEffect::OnEnable() {
    engine::Destroy(&gameObject(), LifeTime);
}

void BulletEffect::OnCollisionEnter(engine::Collision& collision) {
    if (spent_) return;
    spent_ = true;
    engine::GameObject* other = collision.gameObject;
    if (other && other->CompareTag("Player")) {
        if (auto* player = other->GetComponentInParent<fps::FPSPlayer>())
            player->ApplyDamage(kDamage, nullptr, false);
        else
            engine::Log::Error("ENEMIES: the bullet hit '{}', tagged \"Player\" but with no player on it",
                               other->name);
        HitDirection* arrow = HitDirection::instance.get();
        if (engine::Transform* from = shooter.get(); arrow && from) arrow->directedArrow(from);
    }
    engine::Destroy(&gameObject());
}
