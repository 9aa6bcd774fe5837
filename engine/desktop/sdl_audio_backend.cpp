// SDL_mixer playback. Clips are converted once per pitch step to the device's
// format with an SDL audio stream and kept while someone holds the clip.
// Channel 0 is reserved for the music; the others are voices.
#include "engine/desktop/sdl_audio_backend.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "engine/core/log.h"

namespace engine {

// Plays the game's clips through SDL_mixer, which wants sound in the device's own format. The
// device opens the mixer and learns that format; Convert turns a clip and a pitch step into a
// cached Pcm, StartOn puts it on a channel, and the voice calls find that channel again through
// voices_. channels_ mirrors the mixer's channels index by index and shares ownership of what they
// play. Device and backend point at each other, so closing can release the chunks first and a
// focus change can reach the channels. Update has to run regularly to continue part-way loops and
// let go of finished sounds.
struct SdlAudioBackend::Pcm {
    std::weak_ptr<const AudioClip> clip;
    const AudioClip* key = nullptr;
    float pitch = 1;
    double seconds = 0;  // length of the converted sound
    size_t bytesPerFrame = 4;
    std::vector<uint8_t> bytes;  // device format
    Mix_Chunk* chunk = nullptr;  // points into `bytes`
    ~Pcm() {
        // Mix_FreeChunk halts any channel still playing it before the bytes go.
        if (chunk) Mix_FreeChunk(chunk);
    }
};

namespace {

// Nearby pitches share one conversion: 1.03 × 20 = 20.6 rounds to 21, which gives 1.05. The lower
// clamp keeps the result above zero, since Convert multiplies the sample rate by it and Play and
// SetPitch divide by it.
float PitchStep(float pitch) {
    // Pitch changes below a twentieth are not heard; each step is converted once.
    return std::clamp(std::round(pitch * 20.0f) / 20.0f, 0.05f, 4.0f);
}

}  // namespace

// ---- device -------------------------------------------------------------------

SdlAudioDevice::SdlAudioDevice(bool allowFallback) {
    // A failed attempt shuts the audio subsystem again, so the second attempt starts it afresh and
    // can pick another driver.
    auto tryOpen = [&]() -> bool {
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
        if (Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024) != 0) {
            SDL_QuitSubSystem(SDL_INIT_AUDIO);
            return false;
        }
        return true;
    };
    if (tryOpen()) {
        open_ = true;
    } else {
        // Copied now, because the fallback attempt may overwrite SDL's error text.
        std::string why = SDL_GetError();
        if (allowFallback) {
            // No sound card: SDL does not fall back by itself. The dummy driver
            // consumes the mix in real time, so sounds still start and end on time.
            const char* previous = std::getenv("SDL_AUDIODRIVER");
            // Copied before setenv, which may invalidate the pointer from getenv; afterwards
            // `previous` just tells whether the variable existed.
            const std::string saved = previous ? previous : "";
            setenv("SDL_AUDIODRIVER", "dummy", 1);
            open_ = tryOpen();
            if (previous)
                setenv("SDL_AUDIODRIVER", saved.c_str(), 1);
            else
                unsetenv("SDL_AUDIODRIVER");
            silent_ = open_;
        }
        Log::Warning("AUDIO: no sound device ({}); the game runs silent", why);
    }
    if (!open_) return;
    const char* d = SDL_GetCurrentAudioDriver();
    driver_ = d ? d : "";
    // Covers a dummy driver chosen through the environment, where the first attempt succeeds and
    // the fallback never runs.
    if (driver_ == "dummy") silent_ = true;
    int frequency = 0, channels = 0;
    Uint16 format = 0;
    // The mixer may have opened with other values than were asked for. Convert must produce what
    // it really uses, so they are read back.
    Mix_QuerySpec(&frequency, &format, &channels);
    frequency_ = frequency;
    format_ = format;
    channels_ = channels;
    Mix_AllocateChannels(SdlAudioBackend::kInitialChannels + 1);
    Mix_ReserveChannels(1);  // channel 0: music
}

SdlAudioDevice::~SdlAudioDevice() {
    Close();
}

// A second call returns at once, so the destructor can follow an explicit Close. Once open_ is
// false, Live() keeps the backend from calling the mixer.
void SdlAudioDevice::Close() {
    if (!open_) return;
    if (backend_) {
        // The converted clips must go while the mixer still exists.
        for (auto& c : backend_->channels_) {
            // The tail points into the Pcm's bytes, so it goes before the channel drops its share
            // of them.
            backend_->FreeTail(c);
            c.pcm.reset();
        }
        backend_->pcm_.clear();
        backend_->voices_.clear();
    }
    Mix_HaltChannel(-1);
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    open_ = false;
    driver_.clear();
}

