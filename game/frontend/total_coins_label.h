// The coin counter of the first front end's menus: a label that shows the
// coins under "totalCoins" and follows them when they change while the menu
// is up (a rewarded video on the main menu pays into them).
#pragma once

#include "engine/core/behaviour.h"
#include "engine/core/object.h"
#include "engine/ui/text.h"

class TotalCoinsLabel : public engine::Behaviour {
  public:
    // Designer-set.
    engine::Ref<engine::Text> coinsText;  ///< the label that shows the amount

    void OnEnable() override;
    void Update() override;

  private:
    void Show(int coins);
    int shown_ = 0;
    bool showing_ = false;
};
