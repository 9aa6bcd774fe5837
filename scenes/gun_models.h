// The low-poly gun models made from the gun sheet's recipes: boxes and
// cylinders merged into one flat-shaded mesh per gun with vertex colours, so a
// gun is one draw. The gun shop's showcase and the level scenes share them.
#pragma once

#include "engine/render/mesh.h"
#include "scenes/gun_catalogue.h"

namespace engine {
class GameObject;
}

namespace scenes {

/// The model of a recipe: barrel along +X, up +Y, centred on its bounding box, metres.
engine::Mesh BuildGunMesh(const GunModelRecipe& recipe);
/// Gives `g` the gun's model (a MeshFilter and a MeshRenderer with a white material named
/// after the gun; the vertex colours carry the finish). The mesh is shared by every call
/// for the same gun.
void AddGunModel(engine::GameObject& g, const GunDef& gun);

}  // namespace scenes
