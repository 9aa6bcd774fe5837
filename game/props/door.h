// A door leaf that opens by itself when the player or a soldier walks into its
// trigger volume: it plays its opening clip with the door sound, and closes by
// playing the clip backwards from WaitToClose, which the scene starts from the
// clip's end event (so a door shuts 5 s after it has opened). The slide steps
// serve a sliding door moved from outside.
//
// The leaf object carries this, its DoorAnimation, an audio source (the door
// sound), a kinematic body and a trigger volume; its panel is a solid child.
#pragma once

#include "engine/core/behaviour.h"
#include "engine/core/math.h"
#include "engine/core/object.h"

namespace engine {
class AudioSource;
class Collider;
}  // namespace engine

class DoorAnimation;

class Door : public engine::Behaviour {
  public:
    // Runtime.
    bool open = false;                       ///< open or opening
    engine::Vector3 StartlocalPos{0, 0, 0};  ///< the leaf's local position when first active
    engine::Vector3 endlocalPos{0, 0, 0};    ///< the leaf's local position when EndOpen last ran
    engine::Ref<DoorAnimation> anim;         ///< the leaf's clip player (its one clip is the opening)

    static constexpr float kCloseDelay = 5;  ///< seconds of game time WaitToClose waits

    /// Opens the leaf: a closed one from the start of its clip, a closing one
    /// turning back where it is; one standing open stays open and runs its
    /// clip's end event again (so the scene's wait to close starts afresh).
    void OpenDoor();
    /// Waits kCloseDelay seconds of game time, then plays the opening backwards.
    engine::Sequence WaitToClose();
    /// Sliding: local position ← StartlocalPos + f × the leaf's x axis.
    void UpdateOpenDoor(float f);
    /// Sliding back: local position ← endlocalPos + f × the leaf's x axis.
    void UpdateCloseDoor(float f);
    /// Keeps the slide's end: endlocalPos ← the local position.
    void EndOpen();

    void Awake() override;
    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerStay(engine::Collider& other) override;

  private:
    static bool OpensFor(const engine::Collider& other);
    /// Plays the door sound; true when it plays.
    bool PlaySound();
};
