// What the player feels of the fight, as values the HUD draws: the hit marker
// that flashes when one of the player's bullets hurts something, and the red
// flash of the screen when the player is hurt. Both fade in game time.
#pragma once

namespace fps {

class HitFeedback {
  public:
    float hitMarkerTime = 0.25f;   ///< seconds a hit marker shows
    float flashPerDamage = 0.03f;  ///< damage flash added per hit point lost
    float flashFade = 1.5f;        ///< damage flash lost per second

    /// A bullet of the player hurt something: the marker shows for hitMarkerTime.
    void FlashHitMarker() {
        hitMarkerLeft_ = hitMarkerTime;
        ++hitMarkers_;
    }
    /// The player lost `damage` hit points.
    void AddDamageFlash(float damage);
    /// Fades both by `dt` seconds.
    void Step(float dt);

    bool hitMarkerShown() const { return hitMarkerLeft_ > 0; }
    /// Seconds the marker still shows (0 when hidden).
    float hitMarkerLeft() const { return hitMarkerLeft_; }
    /// Hit markers flashed so far (each hurtful bullet counts).
    int hitMarkers() const { return hitMarkers_; }
    /// 0 (none) .. 1 (full red).
    float damageFlash() const { return damageFlash_; }

  private:
    float hitMarkerLeft_ = 0;
    float damageFlash_ = 0;
    int hitMarkers_ = 0;
};

}  // namespace fps
