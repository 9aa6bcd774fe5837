// The handler of a quit control (the main menu's exit prompt's yes).
#pragma once

#include "engine/core/behaviour.h"

class ApplicationManager : public engine::Behaviour {
  public:
    /// Closes the application at the end of the frame.
    void Quit();
};
