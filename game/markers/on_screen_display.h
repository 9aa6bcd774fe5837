// The marker over a tracked place while it is in view: its icon, the first
// line (under the icon) and the second (above it), following the place.
#pragma once

#include "engine/core/object.h"
#include "engine/ui/text.h"
#include "game/markers/location_tracking_display.h"

namespace markers {

class OnScreenDisplay : public LocationTrackingDisplay {
  public:
    // Designer-set in the template.
    engine::Ref<engine::Text> Secondary_Text_Display;  ///< line 2

    /// The shared refresh, then the icon and the two lines written into the widgets.
    void UpdateDisplayInfo();
    /// Shows or hides the icon and the two lines.
    void Hide(bool enable);

    engine::Text* SecondaryText() const override { return Secondary_Text_Display.get(); }

    void Start() override;
    void Update() override;
};

}  // namespace markers
