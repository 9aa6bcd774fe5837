// Starting, stopping and pausing a source's voices; the AudioSystem advances them.
#include "engine/audio/audio_source.h"

#include <algorithm>

#include "engine/audio/audio_system.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/time.h"

namespace engine {

// Turns calls on a source into backend voices: one main voice for the clip and a list of
// one-shots. StartVoice sends the request and has the AudioSystem track the source, whose Render
// then advances the voices and ends them. A voice id of 0 means the backend holds nothing for it,
// so stop, pause and resume pass it over.
AudioSource::~AudioSource() {
    // A source that never went live gets no OnDisable: end its voices here.
    StopVoice(main_);
    for (Voice& v : oneShots_) StopVoice(v);
    if (tracked_)
        if (AudioSystem* sys = AudioSystem::current()) sys->Untrack(*this);
}

void AudioSource::OnEnable() {
    if (playOnAwake && clip) Play();
}

void AudioSource::OnDisable() {
    Stop();
}

void AudioSource::StartVoice(Voice& v, bool oneShot) {
    v.startFrame = Time::frameCount;
    AudioSystem* sys = AudioSystem::current();
    if (!sys) return;
    VoiceRequest q;
    q.clip = v.clip;
    q.volume = sys->SourceVolume(*this, v, q.position);
    q.pitch = std::max(0.0f, pitch);
    q.startAt = static_cast<float>(v.time);
    q.loop = v.loop;
    q.oneShot = oneShot;
    q.spatialBlend = std::clamp(spatialBlend, 0.0f, 1.0f);
    q.source = name();
    v.id = sys->backend().Play(q);
    // Remembers what the backend was told, so that Refresh sends only later changes.
    v.sentVolume = q.volume;
    v.sentPitch = q.pitch;
    v.sentPosition = q.position;
    // PlayOneShot and SetTime can get here while the source is paused; the new voice must then
    // wait for UnPause like the others.
    if (paused_) sys->backend().Pause(v.id);
    sys->Track(*this);
}

void AudioSource::StopVoice(Voice& v) {
    if (v.id != 0)
        if (AudioSystem* sys = AudioSystem::current()) sys->backend().Stop(v.id);
    // With the id cleared, a second stop does nothing, as when the destructor follows OnDisable.
    v.id = 0;
}

void AudioSource::Play() {
    if (!clip) {
        Log::Warning("AUDIO: '{}' has no clip to play", name());
        return;
    }
    if (!gameObject().activeInHierarchy() || !enabled()) {
        Log::Warning("AUDIO: '{}' is disabled or inactive and cannot play", name());
        return;
    }
    StopVoice(main_);
    main_ = Voice{};
    main_.clip = clip;
    main_.loop = loop;
    playing_ = true;
    // Must come before StartVoice, which would pause the new voice while paused_ is set. main_.id
    // is still 0 here, so this resumes just the held one-shots.
    if (paused_) UnPause();
    StartVoice(main_, false);
}

void AudioSource::PlayOneShot(const AudioClipHandle& oneShot, float volumeScale) {
    if (!oneShot) {
        Log::Warning("AUDIO: '{}' was given no clip to play once", name());
        return;
    }
    if (!gameObject().activeInHierarchy() || !enabled()) {
        Log::Warning("AUDIO: '{}' is disabled or inactive and cannot play", name());
        return;
    }
    Voice v;
    v.clip = oneShot;
    v.volumeScale = std::max(0.0f, volumeScale);
    StartVoice(v, true);
    // Stored after starting, so that the copy in the list carries the id and the sent values.
    oneShots_.push_back(std::move(v));
}

void AudioSource::Stop() {
    StopVoice(main_);
    main_ = Voice{};
    for (Voice& v : oneShots_) StopVoice(v);
    oneShots_.clear();
    playing_ = false;
    paused_ = false;
    if (tracked_)
        if (AudioSystem* sys = AudioSystem::current()) sys->Untrack(*this);
}

void AudioSource::Pause() {
    // A source with nothing to hold does not become paused, so a later one-shot is not started on
    // hold.
    if (paused_ || (!playing_ && oneShots_.empty())) return;
    paused_ = true;
    if (AudioSystem* sys = AudioSystem::current()) {
        if (main_.id) sys->backend().Pause(main_.id);
        for (Voice& v : oneShots_)
            if (v.id) sys->backend().Pause(v.id);
    }
}

void AudioSource::UnPause() {
    if (!paused_) return;
    paused_ = false;
    if (AudioSystem* sys = AudioSystem::current()) {
        if (main_.id) sys->backend().Resume(main_.id);
        for (Voice& v : oneShots_)
            if (v.id) sys->backend().Resume(v.id);
    }
}

void AudioSource::SetTime(float seconds) {
    if (!main_.clip) {
        main_.time = 0;
        return;
    }
    // On a 2-second clip, SetTime(5) gives 2.0 and SetTime(-1) gives 0.
    main_.time = std::clamp(static_cast<double>(seconds), 0.0, static_cast<double>(main_.clip->length()));
    if (main_.id != 0) {
        // A backend cannot jump inside a voice: start it again from the new place.
        StopVoice(main_);
        StartVoice(main_, false);
    }
}

}  // namespace engine
