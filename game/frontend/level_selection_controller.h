// Level selection's controller: it sits on the screen with LevelSelection and
// has no operations of its own (the buttons call LevelSelection directly).
#pragma once

#include "engine/core/behaviour.h"

class LevelSelectionController : public engine::Behaviour {};
