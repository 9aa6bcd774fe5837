// Building an enemy bullet: the body and collider first, then the tracer.
#include "game/enemies/enemy_bullet_template.h"

#include "engine/core/game_object.h"
#include "engine/physics/physics.h"
#include "engine/physics/raycast_hit.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/sphere_collider.h"
#include "game/enemies/bullet_effect.h"
#include "game/enemies/enemy_models.h"

namespace {

engine::GameObject* BuildBullet(const EnemyBulletDef& def) {
    // A helicopter fires one bullet a frame from the same muzzle, and frames can pass
    // without a physics step: bullets would be born inside each other. Their layer
    // does not collide with itself.
    engine::Physics::IgnoreLayerCollision(engine::kIgnoreRaycastLayer, engine::kIgnoreRaycastLayer);
    engine::GameObject* root = engine::GameObject::Create(def.name);
    root->SetLayer(engine::kIgnoreRaycastLayer);
    root->AddComponent<engine::SphereCollider>()->SetRadius(def.radius);
    auto* body = root->AddComponent<engine::Rigidbody>();
    body->SetMass(def.mass);
    body->SetUseGravity(def.useGravity);
    body->SetCollisionDetectionMode(engine::CollisionDetectionMode::Continuous);
    root->AddComponent<BulletEffect>()->LifeTime = def.lifeTime;
    if (def.models) {
        engine::GameObject* model = engine::GameObject::Create("Tracer", &root->transform());
        EnemyModels::AddBullet(*model, def.radius);
    }
    return root;
}

}  // namespace

engine::Template EnemyBulletTemplate(const EnemyBulletDef& def) {
    return engine::Template(def.name, [def] { return BuildBullet(def); });
}
