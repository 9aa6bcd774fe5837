// The live still pictures are few (one splash, one loading screen, one fade),
// so the question is answered by walking them.
#include "engine/ui/still_picture.h"

#include <algorithm>

namespace engine {

std::vector<const StillPicture*>& StillPicture::All() {
    static std::vector<const StillPicture*> all;
    return all;
}

StillPicture::StillPicture() {
    All().push_back(this);
}

StillPicture::~StillPicture() {
    std::vector<const StillPicture*>& all = All();
    all.erase(std::remove(all.begin(), all.end(), this), all.end());
}

bool StillPicture::Showing() {
    const std::vector<const StillPicture*>& all = All();
    return std::any_of(all.begin(), all.end(), [](const StillPicture* p) { return p->isActiveAndEnabled(); });
}

}  // namespace engine
