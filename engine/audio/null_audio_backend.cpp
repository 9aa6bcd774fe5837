// The recording backend.
#include "engine/audio/null_audio_backend.h"

#include <algorithm>

#include "engine/core/time.h"

namespace engine {

// Turns each Play into a record under a new id; the other voice calls find that record by id and
// edit it, so a run's sounds can be examined later. Nothing here notices a clip running out: a
// record counts as playing until Stop or Release reaches Finish. Music is a marked record made
// through the same Play, with its id held in music_. Play also trims old finished records, which
// moves the others in memory.
VoiceId NullAudioBackend::Play(const VoiceRequest& q) {
    AudioRecord r;
    r.voice = next_++;
    r.clip = q.clip ? q.clip->name() : std::string();
    r.source = q.source;
    r.volume = r.lastVolume = q.volume;
    r.pitch = q.pitch;
    r.loop = q.loop;
    r.oneShot = q.oneShot;
    r.position = q.position;
    r.startTime = Time::realtimeSinceStartup;
    ++plays_[r.clip];
    const VoiceId id = r.voice;
    records_.push_back(std::move(r));
    LetGoOfOldRecords();
    return id;
}

void NullAudioBackend::LetGoOfOldRecords() {
    // Trimming starts at 6145 finished records, above 4096 + 2048, and drops the oldest 2049.
    if (finished_ <= kHistory + kHistory / 2) return;
    // Down to kHistory finished ones, oldest first; in batches, so that this runs
    // once in a few thousand plays.
    size_t drop = finished_ - kHistory;
    finished_ = kHistory;
    // The count is captured by reference, so copies of the predicate made by the algorithm share
    // it.
    std::erase_if(records_, [&drop](const AudioRecord& r) {
        if (drop == 0 || r.playing()) return false;
        --drop;
        return true;
    });
}

// Gives null for 0, for unknown ids and for records already let go, so late calls on an old voice
// do nothing.
AudioRecord* NullAudioBackend::Mutable(VoiceId voice) {
    if (voice == 0) return nullptr;
    // Ids grow with the records, so the newest are at the back.
    for (auto it = records_.rbegin(); it != records_.rend(); ++it)
        if (it->voice == voice) return &*it;
    return nullptr;
}

const AudioRecord* NullAudioBackend::Find(VoiceId voice) const {
    return const_cast<NullAudioBackend*>(this)->Mutable(voice);
}

void NullAudioBackend::Finish(AudioRecord& r, bool byStop) {
    // The first finish wins. Counting a record twice would make finished_ too high and trim more
    // history than intended.
    if (!r.playing()) return;
    (byStop ? r.stopped : r.ended) = true;
    ++finished_;
    r.endTime = Time::realtimeSinceStartup;
}

void NullAudioBackend::Stop(VoiceId voice) {
    if (AudioRecord* r = Mutable(voice)) Finish(*r, true);
}

void NullAudioBackend::Release(VoiceId voice) {
    if (AudioRecord* r = Mutable(voice)) Finish(*r, false);
}

void NullAudioBackend::SetVolume(VoiceId voice, float volume) {
    if (AudioRecord* r = Mutable(voice); r && r->playing()) {
        r->lastVolume = volume;
        std::vector<float>& changes = r->volumeChanges;
        // Dropped in halves, so that trimming runs once in kVolumeHistory changes.
        if (changes.size() >= 2 * AudioRecord::kVolumeHistory)
            changes.erase(changes.begin(),
                          changes.begin() + static_cast<std::ptrdiff_t>(AudioRecord::kVolumeHistory));
        changes.push_back(volume);
    }
}

void NullAudioBackend::SetPitch(VoiceId voice, float pitch) {
    if (AudioRecord* r = Mutable(voice); r && r->playing()) r->pitch = pitch;
}

void NullAudioBackend::SetPosition(VoiceId voice, const Vector3& position) {
    if (AudioRecord* r = Mutable(voice); r && r->playing()) r->position = position;
}

void NullAudioBackend::Pause(VoiceId voice) {
    if (AudioRecord* r = Mutable(voice); r && r->playing()) r->paused = true;
}

void NullAudioBackend::Resume(VoiceId voice) {
    if (AudioRecord* r = Mutable(voice); r && r->playing()) r->paused = false;
}

void NullAudioBackend::PauseAll(bool paused) {
    // Kept apart from each record's own flag, so releasing the general pause does not resume a
    // voice paused by itself.
    allPaused_ = paused;
}

void NullAudioBackend::PlayMusic(const AudioClipHandle& clip, float volume, bool loop) {
    // Closes the previous music's record as stopped before music_ is overwritten; with no music
    // the id is 0 and nothing happens.
    StopMusic();
    VoiceRequest q;
    q.clip = clip;
    q.volume = volume;
    q.loop = loop;
    q.source = "music";
    music_ = Play(q);
    // Needs no null check: the record was just added, and trimming spares those still playing.
    Mutable(music_)->music = true;
}

void NullAudioBackend::StopMusic() {
    Stop(music_);
    music_ = 0;
}

void NullAudioBackend::SetMusicVolume(float volume) {
    SetVolume(music_, volume);
}

// The pointers lead into records_, so they hold only until the next Play or Clear.
std::vector<const AudioRecord*> NullAudioBackend::Playing() const {
    std::vector<const AudioRecord*> out;
    for (const AudioRecord& r : records_)
        if (r.playing() && !r.music) out.push_back(&r);
    return out;
}

int NullAudioBackend::CountPlays(std::string_view clip) const {
    // The map's transparent comparison looks up a string_view without building a string.
    auto it = plays_.find(clip);
    return it == plays_.end() ? 0 : it->second;
}

const AudioRecord* NullAudioBackend::music() const {
    const AudioRecord* r = Find(music_);
    // music_ can still name a record that was released, or one removed by Clear, so both cases are
    // tested.
    return r && r->playing() ? r : nullptr;
}

}  // namespace engine
