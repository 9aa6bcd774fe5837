// The level set-up of the first front end: puts the player at the chosen
// level's start point, switches on that level's enemy group, sets the kill
// target, shows the per-hit cash effect, and brings in the enemy helicopter 40
// seconds after it is asked to (and again after each helicopter is shot down).
#pragma once

#include <optional>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/object.h"
#include "engine/core/template.h"

namespace engine {
class GameObject;
class Text;
class Transform;
}  // namespace engine

class GameController : public engine::Behaviour {
  public:
    // Designer-set.
    engine::Template HeliCopter;            ///< the enemy helicopter
    engine::Ref<engine::Transform> HeliWP;  ///< root of the helicopter's way points
    /// The player's start point per level, index level − 1.
    std::vector<engine::Ref<engine::Transform>> playerPosiotns;
    /// The enemy group per level, index level − 1; all start inactive.
    std::vector<engine::Ref<engine::GameObject>> levelAnimies;
    engine::Ref<engine::GameObject> fps;  ///< the player's body
    /// The per-hit cash effect; the first text among its children shows the amount.
    engine::Template CashRewardEffect;
    engine::Ref<engine::Text> DamageCashText;  ///< the running total of per-hit cash

    // Runtime.
    /// The controller of the loaded level; set when first active, null once it is destroyed.
    static engine::Ref<GameController> instance;
    /// The running total shown in DamageCashText (display only: never saved); 0 at each enable.
    float TotalDamage = 0;

    static constexpr float kHelicopterDelay = 40.0f;  ///< game seconds
    static constexpr float kCashEffectSeconds = 2.0f;

    /// The kill target of `level`, or none for a level outside 1 to 10 (the target then stays).
    static std::optional<int> TotalEnemiesFor(int level);

    void OnEnable() override;
    /// Becomes `instance`; the level's kill target, start point and enemy group.
    void Start() override;

    /// One per-hit cash effect of `damage` (10 per hit), and the running total.
    void ShowKillEffect(float damage);
    /// Starts a helicopter sequence (each call its own).
    void EnableHeliCopter();
    /// The helicopter sequence: 40 s of game time, then a helicopter on HeliWP.
    engine::Sequence HeliEnableWait();
    /// Turns the player to the rotation of the level's start point (rotation only).
    void SetPlayerPosition();

  private:
    /// The level's start point, or null (logged) when the list has none for it.
    engine::Transform* StartPoint() const;
};
