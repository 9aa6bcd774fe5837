// A walking route over the navigation mesh: its length along the corners.
#include "engine/nav/nav_mesh_path.h"

namespace engine {

float NavMeshPath::Length() const {
    float length = 0;
    for (size_t i = 1; i < corners.size(); ++i) length += glm::length(corners[i] - corners[i - 1]);
    return length;
}

}  // namespace engine
