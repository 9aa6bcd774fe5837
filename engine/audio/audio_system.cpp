// Per-frame sound bookkeeping.
#include "engine/audio/audio_system.h"

#include <algorithm>
#include <cassert>
#include <cmath>

#include "engine/audio/audio_listener.h"
#include "engine/audio/null_audio_backend.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/time.h"

namespace engine {

// Keeps a list of the sources that have something sounding and, on each Render, moves their
// playback times on, releases voices that ran out and sends the backend the values that changed.
// Track puts a source in the list; Untrack, or Render once the source is silent, takes it out.
// Interface voices have their own list and run at normal speed, while music has no playback time
// here and loops until it is replaced or stopped. The constructor sends the master volume and any
// pause at once, because Render passes them on only when they change.
AudioSystem::AudioSystem(std::unique_ptr<AudioBackend> backend)
    : backend_(backend ? std::move(backend) : std::make_unique<NullAudioBackend>()) {
    assert(!current_ && "only one AudioSystem may exist at a time");
    current_ = this;
    masterVolume_ = std::clamp(AudioListener::volume, 0.0f, 1.0f);
    backend_->SetMasterVolume(masterVolume_);
    paused_ = AudioListener::pause;
    if (paused_) backend_->PauseAll(true);
}

AudioSystem::~AudioSystem() {
    // Sources may outlive the system. Their voice ids go back to 0 because the backend that gave
    // them is about to go, and tracked_ is cleared so that a later system can list them again.
    for (AudioSource* s : sources_) {
        s->tracked_ = false;
        s->main_.id = 0;
        for (auto& v : s->oneShots_) v.id = 0;
    }
    // With asserts compiled out a second system can take over current_, so only the one it points
    // to may clear it.
    if (current_ == this) current_ = nullptr;
}

AudioSystem* AudioSystem::current() {
    return current_;
}

// With min 1, max 5 and distance 2 the gain is 1 − 1/4 = 0.75, and a blend of 0.5 softens it to
// 0.875. When min equals max, one of the first two branches takes the distance, so the division
// never sees a zero range.
float AudioSystem::Attenuation(float d, float minD, float maxD, float blend) {
    float gain;
    if (d <= minD)
        gain = 1;
    else if (d >= maxD)
        gain = 0;
    else
        gain = 1.0f - (d - minD) / (maxD - minD);
    return math::Lerp(1.0f, gain, blend);
}

void AudioSystem::Track(AudioSource& s) {
    if (s.tracked_) return;
    s.tracked_ = true;
    sources_.push_back(&s);
}

// The list holds plain pointers, so a source has to leave it before it is destroyed, or the next
// Render would follow a dangling one.
void AudioSystem::Untrack(AudioSource& s) {
    if (!s.tracked_) return;
    s.tracked_ = false;
    sources_.erase(std::remove(sources_.begin(), sources_.end(), &s), sources_.end());
}

float AudioSystem::SourceVolume(const AudioSource& s, const AudioSource::Voice& v, Vector3& position) {
    position = Vector3(0.0f);
    const AudioListener* listener = AudioListener::active();
    if (!listener) {
        // Logged once for each stretch without a listener; finding one again rearms the warning.
        if (!warnedNoListener_) Log::Warning("AUDIO: no enabled AudioListener; '{}' plays silent", s.name());
        warnedNoListener_ = true;
        return 0;
    }
    warnedNoListener_ = false;
    // A music source's own clip is music; the clicks it plays as one-shots are effects.
    const bool isMusic = s.music && &v == &s.main_;
    const float player = std::clamp(isMusic ? musicVolume : effectsVolume, 0.0f, 1.0f);
    float volume = s.mute ? 0.0f : std::clamp(s.volume, 0.0f, 1.0f) * v.volumeScale * player;
    const float blend = std::clamp(s.spatialBlend, 0.0f, 1.0f);
    if (blend > 0) {
        const Transform& ear = listener->transform();
        const Vector3 offset = s.transform().position() - ear.position();
        // The inverse rotation turns the world offset into the listener's own axes. Rotation keeps
        // lengths, so the distance below can use the unrotated offset.
        position = glm::inverse(ear.rotation()) * offset;
        volume *= Attenuation(glm::length(offset), s.minDistance, s.maxDistance, blend);
    }
    // The one-shot scale is not clamped by itself: 0.5 × 3 gives 1.5, which is cut to 1 here.
    return std::clamp(volume, 0.0f, 1.0f);
}

void AudioSystem::Refresh(AudioSource& s, AudioSource::Voice& v) {
    if (v.id == 0) return;
    Vector3 position;
    const float volume = SourceVolume(s, v, position);
    // Compared with the value last sent, not last computed, so slow fades still get through: steps
    // of 0.00004 are sent on the third frame, when they add up to 0.00012.
    if (std::fabs(volume - v.sentVolume) > 1e-4f) {
        backend_->SetVolume(v.id, volume);
        v.sentVolume = volume;
    }
    // A negative pitch counts as 0, as in Render's step, so the backend's speed and the playback
    // time agree.
    const float pitch = std::max(0.0f, s.pitch);
    if (pitch != v.sentPitch) {
        backend_->SetPitch(v.id, pitch);
        v.sentPitch = pitch;
    }
    if (s.spatialBlend > 0 && glm::length(position - v.sentPosition) > 1e-3f) {
        backend_->SetPosition(v.id, position);
        v.sentPosition = position;
    }
}

bool AudioSystem::Advance(double& time, const AudioClip& clip, bool loop, double dt) {
    time += dt;
    const double length = clip.length();
    // Tiny allowance: 60 frames of 1/60 s end a one-second clip on the 60th frame.
    if (time < length - 1e-6) return true;
    if (!loop) return false;
    // The overshoot is kept so that loops do not drift: a one-second clip at 0.99 advanced by 0.03
    // goes on from 0.02. An empty clip has no remainder to take, since fmod by zero is not a
    // number.
    time = length > 0 ? std::fmod(time, length) : 0.0;
    return true;
}

void AudioSystem::Render() {
    if (AudioListener::pause != paused_) {
        paused_ = AudioListener::pause;
        backend_->PauseAll(paused_);
    }
    const float master = std::clamp(AudioListener::volume, 0.0f, 1.0f);
    if (master != masterVolume_) {
        masterVolume_ = master;
        backend_->SetMasterVolume(master);
    }
    const float music = std::clamp(musicVolume, 0.0f, 1.0f);
    // Skipped while no music plays; PlayMusic reads the player's volume itself, so a change made
    // in between is not lost.
    if (!musicName_.empty() && music != musicApplied_) {
        musicApplied_ = music;
        backend_->SetMusicVolume(musicBase_ * music);
    }
    // Sound runs on the real clock: a level paused at time scale 0 still plays its jingles.
    const double dt = paused_ ? 0.0 : Time::unscaledDeltaTime;
    const int64_t frame = Time::frameCount;

    for (size_t i = 0; i < sources_.size();) {
        AudioSource& s = *sources_[i];
        // A held source skips only the advance; Refresh still runs below, so volume and position
        // changes reach paused voices.
        const bool run = dt > 0 && !s.paused_;
        const double step = dt * std::max(0.0f, s.pitch);
        if (s.playing_ && s.main_.id != 0) {
            // Advance changes the time as it tests it, so it must come last in the condition.
            if (run && s.main_.startFrame < frame &&
                !Advance(s.main_.time, *s.main_.clip, s.main_.loop, step)) {
                backend_->Release(s.main_.id);
                s.main_ = AudioSource::Voice{};
                s.playing_ = false;
            } else {
                Refresh(s, s.main_);
            }
        }
        auto& shots = s.oneShots_;
        for (size_t k = 0; k < shots.size();) {
            AudioSource::Voice& v = shots[k];
            if (run && v.startFrame < frame && !Advance(v.time, *v.clip, false, step)) {
                backend_->Release(v.id);
                // The next shot slides into place k, so k is not raised; v is not to be used after
                // this.
                shots.erase(shots.begin() + static_cast<std::ptrdiff_t>(k));
                continue;
            }
            Refresh(s, v);
            ++k;
        }
        // Removed in place rather than through Untrack, so that index i then points at the next
        // source. A paused source stays listed, as its clip or one-shots are still held.
        if (!s.playing_ && shots.empty()) {
            s.tracked_ = false;
            sources_.erase(sources_.begin() + static_cast<std::ptrdiff_t>(i));
            continue;
        }
        ++i;
    }

    for (size_t k = 0; k < interface_.size();) {
        InterfaceVoice& v = interface_[k];
        if (dt > 0 && v.startFrame < frame && !Advance(v.time, *v.clip, false, dt)) {
            backend_->Release(v.id);
            interface_.erase(interface_.begin() + static_cast<std::ptrdiff_t>(k));
            continue;
        }
        ++k;
    }
}

VoiceId AudioSystem::PlayInterface(const AudioClipHandle& clip, float volume, const std::string& label) {
    if (!clip) return 0;
    VoiceRequest q;
    q.clip = clip;
    q.volume = std::clamp(volume, 0.0f, 1.0f) * std::clamp(effectsVolume, 0.0f, 1.0f);
    q.source = label;
    const VoiceId id = backend_->Play(q);
    // The entry shares ownership of the clip, which Render needs for its length until the voice
    // ends.
    interface_.push_back({id, clip, 0.0, Time::frameCount});
    return id;
}

void AudioSystem::SetInterfaceVolume(VoiceId voice, float volume) {
    if (IsInterfacePlaying(voice))
        backend_->SetVolume(voice, std::clamp(volume, 0.0f, 1.0f) * std::clamp(effectsVolume, 0.0f, 1.0f));
}

void AudioSystem::StopInterface(VoiceId voice) {
    auto it = std::find_if(interface_.begin(), interface_.end(),
                           [&](const InterfaceVoice& v) { return v.id == voice; });
    if (it == interface_.end()) return;
    backend_->Stop(voice);
    interface_.erase(it);
}

bool AudioSystem::IsInterfacePlaying(VoiceId voice) const {
    return voice != 0 && std::any_of(interface_.begin(), interface_.end(),
                                     [&](const InterfaceVoice& v) { return v.id == voice; });
}

void AudioSystem::PlayMusic(const AudioClipHandle& clip, const std::string& name, float volume) {
    // A name that is already playing is left alone, even with another clip or volume, so repeated
    // calls do not restart the music.
    if (!clip || name == musicName_) return;
    musicName_ = name;
    musicBase_ = std::clamp(volume, 0.0f, 1.0f);
    musicApplied_ = std::clamp(musicVolume, 0.0f, 1.0f);
    backend_->PlayMusic(clip, musicBase_ * musicApplied_, true);
}

void AudioSystem::StopMusic() {
    if (musicName_.empty()) return;
    // Without a name Render sends no more music volumes, and the same piece can be started again.
    musicName_.clear();
    backend_->StopMusic();
}

void AudioSystem::SetMusicVolume(float volume) {
    if (musicName_.empty()) return;
    musicBase_ = std::clamp(volume, 0.0f, 1.0f);
    // The player's part is kept: a new base of 0.5 with 0.4 applied sends 0.2.
    backend_->SetMusicVolume(musicBase_ * musicApplied_);
}

}  // namespace engine
