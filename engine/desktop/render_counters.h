// What one frame cost the GPU, as counted by the renderers: draw calls and
// triangles (shown by --stats and the render benchmark).
#pragma once

#include <cstdint>

namespace engine {

struct RenderCounters {
    int64_t drawCalls = 0;
    int64_t triangles = 0;
    int64_t visibleRenderers = 0;  // mesh renderers that passed culling, all cameras
    int64_t shadowCasters = 0;     // meshes drawn into the sun's shadow map
};

}  // namespace engine
