// The showcase's clip player. The pose is eased so the gun slows into place.
#include "game/frontend/showcase_animation.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"

// Moves one named clip at a time and turns its time into a scale and a yaw on the object. Awake
// records the rest pose that ApplyPose works from, so it has to run before Play or Update. Play
// picks the clip and poses it at once; Update then advances its time and stops it at either end.
void ShowcaseAnimation::Awake() {
    restScale_ = transform().localScale();
    restRotation_ = transform().localRotation();
}

ShowcaseAnimation::State* ShowcaseAnimation::GetState(std::string_view name) {
    for (State& s : states)
        if (s.name == name) return &s;
    engine::Log::Error("ShowcaseAnimation: no clip '{}' on '{}'", name, gameObject().name);
    return nullptr;
}

bool ShowcaseAnimation::Play(std::string_view name) {
    State* s = GetState(name);
    if (!s) return false;
    if (!IsPlaying(name)) {
        if (s->speed >= 0 && s->time >= s->length) s->time = 0;
        if (s->speed < 0 && s->time <= 0) s->time = s->length;
    }
    playing_ = std::string(name);
    ApplyPose(*s);
    return true;
}

void ShowcaseAnimation::Update() {
    if (playing_.empty()) return;
    State* s = GetState(playing_);
    if (!s) {
        playing_.clear();
        return;
    }
    s->time += s->speed * engine::Time::deltaTime;
    if (s->speed >= 0 && s->time >= s->length) {
        s->time = s->length;
        playing_.clear();
    } else if (s->speed < 0 && s->time <= 0) {
        s->time = 0;
        playing_.clear();
    }
    // Runs even when the clip has just stopped, so the object lands exactly on the end pose.
    ApplyPose(*s);
}

void ShowcaseAnimation::ApplyPose(const State& state) {
    const float t = state.length > 0 ? state.time / state.length : 1.0f;
    // With the default settings, halfway gives 0.5 eased: scale 0.525 of rest and 50 degrees of
    // yaw.
    const float eased = engine::math::SmoothStep01(t);
    transform().SetLocalScale(restScale_ * engine::math::Lerp(hiddenScale, 1.0f, eased));
    transform().SetLocalRotation(restRotation_ * engine::math::Euler(0, spinDegrees * (1 - eased), 0));
}
