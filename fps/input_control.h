// The player's controls as the body and the weapons read them: the HUD's touch
// buttons write their held state here, and each frame the keyboard, mouse,
// fingers and gamepad are folded into the same actions, so that the fire key
// and the fire button do exactly the same thing.
#pragma once

#include "engine/core/behaviour.h"
#include "engine/core/math.h"
#include "engine/input/key_code.h"

namespace fps {

/// The actions of one frame, HUD and devices together.
struct InputActions {
    engine::Vector2 move{0, 0};  ///< x strafe right, y forward; length at most 1
    engine::Vector2 look{0, 0};  ///< degrees this frame: x yaw to the right, y pitch up
    bool lookFromStick = false;  ///< the look came from a finger or the right stick (not the mouse)
    bool fire = false;           ///< trigger held
    bool fireDown = false;       ///< trigger pressed this frame
    bool zoom = false;           ///< zoom held
    bool sprint = false;         ///< sprint held
    bool jumpDown = false;       ///< jump pressed this frame
    bool crouchDown = false;     ///< crouch toggled this frame
    bool reloadDown = false;
    bool meleeDown = false;
    float lean = 0;       ///< -1 lean left .. 1 lean right
    int weaponStep = 0;   ///< +1 next weapon, -1 previous, this frame
    int selectSlot = -1;  ///< number key 1..9 pressed this frame: slot 0..8; -1 none
};

/// The keys (and mouse buttons, as keys) of the player's actions; a settings screen
/// rebinds them. The arrows move too, and the pad and the touch controls are apart.
struct InputKeys {
    engine::KeyCode forward = engine::KeyCode::W;
    engine::KeyCode back = engine::KeyCode::S;
    engine::KeyCode left = engine::KeyCode::A;
    engine::KeyCode right = engine::KeyCode::D;
    engine::KeyCode fire = engine::KeyCode::Mouse0;
    engine::KeyCode zoom = engine::KeyCode::Mouse1;
    engine::KeyCode run = engine::KeyCode::LeftShift;
    engine::KeyCode jump = engine::KeyCode::Space;
    engine::KeyCode reload = engine::KeyCode::R;
    engine::KeyCode crouch = engine::KeyCode::C;
    engine::KeyCode leanLeft = engine::KeyCode::Z;
    engine::KeyCode leanRight = engine::KeyCode::E;
    engine::KeyCode melee = engine::KeyCode::V;
};

class InputControl : public engine::Behaviour {
  public:
    // Designer-set.
    float mouseLookSensitivity = 0.12f;  ///< degrees of look per pixel of mouse motion
    float touchLookSensitivity = 0.15f;  ///< degrees per pixel of a finger dragged on the right half
    float padLookSpeed = 160;            ///< degrees per second at full right-stick deflection
    float touchStickRadius = 110;        ///< pixels a finger on the left half travels for full movement
    bool invertLook = false;
    bool autoRun = false;     ///< sprint whenever moving forward; the run key or button then walks
    bool readDevices = true;  ///< false: only the HUD's values count (tests, replays)
    InputKeys keys;

    // Held-button state written by the HUD: true from a press until its release.
    bool fireHold = false;
    bool zoomHold = false;
    bool sprintHold = false;
    bool jumpPress = false;
    float mouseWheel = 0;             ///< weapon-change wheel: 1 while the change button is held
    bool reloadPress = false;         ///< the reload button was tapped: one reload, as the R key gives
    engine::Vector2 moveStick{0, 0};  ///< an on-screen stick's deflection, x strafe, y forward

    /// This frame's actions, worked out on the first call in a frame whichever
    /// component asks first (so the order of Updates does not matter). All zero
    /// while this component is disabled (the player is dead). Valid for the frame.
    const InputActions& Frame();

    void Update() override;
    void OnDisable() override;

  private:
    void ReadDevices(InputActions& a);
    void ReadTouches(InputActions& a);

    InputActions actions_;
    int64_t frame_ = -1;
    bool prevFire_ = false;
    bool prevJump_ = false;
    float prevWheel_ = 0;
    int moveFinger_ = -1;  ///< finger steering on the left half, -1 none
    engine::Vector2 moveFingerStart_{0, 0};
    int lookFinger_ = -1;  ///< finger looking on the right half, -1 none
};

}  // namespace fps
