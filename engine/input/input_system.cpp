// The input poll as a frame step.
#include "engine/input/input_system.h"

#include "engine/input/input_state.h"

namespace engine {

InputSystem::InputSystem() {
    InputState::Get().Reset();
}

// The state is shared by the whole process: the next engine starts clean too.
InputSystem::~InputSystem() {
    InputState::Get().Reset();
}

void InputSystem::PollInput() {
    InputState::Get().Poll();
}

}  // namespace engine
