// The ammunition read-out of the HUD: shows the text the player's weapons last
// published ("rounds / reserve", or one count), and "25" until they publish any.
#pragma once

#include <cstdint>
#include <string>

#include "engine/core/behaviour.h"
#include "engine/core/object.h"
#include "fps/hook_connection.h"

namespace engine {
class Text;
}

/// Mirrors BulletCounter into its label every frame. While any AmmoBullets is enabled,
/// the player package's ammunition text goes into BulletCounter.
class AmmoBullets : public engine::Behaviour {
  public:
    // Designer-set.
    engine::Ref<engine::Text> txt;

    /// The ammunition text: "25" from the read-out's first frame until the player's
    /// weapons publish their own, then whatever they published last.
    static std::string BulletCounter;
    static constexpr const char* kStartText = "25";

    void OnEnable() override;
    /// BulletCounter becomes "25", unless the weapons have already published since this
    /// read-out was enabled (they may start first in the same frame).
    void Start() override;
    void Update() override;
    void OnDisable() override;

  private:
    fps::HookConnection ammoText_;       // held while enabled
    static std::uint64_t publishCount_;  // texts the weapons have published so far
    std::uint64_t publishesAtEnable_ = 0;
};
