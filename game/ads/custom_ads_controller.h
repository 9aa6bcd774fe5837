// The cross-promotion panel: a promotion of the game's own, not served by any
// network. It shows one picture picked at random from the designer's list,
// stops game time, and after three seconds of real time offers its close
// button; tapping the picture opens that picture's address. The mode-selection
// screen shows it each time it starts.
#pragma once

#include <string>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/game_object.h"
#include "engine/core/object.h"
#include "engine/core/sequence.h"
#include "engine/render/image_store.h"
#include "engine/ui/image.h"

class CustomAdsController : public engine::Behaviour {
  public:
    /// Real seconds before the close button shows.
    static constexpr float kCrossDelaySeconds = 3.0f;

    // Designer-set.
    engine::Ref<engine::GameObject> CustomAdsPanel;  ///< the panel shown and hidden
    engine::Ref<engine::GameObject> CrossBtn;        ///< the close button inside it; starts inactive
    engine::Ref<engine::Image> BannerAdImage;  ///< shows the chosen picture; its tap is bound to OpenUrl
    std::vector<engine::Sprite> AdSprites;     ///< the promotion pictures
    std::vector<std::string> AdsUrl;           ///< the address of each picture, in the same order

    int rand = 0;              ///< index of the picture shown last
    float timeScaleFound = 1;  ///< the time scale when the panel opened; closing gives it back

    /// The controller enabled most recently; null once it is destroyed.
    static engine::Ref<CustomAdsController> instance;

    void OnEnable() override;
    void OnDestroy() override;

    /// Shows the panel with a random picture and stops game time.
    void ShowCustomAds();
    /// The close button: the time scale the panel found comes back, the panel hides.
    void Cross();
    /// The picture: opens its address, hides the panel, the time scale it found comes back.
    void OpenUrl();

  private:
    engine::Sequence CrossWait();
};