void SdlAudioDevice::SetFocusHold(bool held) {
    if (focusHold_ == held) return;
    focusHold_ = held;
    if (backend_) backend_->ApplyPauses();
}

// ---- backend ------------------------------------------------------------------

SdlAudioBackend::SdlAudioBackend(std::shared_ptr<SdlAudioDevice> device) : device_(std::move(device)) {
    channels_.resize(kInitialChannels + 1);
    if (device_) device_->backend_ = this;
}

// If the device was closed first, Close has already released the tails and chunks, and no mixer
// call is made here. Clearing backend_ keeps a device that outlives this object from calling into
// it.
SdlAudioBackend::~SdlAudioBackend() {
    if (!device_) return;
    if (device_->open()) {
        for (int i = 0; i < static_cast<int>(channels_.size()); ++i) Mix_HaltChannel(i);
        for (auto& c : channels_) FreeTail(c);
    }
    channels_.clear();
    pcm_.clear();
    device_->backend_ = nullptr;
}

double SdlAudioBackend::Now() {
    return static_cast<double>(SDL_GetTicks64()) / 1000.0;
}

// Mix_FreeChunk halts a channel still playing the chunk, so StartOn calls this after the new chunk
// has taken over the channel. The samples belong to the Pcm and stay.
void SdlAudioBackend::FreeTail(Channel& c) {
    if (c.tail) Mix_FreeChunk(c.tail);
    c.tail = nullptr;
    c.loopAfterTail = false;
}

// Changes pitch by resampling: the clip is declared to run at its own rate times the step. At step
// 1.5 a 44100 Hz clip is declared as 66150 Hz, so 3 s of clip become 2 s of device sound. Callers
// treat null as a sound that cannot be played.
std::shared_ptr<SdlAudioBackend::Pcm> SdlAudioBackend::Convert(const AudioClipHandle& clip, float pitch) {
    const float step = PitchStep(pitch);
    // The address alone does not identify a clip, as a new one may be allocated where a freed one
    // lay. The expired weak pointer rules out such a stale entry.
    for (const auto& p : pcm_)
        if (p->key == clip.get() && p->pitch == step && !p->clip.expired()) return p;
    const int rate = static_cast<int>(std::lround(static_cast<float>(clip->frequency()) * step));
    SDL_AudioStream* stream =
        SDL_NewAudioStream(AUDIO_F32SYS, static_cast<Uint8>(clip->channels()), rate, device_->format_,
                           static_cast<Uint8>(device_->channels_), device_->frequency_);
    if (!stream) {
        Log::Error("AUDIO: cannot convert '{}' for the device: {}", clip->name(), SDL_GetError());
        return nullptr;
    }
    const std::vector<float>& samples = clip->samples();
    SDL_AudioStreamPut(stream, samples.data(), static_cast<int>(samples.size() * sizeof(float)));
    // Without the flush the stream may hold back samples while it waits for more input, and the
    // end of the clip would be missing.
    SDL_AudioStreamFlush(stream);
    auto pcm = std::make_shared<Pcm>();
    pcm->bytes.resize(static_cast<size_t>(SDL_AudioStreamAvailable(stream)));
    int got = SDL_AudioStreamGet(stream, pcm->bytes.data(), static_cast<int>(pcm->bytes.size()));
    SDL_FreeAudioStream(stream);
    pcm->bytes.resize(static_cast<size_t>(std::max(got, 0)));
    pcm->bytesPerFrame = static_cast<size_t>(SDL_AUDIO_BITSIZE(device_->format_) / 8 * device_->channels_);
    if (pcm->bytes.size() < pcm->bytesPerFrame) return nullptr;  // too short to hear
    // The chunk refers to these bytes without copying them, so the vector must not be resized from
    // here on.
    pcm->chunk = Mix_QuickLoad_RAW(pcm->bytes.data(), static_cast<Uint32>(pcm->bytes.size()));
    if (!pcm->chunk) return nullptr;
    pcm->clip = clip;
    pcm->key = clip.get();
    pcm->pitch = step;
    pcm->seconds = static_cast<double>(pcm->bytes.size() / pcm->bytesPerFrame) / device_->frequency_;
    pcm_.push_back(pcm);
    return pcm;
}

