// Which mesh an object shows: the shape half of a drawn prop, the
// MeshRenderer beside it says how it looks.
#pragma once

#include "engine/core/component.h"
#include "engine/render/mesh.h"

namespace engine {

class MeshFilter : public Component {
  public:
    /// Shared read-only; null shows nothing.
    MeshHandle mesh;
};

}  // namespace engine
