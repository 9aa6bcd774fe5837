// The category switch of the shop's tabs and cards.
#include "game/frontend/gun_category_show.h"

#include "game/state/constants.h"

void GunCategoryShow::Refresh() {
    const int current = static_cast<int>(_Constants::constSelectedGunType);
    for (int i = 0; i < static_cast<int>(shownFor.size()); ++i) {
        engine::GameObject* g = shownFor[static_cast<size_t>(i)].get();
        if (g && g->activeSelf() != (i == current)) g->SetActive(i == current);
    }
}