// `offset` counts seconds of the converted sound, not of the clip. Channel -1 lets the mixer
// choose a free one outside the reserved music channel. Returns the channel used or -1; voice,
// volume, pitch and pause state are left for the caller to set.
int SdlAudioBackend::StartOn(int channel, const std::shared_ptr<Pcm>& pcm, double offset, bool loop) {
    Channel scratch;
    Mix_Chunk* chunk = pcm->chunk;
    Mix_Chunk* tail = nullptr;
    if (offset > 0.001 && offset < pcm->seconds) {
        // Mixer chunks always start at their beginning: a view of the rest of the clip.
        size_t skip = static_cast<size_t>(offset * device_->frequency_) * pcm->bytesPerFrame;
        // Skipping whole frames keeps left and right samples in step: 2.5 s at 44100 Hz is 110250
        // frames, or 441000 bytes at 4 bytes each. The limit leaves at least one frame to play.
        skip = std::min(skip, pcm->bytes.size() - pcm->bytesPerFrame);
        tail = Mix_QuickLoad_RAW(pcm->bytes.data() + skip, static_cast<Uint32>(pcm->bytes.size() - skip));
        chunk = tail ? tail : chunk;
    }
    // Looping a tail would repeat just the end of the clip, so it plays once and Update then
    // starts the whole loop.
    const int loops = loop && !tail ? -1 : 0;
    int ch = Mix_PlayChannel(channel, chunk, loops);
    if (ch < 0 && channel < 0 && static_cast<int>(channels_.size()) < kMaxChannels + 1) {
        // Every channel is busy: grow the mixer rather than drop the sound.
        int grown = std::min(static_cast<int>(channels_.size()) * 2, kMaxChannels + 1);
        Mix_AllocateChannels(grown);
        channels_.resize(static_cast<size_t>(grown));
        ch = Mix_PlayChannel(-1, chunk, loops);
    }
    if (ch < 0) {
        if (tail) Mix_FreeChunk(tail);
        return -1;
    }
    if (ch >= static_cast<int>(channels_.size())) channels_.resize(static_cast<size_t>(ch) + 1);
    Channel& c = channels_[static_cast<size_t>(ch)];
    FreeTail(c);
    c.tail = tail;
    c.loopAfterTail = loop && tail;
    c.pcm = pcm;
    c.loop = loop;
    c.startedAt = Now();
    c.offset = tail ? offset : 0;
    return ch;
}

// The mixer reuses channels, so an entry in voices_ can outlast its sound. Play writes the new
// voice into the channel, and the mismatch found here drops the old id.
SdlAudioBackend::Channel* SdlAudioBackend::ChannelFor(VoiceId voice) {
    auto it = voices_.find(voice);
    if (it == voices_.end()) return nullptr;
    Channel& c = channels_[static_cast<size_t>(it->second)];
    if (c.voice != voice) {
        voices_.erase(it);
        return nullptr;
    }
    return &c;
}

int SdlAudioBackend::ChannelOf(VoiceId voice) const {
    auto it = voices_.find(voice);
    if (it == voices_.end()) return -1;
    return channels_[static_cast<size_t>(it->second)].voice == voice ? it->second : -1;
}

void SdlAudioBackend::PanningOf(VoiceId voice, int& left, int& right) const {
    left = right = 255;
    int ch = ChannelOf(voice);
    if (ch < 0) return;
    left = channels_[static_cast<size_t>(ch)].panLeft;
    right = channels_[static_cast<size_t>(ch)].panRight;
}

void SdlAudioBackend::ApplyVolume(int channel) {
    const Channel& c = channels_[static_cast<size_t>(channel)];
    float v = channel == kMusicChannel ? musicVolume_ : c.volume;
    // The levels multiply: 0.5 × 0.5 = 0.25 of MIX_MAX_VOLUME (128) gives 32.
    Mix_Volume(channel, static_cast<int>(std::lround(std::clamp(v * master_, 0.0f, 1.0f) * MIX_MAX_VOLUME)));
}

// Pan runs from -1 (left) to 1 (right): the sideways share of the direction, scaled by
// spatialBlend. Position (2, 0, 0) with full blend gives pan 1, so left is 127.5 rounded to 128
// and right stays 255. A position at the origin has no direction and stays centred.
void SdlAudioBackend::ApplyPanning(int channel) {
    Channel& c = channels_[static_cast<size_t>(channel)];
    float pan = 0;
    const float length = glm::length(c.position);
    if (c.spatialBlend > 0 && length > 0.001f)
        pan = std::clamp(c.position.x / length, -1.0f, 1.0f) * c.spatialBlend;
    // Full level on the near side; the far side fades, but never below half, as real heads hear.
    const int left = static_cast<int>(std::lround(255.0f * (1.0f - 0.5f * std::max(pan, 0.0f))));
    const int right = static_cast<int>(std::lround(255.0f * (1.0f - 0.5f * std::max(-pan, 0.0f))));
    if (left == c.panLeft && right == c.panRight) return;
    c.panLeft = left;
    c.panRight = right;
    Mix_SetPanning(channel, static_cast<Uint8>(left), static_cast<Uint8>(right));
}

