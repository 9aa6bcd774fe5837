// The game's icon, painted in code at any size: a dark rounded tile with an
// orange sun going down behind two ridges and a gun sight over it. The
// desktop's PNG icons are painted from this at build time; the hand-drawn
// app/desktop/ridgefire.svg is the same picture for the scalable icon.
#pragma once

namespace scenes {

class Painter;

/// Paints the icon over the whole of `p` (a square canvas, transparent outside the tile).
void PaintGameIcon(Painter& p);

}  // namespace scenes
