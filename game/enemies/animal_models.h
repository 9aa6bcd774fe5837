// The procedural low-poly looks of the wild animals: a body on four jointed
// legs, a neck and head, a tail, and what tells the kinds apart — the deer's
// antlers and white tail, the wolf's long snout, pointed ears and bushy tail,
// the boar's heavy head, snout, tusks and bristled back. Each part is its own
// object so that the clips can move it. Every model faces +Z and stands on
// the object's origin.
#pragma once

#include "engine/core/math.h"
#include "game/enemies/animal_clips.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

enum class AnimalKind { Deer, Wolf, Boar };

/// The measures of a kind's body, in metres, which the colliders follow too.
struct AnimalBody {
    float bodyHeight;            ///< the body's middle above the ground
    float length, width, depth;  ///< of the body
    float headForward;           ///< the head's middle ahead of the body's middle
    float headUp;                ///< and above it
    float headRadius;
};

struct AnimalModels {
    /// The measures of `kind`.
    static AnimalBody BodyOf(AnimalKind kind);
    /// Builds the model of `kind` in `coat` under `root` and returns the parts the clips move.
    /// The head's pivot is the object named "Neck"; its collider (if any) goes there too.
    static AnimalRigParts Build(engine::GameObject& root, AnimalKind kind, const engine::Color& coat,
                                bool withMeshes);
};
