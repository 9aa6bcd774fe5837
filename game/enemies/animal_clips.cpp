// Posing the animal's model from the clip's time: sine cycles for breathing,
// grazing and the gallop, eased curves for the bite and the fall.
#include "game/enemies/animal_clips.h"

#include <algorithm>
#include <cmath>

#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"

using engine::Quaternion;
using engine::Vector3;
using engine::math::SmoothStep01;

namespace {

// Turns the current clip's time into a pose of the animal's parts. Play picks a clip and sets the
// clock to 0; Update advances the clock, scales it to 0..1 and hands it to Pose, which works out
// the motion's offsets and writes them to the parts. The offsets start from a rest pose captured
// before the first write, so they do not build up from frame to frame.
constexpr float kTwoPi = 6.2831853f;

Quaternion Pitch(float degrees) {
    return engine::math::AngleAxis(degrees, engine::math::kRight);
}
Quaternion Roll(float degrees) {
    return engine::math::AngleAxis(degrees, engine::math::kForward);
}

}  // namespace

// Keeps only the body's position and the head's rotation, because Pose overwrites the other
// rotations outright. The parts must be set before the first posed frame, as this runs once.
void AnimalClips::TakeRestPose() {
    restTaken_ = true;
    if (engine::Transform* b = parts.body.get()) bodyRest_ = b->localPosition();
    if (engine::Transform* h = parts.head.get()) headRest_ = h->localRotation();
}

const AnimalClip* AnimalClips::Find(const std::string& name) const {
    for (const AnimalClip& c : clips)
        if (c.name == name) return &c;
    return nullptr;
}

void AnimalClips::Play(const std::string& name) {
    // The clip in progress goes on; one that has run to its end starts again.
    if (IsPlaying(name)) return;
    if (!Find(name)) {
        if (std::find(warned_.begin(), warned_.end(), name) == warned_.end()) {
            warned_.push_back(name);
            engine::Log::Warning("ENEMIES: the animal '{}' has no clip '{}'", this->name(), name);
        }
        return;
    }
    current_ = name;
    time_ = 0;
}

bool AnimalClips::IsPlaying(const std::string& name) const {
    if (name.empty() || name != current_) return false;
    const AnimalClip* clip = Find(name);
    // A one-shot clip of 0.6 s stops counting as playing when the clock reaches 0.6, so the next
    // Play of it starts it again.
    return clip && (clip->loop || time_ < clip->length);
}

void AnimalClips::Update() {
    const AnimalClip* clip = Find(current_);
    if (!clip) return;
    if (!restTaken_) TakeRestPose();
    // The clock is not wrapped at the clip's length: the idle tail and the grazing run on periods
    // of their own and would jump at each loop.
    time_ += engine::Time::deltaTime;
    const float length = std::max(clip->length, 0.01f);
    // With a length of 0.6, a looping clip at 1.5 s gives t = 0.5; a one-shot at 0.9 s stays at 1
    // and so holds its last pose.
    const float t = clip->loop ? std::fmod(time_, length) / length : std::min(time_ / length, 1.0f);
    Pose(*clip, t);
}

void AnimalClips::Pose(const AnimalClip& clip, float t) {
    float legSwing[4] = {0, 0, 0, 0};
    float bodyLift = 0, bodyPitch = 0, bodyRoll = 0, headPitch = 0, tailSwing = 0;
    Vector3 bodyShift{0, 0, 0};
    switch (clip.motion) {
        case AnimalMotion::Idle: {
            const float breath = std::sin(t * kTwoPi);
            bodyLift = 0.01f * breath;
            tailSwing = 12 * std::sin(time_ * 2.3f);
            // A grazer lowers its head for a while in each cycle of `grazeEvery` seconds.
            if (grazeEvery > 0) {
                const float g = std::fmod(time_, grazeEvery) / grazeEvery;
                // The input of the first ramp reaches 1 at g = 1/6; that of the second is 1 at g =
                // 0.5, so the halves join, and 0 at g = 2/3. With `grazeEvery` at 9 the head is
                // down by 1.5 s, starts up at 4.5 s and is up at 6 s.
                const float down = g < 0.5f ? SmoothStep01(g * 6) : SmoothStep01((1 - g) * 6 - 2);
                headPitch = 60 * down + 3 * std::sin(time_ * 7) * down;
            } else {
                headPitch = 6 * breath;
            }
            break;
        }
        case AnimalMotion::Run: {
            const float phase = t * kTwoPi;
            // A gallop: the front pair and the back pair each swing together, half a cycle apart.
            legSwing[0] = 38 * std::sin(phase);
            legSwing[1] = 38 * std::sin(phase + 0.5f);
            legSwing[2] = -38 * std::sin(phase + 0.2f);
            legSwing[3] = -38 * std::sin(phase + 0.7f);
            // The absolute value lifts the body twice per cycle and keeps it from sinking below
            // its rest height.
            bodyLift = 0.06f * std::fabs(std::sin(phase));
            bodyPitch = 5 * std::sin(phase);
            headPitch = -8 + 6 * std::sin(phase + 1);
            tailSwing = 8 * std::sin(phase);
            break;
        }
        case AnimalMotion::Bite: {
            // Out fast in the first third, back in the rest.
            const float lunge = t < 0.3f ? SmoothStep01(t / 0.3f) : 1 - SmoothStep01((t - 0.3f) / 0.7f);
            headPitch = 35 * lunge;
            bodyShift = {0, -0.05f * lunge, 0.15f * lunge};
            bodyPitch = 8 * lunge;
            legSwing[0] = legSwing[1] = -15 * lunge;
            legSwing[2] = legSwing[3] = 10 * lunge;
            break;
        }
        case AnimalMotion::Die: {
            const float fall = SmoothStep01(t / 0.7f);
            bodyRoll = 88 * fall;
            // The drop scales with the rest height: a body resting at 1.0 ends 0.55 lower, at
            // 0.45.
            bodyLift = -bodyRest_.y * 0.55f * fall;
            headPitch = 25 * fall;
            for (float& l : legSwing) l = 20 * fall;
            legSwing[1] = legSwing[3] = -20 * fall;
            break;
        }
    }
    if (engine::Transform* b = parts.body.get()) {
        b->SetLocalPosition(bodyRest_ + bodyShift + Vector3{0, bodyLift, 0});
        b->SetLocalRotation(Roll(bodyRoll) * Pitch(bodyPitch));
    }
    if (engine::Transform* h = parts.head.get()) h->SetLocalRotation(headRest_ * Pitch(headPitch));
    for (int i = 0; i < 4; ++i)
        if (engine::Transform* l = parts.legs[i].get()) l->SetLocalRotation(Pitch(legSwing[i]));
    if (engine::Transform* tail = parts.tail.get())
        tail->SetLocalRotation(engine::math::AngleAxis(tailSwing, engine::math::kUp));
}
