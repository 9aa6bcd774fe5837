// Fresh-start values of the game clock.
#include "engine/core/time.h"

namespace engine {

void Time::Reset() {
    deltaTime = 0;
    unscaledDeltaTime = 0;
    time = 0;
    unscaledTime = 0;
    realtimeSinceStartup = 0;
    fixedTime = 0;
    fixedDeltaTime = 0.02f;
    maximumDeltaTime = 0.1f;
    timeScale = 1;
    frameCount = 0;
    inFixedTimeStep = false;
}

}  // namespace engine
