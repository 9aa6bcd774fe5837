// The pictures of level selection, painted in code: one landscape per level
// and mode for the level cards (green ridges by day for the classic mode,
// dusk over dry hills for the challenge mode, the red plains of Mars for the
// space mode; the sun sinks from level to level), and a wide one per mode for
// the loading screen.
#pragma once

#include "engine/render/image_store.h"
#include "scenes/picture_warmer.h"

namespace scenes {

/// Pixel size of a level card's picture (the card's proportions).
inline constexpr int kLevelCoverWidth = 384;
inline constexpr int kLevelCoverHeight = 360;
/// Pixel size of the loading screen's picture (16:9).
inline constexpr int kLoadingArtWidth = 640;
inline constexpr int kLoadingArtHeight = 360;

/// How to paint the picture of level `level` (1-based) of `mode` (0 classic,
/// 1 challenge, 2 space; any other paints the classic look), with rounded
/// corners, for the picture warmer.
PictureJob LevelCoverJob(int mode, int level);
/// How to paint the loading screen's picture of `mode`.
PictureJob LoadingArtJob(int mode);
/// A rounded frame line (white, nine-sliced) for the highlight around a card.
engine::Sprite CardFrameSprite();

}  // namespace scenes
