// The player's heads-up display in a level of the first front end: turns the
// HUD buttons' bus actions into the held-button state of the player's input,
// runs the sniper scope (zoom slider, scope overlay, the gun model hidden behind
// it), keeps the health bar on the player's hit points and fails the level when
// they run low, and sets and colours the crosshair of the chosen gun.
#pragma once

#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/object.h"
#include "engine/render/image_store.h"
#include "fps/hook_connection.h"

namespace engine {
class GameObject;
class Image;
class Slider;
}  // namespace engine

namespace fps {
class FPSPlayer;
class InputControl;
class WeaponBehavior;
}  // namespace fps

/// The HUD. Subscribes to the player-control actions of _EventManager while enabled
/// (_PlayerUIController's widgets and the key bindings publish them), Reload among them, and
/// plugs the crosshair into the player package's sight hooks.
class _PlayerUIManager : public engine::Behaviour {
  public:
    // Designer-set.
    engine::Ref<engine::GameObject> playerInputObject;  ///< the player's body: its InputControl and FPSPlayer
    engine::Ref<engine::Slider> playerHealthSlider;     ///< the health bar; its maximum is set at start
    engine::Ref<engine::GameObject> ZoomImage;          ///< the scope overlay of a zoomed sniper rifle
    engine::Ref<engine::Slider> ZoomSlider;             ///< zoomed field of view of the gun in hand, degrees
    engine::Ref<engine::Image> CrossHairImg;
    std::vector<engine::Sprite> CrossHairSprites;  ///< one crosshair per gun number (constSelectedGunNumber)
    /// The crosshair's reload form, shown in its place while the gun in hand reloads (optional).
    engine::Ref<engine::GameObject> CrossHairReload;

    /// The HUD of the loaded level; set when enabled, null once it is destroyed.
    static engine::Ref<_PlayerUIManager> instance;

    /// Game seconds from a zoom press with a scoped gun to the scope overlay.
    static constexpr float kScopeDelay = 0.2f;
    /// Health at or below this fails the level.
    static constexpr float kFailingHealth = 3.0f;
    /// Guns whose crosshair picture is kept at its natural size and shows only while
    /// zoomed (hidden in the ordinary state): numbers 11 and 12.
    static bool IsReticleGun(int gunNumber) { return gunNumber == 11 || gunNumber == 12; }

    /// Becomes `instance`, puts the gun's crosshair picture up, subscribes to the bus
    /// and plugs into the player package's crosshair and pointer hooks.
    void OnEnable() override;
    /// Hides the zoom slider; the health bar's maximum becomes the player's hit points.
    void Start() override;
    /// Keeps the scope honest: the overlay only while the scoped gun is zoomed, the
    /// slider only while zoom is held or the player is zoomed.
    void LateUpdate() override;
    /// Unsubscribes, in the order OnEnable subscribed, and unplugs the hooks.
    void OnDisable() override;

    // Bus handlers.
    void FirePressed();
    void FireReleased();
    /// Holds zoom; with a scoped gun also shows the zoom slider (set to the gun's zoom)
    /// and, kScopeDelay later and only if the player is zoomed, the scope overlay in place
    /// of the gun's model.
    void ZoomPressed();
    /// Lets go of zoom; with a scoped gun hides the overlay and brings the model back.
    void ZoomReleased();
    void GunChangePressed();
    void GunChangeReleased();
    void RunPressed();
    void RunReleased();
    /// The health watch, every frame: the bar follows the hit points, and health at or
    /// below kFailingHealth raises GameFailed once while _Constants::GameFailed is false.
    void PlayerHealth();
    void AmmoCount();
    /// The zoom slider moved: the gun in hand zooms to the slider's value.
    void ZoomValueChange();
    void JumpPressed();
    void JumpUnPressed();
    /// The reload button: the gun in hand reloads on the next frame, exactly as the R key
    /// reloads it (not while dead, paused, switching guns or full).
    void Reload();

    /// Shows the crosshair if it is hidden, hides it if it is showing.
    void UpdateCrossHair();
    /// Brings the crosshair in step with `weapon`, the gun in hand: its reload form while
    /// that gun reloads, the ordinary crosshair otherwise. The player package calls it
    /// from the gun's per-frame handling (so a newly drawn gun sets it at once) and at
    /// the start and end of each reload.
    void UpdateCrossHair(const fps::WeaponBehavior& weapon);
    /// The reload form is up.
    bool crossHairReloading() const { return reloadForm_; }

    /// The gun in hand: the player's, else the weapon on the object tagged "gun" or its parents.
    fps::WeaponBehavior* CurrentWeapon() const;
    /// The player component and the input component on playerInputObject, or null.
    fps::FPSPlayer* Player() const;
    fps::InputControl* PlayerInput() const;

  private:
    engine::Sequence ScopeSequence(engine::Ref<fps::WeaponBehavior> weapon);
    void ShowScope(fps::WeaponBehavior& weapon);
    void HideScope();
    void SetCrossHairShown(bool shown);
    void SetReloadForm(bool on);
    void ApplyCrossHair();
    void ConnectHooks();

    engine::Ref<fps::WeaponBehavior> scopedWeapon_;  // the gun whose model the overlay hides
    engine::Ref<engine::GameObject> hiddenMesh_;     // that model, to bring back
    bool failRaised_ = false;                        // GameFailed raised since enabled
    bool sightShown_ = true;                         // whether the sight wants the crosshair up
    bool reloadForm_ = false;                        // the reload form stands in for the crosshair
    std::vector<fps::HookConnection> hooks_;         // the player package's hooks, held while enabled
};
