// The character panel of the classic main menu: the soldiers one at a time
// (next, previous), each with its model on the stand and its details picture;
// select keeps the soldier ("SelectedPlayer") and opens the mode panel, back
// returns to the main panel.
#pragma once

#include <string>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/game_object.h"
#include "engine/core/object.h"
#include "engine/render/image_store.h"
#include "engine/ui/image.h"

class CharacterSelection : public engine::Behaviour {
  public:
    // Designer-set.
    std::vector<engine::Ref<engine::GameObject>> Characters;  ///< the soldier models, by soldier number
    engine::Ref<engine::Image> SpecImage;                     ///< the shown soldier's details picture
    std::vector<engine::Sprite> Specs;                        ///< one details picture per soldier

    // Runtime.
    int pointer = 0;  ///< the soldier shown

    /// The panel's buttons by name: "next", "previous", "select", "back".
    void BtnActions(std::string name);

  private:
    /// Shows soldier `pointer` alone and its picture; a picture missing for it is logged and skipped.
    void ShowPointer();
};