// Works out each playing channel's state from the two shared holds and its own flag, so a voice
// the game paused stays paused when the window regains focus. Mix_Playing counts paused channels
// as playing, which is why held ones can be resumed here.
void SdlAudioBackend::ApplyPauses() {
    if (!Live()) return;
    const bool held = engineHold_ || device_->focusHold();
    for (int i = 0; i < static_cast<int>(channels_.size()); ++i) {
        if (!Mix_Playing(i)) continue;
        const bool want = held || (i != kMusicChannel && channels_[static_cast<size_t>(i)].paused);
        if (want)
            Mix_Pause(i);
        else
            Mix_Resume(i);
    }
}

// Each request gets a fresh id, even when no sound starts. Such an id is not in voices_, so later
// calls with it find no channel and do nothing.
VoiceId SdlAudioBackend::Play(const VoiceRequest& r) {
    const VoiceId id = next_++;
    if (!Live() || !r.clip) return id;
    std::shared_ptr<Pcm> pcm = Convert(r.clip, r.pitch);
    if (!pcm) return id;
    // startAt is in clip seconds: 3 s at step 1.5 lies 2 s into the converted sound.
    const double offset = std::max(0.0, static_cast<double>(r.startAt) / PitchStep(r.pitch));
    int ch = StartOn(-1, pcm, offset, r.loop);
    if (ch < 0) {
        if (!warnedFull_)
            Log::Warning("AUDIO: all {} channels busy; '{}' not heard", channels_.size() - 1, r.clip->name());
        warnedFull_ = true;
        return id;
    }
    Channel& c = channels_[static_cast<size_t>(ch)];
    c.voice = id;
    c.volume = r.volume;
    c.spatialBlend = r.spatialBlend;
    c.position = r.position;
    c.pitch = PitchStep(r.pitch);
    c.paused = false;
    c.panLeft = c.panRight = -1;  // force the first panning call
    ApplyVolume(ch);
    ApplyPanning(ch);
    // A sound begun during a hold waits at its start until ApplyPauses resumes it.
    if (engineHold_ || device_->focusHold()) Mix_Pause(ch);
    voices_[id] = ch;
    return id;
}

void SdlAudioBackend::Stop(VoiceId voice) {
    Channel* c = ChannelFor(voice);
    if (!c || !Live()) return;
    const int ch = voices_[voice];
    Mix_HaltChannel(ch);
    FreeTail(*c);
    c->voice = 0;
    c->pcm.reset();
    voices_.erase(voice);
}

void SdlAudioBackend::Release(VoiceId voice) {
    // The engine's clock says the sound is over; the mixer finishes its last samples by itself.
    if (Channel* c = ChannelFor(voice)) {
        // A loop would never end by itself, and once its id is forgotten no voice call could reach
        // it.
        if (c->loop) Stop(voice);
    }
    voices_.erase(voice);
}

void SdlAudioBackend::SetVolume(VoiceId voice, float volume) {
    Channel* c = ChannelFor(voice);
    if (!c || !Live()) return;
    c->volume = volume;
    ApplyVolume(voices_[voice]);
}

// The offset and the time since startedAt are seconds of converted sound. Their sum times the old
// pitch is the place in the clip, and dividing by the new step gives the place in the new copy: 2
// s at pitch 1.5 is 3 s of clip, or 4 s at step 0.75.
void SdlAudioBackend::SetPitch(VoiceId voice, float pitch) {
    Channel* c = ChannelFor(voice);
    if (!c || !Live() || !c->pcm) return;
    const float step = PitchStep(pitch);
    if (step == c->pitch) return;
    AudioClipHandle clip = c->pcm->clip.lock();
    if (!clip) return;
    // The mixer cannot change speed: carry on from the same place in a copy at the new speed.
    double clipSeconds = (c->offset + (Now() - c->startedAt)) * c->pitch;
    const double length = clip->length();
    // A loop may have gone round several times: 7 s into a 3 s clip is 1 s.
    if (c->loop && length > 0) clipSeconds = std::fmod(clipSeconds, length);
    if (clipSeconds >= length) return;
    std::shared_ptr<Pcm> pcm = Convert(clip, step);
    if (!pcm) return;
    const int ch = voices_[voice];
    // StartOn overwrites parts of the entry, so the voice's settings are kept here and put back
    // afterwards.
    Channel saved = *c;
    c->tail = nullptr;  // StartOn frees the old tail through FreeTail otherwise; keep ownership explicit
    Mix_HaltChannel(ch);
    if (saved.tail) Mix_FreeChunk(saved.tail);
    if (StartOn(ch, pcm, clipSeconds / step, saved.loop) < 0) return;
    Channel& n = channels_[static_cast<size_t>(ch)];
    n.voice = voice;
    n.volume = saved.volume;
    n.spatialBlend = saved.spatialBlend;
    n.position = saved.position;
    n.pitch = step;
    n.paused = saved.paused;
    ApplyVolume(ch);
    if (n.paused || engineHold_ || device_->focusHold()) Mix_Pause(ch);
}

