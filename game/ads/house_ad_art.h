// The pictures of the house ads, painted in code into the image store: a
// dusk sky over layered mountain ridges with a rifle scope's reticle, in the
// colours of the network that serves it, full screen or as a banner strip.
#pragma once

#include <string_view>

#include "engine/core/math.h"
#include "engine/render/image_store.h"

namespace ads {

class HouseAdArt {
  public:
    static constexpr int kPictureWidth = 640, kPictureHeight = 360;
    static constexpr int kBannerWidth = 640, kBannerHeight = 100;

    /// The full-screen picture of `network` ("house_ad/<network>"), painted the first
    /// time it is asked for (and again if the store was cleared).
    static engine::TextureHandle Picture(std::string_view network);
    /// The banner strip of `network` ("house_banner/<network>").
    static engine::TextureHandle Banner(std::string_view network);
    /// The sky colour of `network`'s pictures; each network has its own, so a player can tell them apart.
    static engine::Color Tint(std::string_view network);
};

}  // namespace ads
