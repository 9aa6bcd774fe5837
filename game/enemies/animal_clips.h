// The wild animals' clip player: clips by name (idle, run, bite, die) that pose
// the animal's model — its body, neck and head, four legs and tail — each frame.
// The behaviours only name the clip to play, as designers name them on the
// animal; what a clip does to the limbs is its motion.
#pragma once

#include <string>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/math.h"
#include "engine/core/object.h"

namespace engine {
class Transform;
}

/// What a clip does to the model.
enum class AnimalMotion {
    Idle,  ///< standing, breathing; a grazer's head goes down to the grass now and then
    Run,   ///< legs in a gallop, body pitching, head stretched out
    Bite,  ///< the head lunges forward and down and comes back
    Die,   ///< the body falls onto its side, the legs go slack; holds at the end
};

/// One clip of the player.
struct AnimalClip {
    std::string name;
    AnimalMotion motion = AnimalMotion::Idle;
    float length = 1;  ///< seconds of one play (one cycle of a looping clip)
    bool loop = true;
};

/// The parts of the model a clip moves (any may be missing: a clip leaves it alone).
struct AnimalRigParts {
    engine::Ref<engine::Transform> body;  ///< everything above the ground: tips over in the die clip
    engine::Ref<engine::Transform> head;  ///< pivots at the neck
    engine::Ref<engine::Transform>
        legs[4];  ///< front left, front right, back left, back right; pivot at the hip
    engine::Ref<engine::Transform> tail;  ///< pivots at its root
};

class AnimalClips : public engine::Behaviour {
  public:
    // Designer-set.
    std::vector<AnimalClip> clips;
    AnimalRigParts parts;
    float grazeEvery = 0;  ///< seconds between a grazer's head going down in the idle clip (0: never)

    /// Plays the clip called `name` from its start, unless it is already playing
    /// (then it goes on; a clip that has run to its end starts again). An unknown name is logged once and
    /// ignored.
    void Play(const std::string& name);
    /// The clip called `name` is the current one and has not run to its end.
    bool IsPlaying(const std::string& name) const;
    /// The current clip's name ("" before the first Play).
    const std::string& current() const { return current_; }
    /// Seconds into the current clip.
    float time() const { return time_; }

    void Update() override;

  private:
    const AnimalClip* Find(const std::string& name) const;
    void Pose(const AnimalClip& clip, float t);
    void TakeRestPose();

    std::string current_;
    float time_ = 0;
    std::vector<std::string> warned_;
    // The parts' rest poses, taken at the first posed frame (the parts are set after Awake).
    bool restTaken_ = false;
    engine::Vector3 bodyRest_{0, 0, 0};
    engine::Quaternion headRest_{1, 0, 0, 0};
};