void SdlAudioBackend::SetPosition(VoiceId voice, const Vector3& position) {
    Channel* c = ChannelFor(voice);
    if (!c || !Live()) return;
    c->position = position;
    ApplyPanning(voices_[voice]);
}

void SdlAudioBackend::Pause(VoiceId voice) {
    Channel* c = ChannelFor(voice);
    if (!c || !Live()) return;
    c->paused = true;
    Mix_Pause(voices_[voice]);
}

void SdlAudioBackend::Resume(VoiceId voice) {
    Channel* c = ChannelFor(voice);
    if (!c || !Live()) return;
    c->paused = false;
    // During a hold just the flag changes; ApplyPauses acts on it when the hold ends.
    if (!engineHold_ && !device_->focusHold()) Mix_Resume(voices_[voice]);
}

void SdlAudioBackend::PauseAll(bool paused) {
    engineHold_ = paused;
    ApplyPauses();
}

void SdlAudioBackend::SetMasterVolume(float volume) {
    master_ = std::clamp(volume, 0.0f, 1.0f);
    if (!Live()) return;
    for (int i = 0; i < static_cast<int>(channels_.size()); ++i) ApplyVolume(i);
}

void SdlAudioBackend::PlayMusic(const AudioClipHandle& clip, float volume, bool loop) {
    if (!Live()) return;
    // Stopping comes before the clip is looked at, so a null clip simply ends the music.
    StopMusic();
    if (!clip) return;
    std::shared_ptr<Pcm> pcm = Convert(clip, 1.0f);
    if (!pcm) return;
    musicVolume_ = volume;
    if (StartOn(kMusicChannel, pcm, 0, loop) < 0) {
        Log::Error("AUDIO: cannot start the music '{}': {}", clip->name(), Mix_GetError());
        return;
    }
    ApplyVolume(kMusicChannel);
    if (engineHold_ || device_->focusHold()) Mix_Pause(kMusicChannel);
}

void SdlAudioBackend::StopMusic() {
    if (!Live()) return;
    Mix_HaltChannel(kMusicChannel);
    Channel& c = channels_[kMusicChannel];
    FreeTail(c);
    c.pcm.reset();
}

void SdlAudioBackend::SetMusicVolume(float volume) {
    musicVolume_ = volume;
    if (Live()) ApplyVolume(kMusicChannel);
}

// Channels let go of their sounds first, so a Pcm can drop to a use count of one and be removed in
// the same pass. Both tests must hold: while its clip lives, a conversion stays for replay.
void SdlAudioBackend::Update() {
    if (!Live()) return;
    for (int i = 0; i < static_cast<int>(channels_.size()); ++i) {
        Channel& c = channels_[static_cast<size_t>(i)];
        if (c.loopAfterTail && !Mix_Playing(i) && c.pcm) {
            // The rest of a loop that began part-way is over: from here it loops whole.
            FreeTail(c);
            Mix_PlayChannel(i, c.pcm->chunk, -1);
            // The clock and offset restart with the whole clip, because SetPitch works out the
            // place from them.
            c.startedAt = Now();
            c.offset = 0;
            if (c.paused || engineHold_ || device_->focusHold()) Mix_Pause(i);
        } else if (!c.loopAfterTail && c.pcm && !Mix_Playing(i)) {
            // Finished by itself: let go of its sound so the clip can be freed.
            FreeTail(c);
            c.pcm.reset();
        }
    }
    // Converted clips whose clip is gone, or that nothing plays and nobody else holds.
    pcm_.erase(
        std::remove_if(pcm_.begin(), pcm_.end(),
                       [](const std::shared_ptr<Pcm>& p) { return p->clip.expired() && p.use_count() == 1; }),
        pcm_.end());
}

}  // namespace engine
