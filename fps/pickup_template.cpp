// Building a pickup: the trigger on the root (its origin on the ground), the
// turning crate model as its first child.
#include "fps/pickup_template.h"

#include "engine/core/game_object.h"
#include "engine/physics/box_collider.h"
#include "fps/fps_layers.h"
#include "fps/fps_models.h"

namespace fps {

namespace {

engine::GameObject* BuildPickup(const PickupDef& def) {
    const bool health = def.kind == PickupKind::Health;
    engine::GameObject* root = engine::GameObject::Create(
        def.name.empty() ? (health ? kHealthPickupName : kAmmoPickupName) : def.name);
    root->SetLayer(FpsLayers::kPickup);
    auto* volume = root->AddComponent<engine::BoxCollider>();
    volume->SetIsTrigger(true);
    // The box is twice def.size high and centred def.size up, so it stands on the root's origin: a
    // size of 0.5 gives a volume from y 0 to 1, 0.75 wide.
    volume->SetSize({def.size * 1.5f, def.size * 2, def.size * 1.5f});
    volume->SetCenter({0, def.size, 0});
    auto* pickup = root->AddComponent<Pickup>();
    pickup->kind = def.kind;
    pickup->amount = def.amount;

    // Must stay the root's first child, since Pickup::Update spins child 0. It is made even when
    // def.models is false, and then carries no crate.
    engine::GameObject* model = engine::GameObject::Create("Model", &root->transform());
    model->transform().SetLocalPosition({0, def.size * 0.5f, 0});
    if (def.models) FpsModels::AddCrate(*model, def.size, health);
    return root;
}

}  // namespace

// The builder lambda holds its own copy of def, so it can run after the caller's def is gone.
engine::Template PickupTemplate(const PickupDef& def) {
    return engine::Template(
        def.name.empty() ? (def.kind == PickupKind::Health ? kHealthPickupName : kAmmoPickupName) : def.name,
        [def] { return BuildPickup(def); });
}

}  // namespace fps
