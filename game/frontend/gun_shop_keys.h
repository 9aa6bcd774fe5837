// The gun shop on a keyboard: the back key (Escape, the phone's back button)
// closes an open purchase panel or leaves for the main menu; the arrows browse,
// 1 to 3 pick the category and Return presses the main button on screen. Each
// key goes through the same handlers as the buttons it stands for.
#pragma once

#include "engine/core/behaviour.h"
#include "engine/core/object.h"

class _UIController;
class _UIManager;

class GunShopKeys : public engine::Behaviour {
  public:
    // Designer-set.
    engine::Ref<_UIController> controller;
    engine::Ref<_UIManager> manager;

    void Update() override;
};
