// The pictures of the first front end's menus, painted in code: the
// "RIDGEFIRE" title card of the main menu and its splash, the pictures of the
// three game modes, and the promotion pictures of the game's own features
// (lettered, for the cross-promotion buttons and panel). Also the stroke
// lettering the pictures are lettered with.
#pragma once

#include <string_view>

#include "engine/core/math.h"
#include "engine/render/image_store.h"
#include "scenes/painter.h"
#include "scenes/picture_warmer.h"

namespace scenes {

/// What a picture shows.
enum class Artwork {
    Classic,    ///< green ridges under a noon sky, a flag on the crest
    Challenge,  ///< a stopwatch over the ridges at dusk
    SpaceMode,  ///< Mars hanging over a red ridge, stars
    Snipers,    ///< a rifle scope's reticle over the ridges at night
};

/// Pixel size of the mode and promotion pictures (16:9).
inline constexpr int kArtworkWidth = 640;
inline constexpr int kArtworkHeight = 360;

/// Width in pixels that `text` takes when lettered `height` pixels tall.
float LetteringWidth(std::string_view text, float height);
/// Paints `text` (capitals, digits, space and - . ! :; anything else is a gap) in
/// strokes, its top-left corner at (x, y), `height` pixels tall. An `outline`
/// with alpha above 0 is painted under the strokes, `thickness` × 0.6 wider.
void PaintLettering(Painter& p, std::string_view text, float x, float y, float height, float thickness,
                    engine::Color color, engine::Color outline = engine::Color::Clear());

/// The title card: the game's name in big strokes over a fiery ridge at sunset
/// (1280 × 360, painted the first time).
engine::Sprite TitleCardSprite();
PictureJob TitleCardJob();
/// The picture of `art`, unlettered (mode cards) or with its headline and
/// line painted in (promotions). Painted the first time each is asked for (or
/// ahead, by the picture warmer, from its job).
engine::Sprite ArtworkSprite(Artwork art, bool lettered);
PictureJob ArtworkJob(Artwork art, bool lettered);
/// Starts painting mode selection's pictures (the mode cards and the
/// promotions) on the picture warmer's workers, from a screen that leads there,
/// so that its build finds them ready instead of painting them. Main thread.
void PrepareModeSelectionPictures();

}  // namespace scenes
