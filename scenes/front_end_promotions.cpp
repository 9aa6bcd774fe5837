// The promotions table.
#include "scenes/front_end_promotions.h"

namespace scenes {

// Builds the promotion table on the first call and returns that same static vector afterwards, so
// references to its rows stay valid and their order is fixed.
const std::vector<Promotion>& FrontEndPromotions() {
    static const std::vector<Promotion> promotions = {
        {Artwork::SpaceMode, "Space mode on Mars", "https://ridgefire.example/space-mode"},
        {Artwork::Snipers, "Thirteen sniper rifles", "https://ridgefire.example/sniper-arsenal"},
        {Artwork::Challenge, "Challenge: beat the clock", "https://ridgefire.example/challenge"},
    };
    return promotions;
}

}  // namespace scenes
