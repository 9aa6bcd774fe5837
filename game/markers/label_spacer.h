// Keeps the markers' labels apart. Two enemies close together put their
// markers almost on the same point and their "NN m" lines over each other,
// unreadable. Once every marker has moved for the frame, the nearest place's
// label keeps its spot and each farther one that would cover a label already
// placed drops a line lower, then another; one that still finds no room is
// hidden (its icon stays), so the closest threat always reads.
#pragma once

#include <vector>

#include "engine/core/behaviour.h"
#include "engine/ui/rect.h"

namespace markers {

class LocationTrackingDisplay;

class LabelSpacer : public engine::Behaviour {
  public:
    /// One label as it would be drawn this frame: its box (screen pixels) and its place's
    /// distance.
    struct Label {
        engine::Rect box;
        float distance = 0;
    };
    /// Where a label goes: `drops` steps below its own spot, or hidden.
    struct Placement {
        int drops = 0;
        bool hidden = false;
    };

    /// Lines a label may drop before it is hidden.
    static constexpr int kMostDrops = 2;
    /// Pixels kept clear between two labels.
    static constexpr float kGap = 6;
    /// The most cells along each side of the grid the placed labels are filed in.
    static constexpr int kGridCells = 32;

    /// The placements of `labels` (same order): nearest first, each at the first of 0 ..
    /// `mostDrops` steps of `step` pixels down where it covers no label placed before it.
    static std::vector<Placement> Arrange(const std::vector<Label>& labels, float step,
                                          int mostDrops = kMostDrops);

    /// After every marker's Update: measures the shown labels under this object and spaces
    /// them.
    void LateUpdate() override;

  private:
    std::vector<LocationTrackingDisplay*> displays_;  // this frame's labelled markers
    std::vector<Label> labels_;
    std::vector<float> unitsPerPixel_;  // each marker's layout units a screen pixel
};

}  // namespace markers
