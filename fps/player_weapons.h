// The weapon holder: the player's weapon order (pistol, sniper rifles, assault
// rifles), which of them the player owns and holds, changing weapons, and the
// trigger, reload and melee presses passed on to the gun in hand. It also hands
// the gun sway its settings and publishes the ammunition text.
#pragma once

#include <string>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/math.h"
#include "engine/core/object.h"

namespace engine {
class Transform;
}

namespace fps {

class FPSPlayer;
class InputControl;
class MouseLook;
class WeaponBehavior;

class PlayerWeapons : public engine::Behaviour {
  public:
    // Designer-set.
    std::vector<engine::Ref<WeaponBehavior>> weaponOrder;  ///< every gun of the rig, in order
    std::vector<int> gunStoreOrder;  ///< the showcase's gun numbers: positions in weaponOrder
    int firstWeapon = 0;             ///< position in weaponOrder drawn at start (and marked owned)
    float switchTime = 0.35f;        ///< seconds a weapon change takes
    bool autoReload = true;          ///< reload by itself when the magazine runs dry
    float swayAmount = 1;            ///< handed to the gun sway at start
    bool dzAiming = false;           ///< handed to the gun sway: offsets follow the look input
    engine::Ref<engine::Transform> cameraTransform;  ///< bullets leave from here along its forward
    engine::Ref<FPSPlayer> player;                   ///< the player's body (input, movement, zoom)

    // Runtime.
    int currentWeapon = -1;  ///< position in weaponOrder of the gun in hand; -1 before start
    bool switching = false;  ///< a weapon change is under way (no firing)
    std::string ammoText;    ///< the last ammunition text published

    /// The gun in hand, or null.
    WeaponBehavior* CurrentWeapon() const;
    /// Starts changing to the owned weapon at `index` (at once with `immediate`).
    /// False for an index out of range (logged), a weapon not owned, or the one in hand.
    bool SelectWeapon(int index, bool immediate = false);
    /// Changes to the next (+1) or previous (-1) owned weapon in the order.
    bool StepWeapon(int step);
    /// The weapon at `index` of the order, or null (logged) when out of range.
    WeaponBehavior* WeaponAt(int index) const;
    /// Gives `rounds` of reserve to the gun in hand, else to the first owned gun with room.
    /// Returns the rounds taken.
    int GiveAmmo(int rounds);

    /// Where the player aims from: the camera's position and forward.
    engine::Ray AimRay() const;
    /// Spread half-angle in degrees for `weapon` as the player stands now.
    float SpreadFor(const WeaponBehavior& weapon) const;
    /// Kicks the view: `pitch` degrees up (recovering), `yaw` degrees sideways.
    void Kick(float pitch, float yaw);
    /// One of the player's shots hurt something: flashes the hit marker.
    void ReportHit();
    /// The player's body (the attacker of the player's shots), or null.
    engine::Transform* Shooter() const;
    /// Writes the ammunition text of the gun in hand and calls Hooks::ammoText.
    void PublishAmmo();

    void Awake() override;
    void Start() override;
    void Update() override;

  private:
    engine::Sequence SwitchSequence(int index);
    void Draw(int index);
    InputControl* Controls() const;
    MouseLook* Look() const;
};

}  // namespace fps
