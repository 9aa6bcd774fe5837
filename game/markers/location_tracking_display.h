// What the on-screen and off-screen markers share: each frame they copy their
// place's look, fade with distance, pulse, fill their two text lines (a custom
// text, the distance, or a countdown), and ask where the place is on the
// screen and whether it is in view. Positions are screen fractions from the
// bottom-left; the marker's object is a widget on the manager's full-screen
// layer, placed by its anchors.
#pragma once

#include <string>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/render/image_store.h"

namespace engine {
class Camera;
class Image;
class RectTransform;
class Text;
}  // namespace engine

namespace markers {

class Location;
class LocationTrackingSystem;

class LocationTrackingDisplay : public engine::Behaviour {
  public:
    // Designer-set in the template.
    engine::Ref<engine::Image> IconElement;
    engine::Ref<engine::Text> MainTextElement;  ///< line 1

    // Runtime, refreshed from the place each frame.
    engine::Sprite DisplayIcon;
    std::string Display_1_Text, Display_2_Text;
    bool FadeOverDistance = false;
    engine::Color IconColour, Text_1_Colour, Text_2_Colour, PointerColour;
    float Distance = 0;     ///< metres from the camera at the last refresh
    float SmoothAlpha = 0;  ///< chosen from the fade table, kept between frames
    engine::Ref<engine::Camera> thisLocationsCamera;
    engine::Ref<Location> thisLocation;
    engine::RectTransform* thisTransform = nullptr;  ///< own widget; null when made without one
    bool PulseIncrease = false;
    engine::Vector3 InitialScale{1, 1, 1};

    virtual ~LocationTrackingDisplay() = default;
    /// Every marker made and not yet destroyed, in the order made (the label spacer walks it).
    static const std::vector<LocationTrackingDisplay*>& allDisplays();
    void Awake() override;
    void OnDestroy() override;
    /// Takes the place and the tracking system's camera, then refreshes once.
    virtual void Init(Location& location, LocationTrackingSystem& thisTrackingSystem);
    /// The shared refresh (look, fade, pulse, texts).
    void UpdateDisplayInfo();
    /// The place's screen position as fractions of the screen; z is the marker's own.
    engine::Vector3 GetScreenPosition() const;
    /// The place's box lies at least partly in the camera's view.
    bool OnScreen(const engine::Vector3& screenPos) const;

    /// Where the marker was put last (screen fractions, z for drawing order).
    engine::Vector3 markerPosition() const { return markerPosition_; }
    /// Whether the marker's parts are shown.
    bool shown() const { return shown_ == 1; }

    /// The second line, for a marker that has one.
    virtual engine::Text* SecondaryText() const { return nullptr; }
    /// Moves both lines `units` (layout units) below their own place; 0 puts them back.
    /// The label spacer's, so that two markers' lines do not cover each other.
    void DropLabel(float units);
    /// Hides both lines while the icon stays (the spacer found no room for them), or lets
    /// them show again.
    void HideLabel(bool hidden);
    /// How far the lines are dropped now, layout units.
    float labelDrop() const { return labelDrop_; }

  protected:
    /// Places the marker's widget at screen fractions (x, y).
    void SetMarkerPosition(const engine::Vector3& p);
    /// Shows or hides the icon and the two lines (only when that changes).
    void ShowParts(bool enable, engine::Text* secondary);
    /// Writes the lines and colours into the icon and text widgets.
    void ApplyToElements(engine::Text* secondary) const;

  private:
    /// Writes line `line` (0 or 1) of the kind `type` into `out`, in place.
    void WriteLine(int line, int type, float timer, const std::string& custom, const std::string& units,
                   std::string& out);
    float lastMetres_[2] = {-1, -1};  // the distance each line shows now
    std::string lastUnits_[2];
    std::string lastDistanceText_[2];
    engine::Vector3 markerPosition_{0, 0, 0};
    int shown_ = -1;  // -1 not decided yet, 0 hidden, 1 shown
    float labelDrop_ = 0;
    float lineY_[2] = {0, 0};  // the lines' own places, read at the first drop
    bool lineYKnown_ = false;
};

}  // namespace markers
