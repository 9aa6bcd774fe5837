// The painted pictures of the classic main menu besides the soldiers': each
// panel gun's details picture (its name, kind and figures lettered over bars)
// and the pictures of the snow and survival modes. Painted on the picture
// warmer's workers; `LatePictures` puts them in place when they are ready.
#pragma once

#include "scenes/gun_catalogue.h"
#include "scenes/picture_warmer.h"

namespace scenes {

/// Details picture pixel size.
inline constexpr int kGunDetailsWidth = 560;
inline constexpr int kGunDetailsHeight = 320;
PictureJob GunDetailsJob(const GunDef& gun);

enum class ModeArt { Snow, Survival };
/// Mode pictures are the size of the first front end's mode pictures (16:9).
PictureJob ModePictureJob(ModeArt art);

}  // namespace scenes
