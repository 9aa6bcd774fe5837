// A screen of widgets: the root of a widget tree, drawn over the 3D view and
// covering the whole screen. Several canvases stack by sortOrder (the HUD under
// a pause dialog under a loading overlay). A CanvasScaler on the same object
// sets how many screen pixels one canvas unit takes.
//
// A canvas inside another canvas's tree is part of that tree: only the top one
// lays out, sorts and scales.
#pragma once

#include <vector>

#include "engine/core/behaviour.h"
#include "engine/ui/rect_transform.h"

namespace engine {

enum class RenderMode {
    ScreenSpaceOverlay,  ///< over everything, covering the screen (the only mode the game uses)
};

class Canvas : public Behaviour {
  public:
    RenderMode renderMode = RenderMode::ScreenSpaceOverlay;
    /// Higher draws later (on top) and receives pointers first.
    int sortOrder = 0;

    /// Screen pixels per canvas unit: the CanvasScaler's factor when one is on this object
    /// and enabled, else 1.
    float scaleFactor() const;
    /// Size of the canvas in canvas units (the screen divided by the scale factor).
    Vector2 size() const;
    /// The canvas's own layout: the screen in canvas units, origin at its pivot.
    WidgetLayout RootLayout() const;
    /// Null when the object was made with a plain Transform (logged when it wakes).
    RectTransform* rectTransform() const { return rect_; }
    /// No canvas above it in the tree.
    bool isRootCanvas() const;

    /// Canvases that are live now, in the order they became live.
    static const std::vector<Canvas*>& liveCanvases();

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

  private:
    RectTransform* rect_ = nullptr;
};

}  // namespace engine
