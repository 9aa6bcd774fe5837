// The tracked-place markers of the level scenes as a designer sets them: the
// icons (one shape per kind of place, painted in code), the colour-blind safe
// palette, each kind's lines and off-screen style, the marker and minimap
// sizes. Every level scene calls
//     markers::MarkerSteps::AddMarkers(scenes::LevelMarkersSheet(hud, rig));
// once its HUD is made.
#pragma once

#include <vector>

#include "game/markers/marker_steps.h"

struct HudHandles;
namespace fps {
struct PlayerRig;
}

namespace scenes {

/// The looks of every kind of tracked place (pictures painted on first use).
const markers::PlaceLooks& LevelPlaceLooks();
/// The markers step's sheet for a level with this HUD and player, and its objective places.
markers::MarkersStepSheet LevelMarkersSheet(const HudHandles& hud, const fps::PlayerRig& rig,
                                            std::vector<markers::ObjectivePlace> objectives = {});

}  // namespace scenes
