// The game's own promotions in the first front end's menus (the main menu's
// cross-promotion buttons, the mode screen's cross-promotion panel, the exit
// prompt) with the pages they open.
#pragma once

#include <vector>

#include "scenes/front_end_art.h"

namespace scenes {

struct Promotion {
    Artwork art;          ///< its picture (lettered)
    const char* caption;  ///< a short line beside or above the picture
    const char* url;      ///< the page it opens
};

/// The promotions, in the order the menus list them.
const std::vector<Promotion>& FrontEndPromotions();

}  // namespace scenes
