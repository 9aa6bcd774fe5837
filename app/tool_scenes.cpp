// The tool scenes.
#include "app/tool_scenes.h"

#include "engine/core/scene_registry.h"

namespace ridgefire {

void RegisterToolScenes() {
    engine::SceneDefinition empty;
    empty.build = [](const std::shared_ptr<void>&) {};
    engine::SceneRegistry::Register(kToolSceneList, "Empty", empty);
}

}  // namespace ridgefire
