// Audio sources through the audio system: overlapping one-shots, loops that
// keep going, clips that end in real time, the listener's pause and volume,
// stop, mute and volume changes reaching the backend, distance attenuation,
// and sources that are switched off.
#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/core/time.h"
#include "tests/engine/audio/audio_fixture.h"

using namespace engine;
using engine::testing::AudioTest;
using engine::testing::kFrame;

namespace {

// Follows three voices of one 0.5 s clip by frame count. Seconds turns seconds into 1/60 s frames,
// so 0.2 s is 12 frames and the third shot starts that much later than the others. After 21 more
// frames the first two are 0.55 s old and gone, while the third, at 0.35 s, still sounds; the last
// 12 frames end it too.
TEST_F(AudioTest, OneShotsOverlap) {
    AudioSource* gun = Source("Rifle");
    gun->volume = 0.8f;
    AudioClipHandle shot = Clip("Gunshot", 0.5f);
    gun->PlayOneShot(shot);
    gun->PlayOneShot(shot, 0.5f);
    Seconds(0.2f);
    gun->PlayOneShot(shot, 2.0f);
    ASSERT_EQ(backend->records().size(), 3u);
    struct Want {
        float volume;
    };
    // With the source at 0.8, the scales 1, 0.5 and 2 give 0.8, 0.4 and 1.6, and the last is held
    // at 1.
    const Want want[] = {{0.8f}, {0.4f}, {1.0f}};  // volume × scale, at most 1
    for (size_t i = 0; i < 3; ++i) {
        const AudioRecord& r = backend->records()[i];
        EXPECT_EQ(r.clip, "Gunshot");
        EXPECT_EQ(r.source, "Rifle");
        EXPECT_TRUE(r.oneShot);
        EXPECT_FALSE(r.loop);
        EXPECT_NEAR(r.volume, want[i].volume, 1e-5f) << i;
    }
    EXPECT_EQ(backend->Playing().size(), 3u) << "all three sound at once";
    EXPECT_EQ(gun->oneShotCount(), 3);
    EXPECT_FALSE(gun->isPlaying()) << "one-shots are not the source's clip";
    Seconds(0.35f);
    EXPECT_EQ(backend->Playing().size(), 1u) << "the first two have run out";
    EXPECT_TRUE(backend->records()[0].ended);
    Seconds(0.2f);
    EXPECT_TRUE(backend->Playing().empty());
    EXPECT_EQ(gun->oneShotCount(), 0);
}

// Three seconds are 180 frames, or twelve passes of the 0.25 s clip. The play count stays at 1
// because the voice itself loops, and time() wraps at the clip's length instead of adding up.
TEST_F(AudioTest, LoopKeepsPlaying) {
    AudioSource* music = Source("MenuMusic", Clip("Theme", 0.25f), true);
    music->Play();
    Seconds(3.0f);
    EXPECT_TRUE(music->isPlaying());
    EXPECT_EQ(backend->CountPlays("Theme"), 1) << "one voice loops; it is not restarted";
    EXPECT_TRUE(backend->records()[0].playing());
    EXPECT_TRUE(backend->records()[0].loop);
    EXPECT_GE(music->time(), 0.0f);
    EXPECT_LT(music->time(), 0.25f);
}

// Starts its source's clip from its first Update, as a game component would.
class PlayInUpdate : public Behaviour {
  public:
    // Must be set before the first Update: that call sets `done` even when this is null, and
    // nothing would play afterwards.
    AudioSource* source = nullptr;
    void Update() override {
        if (source && !done) source->Play();
        done = true;
    }
    bool done = false;
};

// Each case runs a 1 s clip for 59 frames, where it must still be playing at about 0.983 s, then
// for one more, which ends it. Time scale 0 has to give the same figures as 1, since sound follows
// the unscaled frame time.
TEST_F(AudioTest, NonLoopingClipEndsInRealTimeEvenWhenTheGameIsPaused) {
    struct Case {
        float timeScale;
        bool fromUpdate;  // started inside a frame: that frame's time does not count
    };
    const Case cases[] = {{1, false}, {0, false}, {1, true}, {0, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message()
                     << "time scale " << c.timeScale << (c.fromUpdate ? ", from Update" : ""));
        // Empties the history so that records()[0] is this case's voice and not the previous
        // one's.
        backend->Clear();
        Time::timeScale = c.timeScale;
        AudioSource* jingle = Source("UIManagers", Clip("LevelComplete", 1.0f));
        if (c.fromUpdate) {
            // The source is assigned before the frame that runs the first Update, so Play is
            // called from inside engine.Frame. If that frame's time counted, the clip would
            // already be over after the 59 frames below.
            jingle->gameObject().AddComponent<PlayInUpdate>()->source = jingle;
            engine.Frame(kFrame);
        } else {
            jingle->Play();
        }
        ASSERT_EQ(backend->records().size(), 1u);
        const double start = backend->records()[0].startTime;
        engine.RunFrames(59, kFrame);
        EXPECT_TRUE(jingle->isPlaying());
        EXPECT_NEAR(jingle->time(), 59 * kFrame, 1e-4f);
        engine.Frame(kFrame);
        EXPECT_FALSE(jingle->isPlaying());
        const AudioRecord& r = backend->records()[0];
        // `ended` without `stopped` tells a clip that ran out from one that was cut off.
        EXPECT_TRUE(r.ended);
        EXPECT_FALSE(r.stopped);
        EXPECT_NEAR(r.endTime - start, 60 * kFrame, 1e-4);
        Destroy(&jingle->gameObject());
        engine.Frame(kFrame);
        // The time scale is shared state that AudioTest::TearDown does not reset, so it goes back
        // to normal here for whatever runs next.
        Time::timeScale = 1;
    }
}

// Of the 1 s clip, 0.5 s play, 2 s are held, then 0.3 s bring it to 0.8 s and another 0.3 s carry
// it past its end. If held time counted, the sound would be over before the pause was lifted.
TEST_F(AudioTest, ListenerPauseHoldsEverySound) {
    AudioSource* s = Source("Heli", Clip("Rotor", 1.0f));
    s->Play();
    Seconds(0.5f);
    const float at = s->time();
    AudioListener::pause = true;
    Seconds(2.0f);
    EXPECT_TRUE(backend->allPaused());
    EXPECT_TRUE(s->isPlaying()) << "held, not ended";
    EXPECT_EQ(s->time(), at);
    AudioListener::pause = false;
    Seconds(0.3f);
    EXPECT_FALSE(backend->allPaused());
    EXPECT_TRUE(s->isPlaying());
    Seconds(0.3f);
    EXPECT_FALSE(s->isPlaying());
}

// Two kinds of change are checked. The mute and volume fields reach the backend with the next
// frame, so a frame follows each assignment; Pause, UnPause and Stop are calls and must show at
// once, with no frame in between.
TEST_F(AudioTest, StopMutePauseAndVolumeReachTheBackend) {
    AudioSource* s = Source("Canvas", Clip("Music", 5.0f), true);
    s->volume = 0.6f;
    s->Play();
    engine.Frame(kFrame);
    const VoiceId voice = backend->records()[0].voice;
    s->mute = true;
    engine.Frame(kFrame);
    EXPECT_EQ(backend->Find(voice)->lastVolume, 0.0f);
    EXPECT_TRUE(s->isPlaying()) << "muted sources keep running";
    s->mute = false;
    // Without this frame the unmuted 0.6 would never be sent, and the history below would go
    // straight from 0 to 0.25. The volume given at Play is not part of that history, which holds
    // later changes only.
    engine.Frame(kFrame);
    s->volume = 0.25f;
    engine.Frame(kFrame);
    EXPECT_EQ(backend->Find(voice)->volumeChanges, (std::vector<float>{0.0f, 0.6f, 0.25f}));
    s->Pause();
    EXPECT_TRUE(backend->Find(voice)->paused);
    const float at = s->time();
    Seconds(1.0f);
    EXPECT_EQ(s->time(), at);
    s->UnPause();
    EXPECT_FALSE(backend->Find(voice)->paused);
    s->PlayOneShot(Clip("Click", 0.1f));
    s->Stop();
    EXPECT_FALSE(s->isPlaying());
    EXPECT_TRUE(backend->Find(voice)->stopped);
    EXPECT_TRUE(backend->records().back().stopped) << "Stop ends one-shots too";
    EXPECT_EQ(s->oneShotCount(), 0);
    EXPECT_TRUE(backend->Playing().empty());
}

TEST_F(AudioTest, MutingEverySourceOfTheScene) {
    // What the level dialogs do: find every audio source, mute each, later unmute.
    for (const char* name : {"UIManagers", "Player", "Enemy"}) Source(name, Clip("Loop", 2.0f), true)->Play();
    // Sets fields only; the voices turn silent in the frame that follows. They stay in Playing(),
    // so unmuting brings the same voices back at the sources' default volume of 1.
    for (AudioSource* s : GameObject::FindObjectsOfType<AudioSource>()) s->mute = true;
    engine.Frame(kFrame);
    ASSERT_EQ(backend->Playing().size(), 3u);
    for (const AudioRecord* r : backend->Playing()) EXPECT_EQ(r->lastVolume, 0.0f) << r->source;
    for (AudioSource* s : GameObject::FindObjectsOfType<AudioSource>()) s->mute = false;
    engine.Frame(kFrame);
    for (const AudioRecord* r : backend->Playing()) EXPECT_EQ(r->lastVolume, 1.0f) << r->source;
}

// Between the two distances the volume is (max - d) / (max - min): at 8.5 m, 2.5 / 10 = 0.25. The
// blend then weighs that against full volume: at 6 m with blend 0.5, 0.5 × 1 + 0.5 × 0.5 = 0.75.
// With blend 0 distance has no effect, even at 30 m.
TEST_F(AudioTest, PlacedSoundsFadeLinearlyWithDistance) {
    struct Case {
        float distance, blend, volume;
    };
    // min 1, max 11: full up to 1 m, silent from 11 m, half at 6 m; blend mixes with flat.
    const Case cases[] = {{0.5f, 1, 1}, {1, 1, 1},  {6, 1, 0.5f},     {8.5f, 1, 0.25f},
                          {11, 1, 0},   {30, 1, 0}, {6, 0.5f, 0.75f}, {30, 0, 1}};
    // The turn makes the position checks tell listener space from world space: a source on world
    // +X lies on the listener's +Z, and one on world +Z lies on its -X.
    listener->transform().SetRotation(math::Euler(0, 90, 0));  // facing +X
    for (const Case& c : cases) {
        AudioSource* s = Source("Dog", Clip("Bark", 5.0f));
        s->spatialBlend = c.blend;
        s->minDistance = 1;
        s->maxDistance = 11;
        s->transform().SetPosition({c.distance, 0, 0});
        // Volume and position must be right from the start of the voice, so they are read without
        // running a frame first.
        s->Play();
        const AudioRecord& r = backend->records().back();
        EXPECT_NEAR(r.volume, c.volume, 1e-5f) << c.distance << " m, blend " << c.blend;
        EXPECT_NEAR(AudioSystem::Attenuation(c.distance, 1, 11, c.blend), c.volume, 1e-5f);
        if (c.blend > 0) {
            EXPECT_NEAR(r.position.z, c.distance, 1e-4f) << "straight ahead of the listener";
        }
        Destroy(&s->gameObject());
        engine.Frame(kFrame);
    }
    // A source that walks away is turned down on the next frame.
    AudioSource* s = Source("Vehicle", Clip("Engine", 5.0f), true);
    s->spatialBlend = 1;
    s->minDistance = 1;
    s->maxDistance = 11;
    s->Play();
    const VoiceId voice = backend->records().back().voice;
    // Moved after Play, so only the per-frame update can bring the voice to the half volume of 6
    // m.
    s->transform().SetPosition({0, 0, 6});
    engine.Frame(kFrame);
    EXPECT_NEAR(backend->Find(voice)->lastVolume, 0.5f, 1e-5f);
    EXPECT_NEAR(backend->Find(voice)->position.x, -6.0f, 1e-4f) << "to the listener's left";
}

// A missing listener silences sounds but does not refuse them: the voice starts at volume 0 and
// runs on, so enabling the listener makes that same voice audible on the next frame.
TEST_F(AudioTest, WithoutAListenerTheSceneIsSilent) {
    LogCapture log;
    listener->SetEnabled(false);
    AudioSource* s = Source("Player", Clip("Steps", 5.0f), true);
    s->Play();
    s->PlayOneShot(Clip("Jump", 1));
    EXPECT_EQ(backend->records()[0].volume, 0.0f);
    EXPECT_EQ(log.Count(LogLevel::Warning), 1u) << "said once, not per sound";
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "AUDIO: no enabled AudioListener"));
    listener->SetEnabled(true);
    engine.Frame(kFrame);
    EXPECT_EQ(backend->records()[0].lastVolume, 1.0f);
}

// Covers three ways a source falls silent: its object is switched off, it has no clip, or it is
// destroyed. A refused Play logs a warning and adds no record.
TEST_F(AudioTest, SwitchedOffSourcesStopAndRefuseToPlay) {
    AudioSource* s = Source("Enemy", Clip("Alarm", 5.0f), true);
    s->Play();
    s->gameObject().SetActive(false);
    EXPECT_FALSE(s->isPlaying());
    EXPECT_TRUE(backend->records()[0].stopped);
    LogCapture log;
    s->Play();
    EXPECT_EQ(backend->records().size(), 1u);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "AUDIO: 'Enemy' is disabled or inactive"));
    // Switched on again first, so that the next refusal can only come from the missing clip.
    s->gameObject().SetActive(true);
    s->clip = nullptr;
    s->Play();
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "AUDIO: 'Enemy' has no clip"));
    // A destroyed source's voices end with it.
    s->clip = Clip("Alarm", 5.0f);
    s->Play();
    Destroy(&s->gameObject());
    // The destroyed source's voices are looked at only after a frame has run.
    engine.Frame(kFrame);
    EXPECT_TRUE(backend->Playing().empty());
}

// Components wake at EndBuild, which leaves time to set their fields. The music never sets
// playOnAwake and starts, so the default is on.
TEST_F(AudioTest, PlayOnAwakeAndMasterVolume) {
    engine.BeginBuild();
    GameObject* menu = GameObject::Create("MainMenu");
    auto* music = menu->AddComponent<AudioSource>();
    music->clip = Clip("MM", 10);
    music->loop = true;
    auto* quiet = GameObject::Create("Quiet")->AddComponent<AudioSource>();
    quiet->clip = Clip("Hum", 10);
    quiet->playOnAwake = false;
    EXPECT_TRUE(backend->records().empty()) << "nothing plays before the build ends";
    engine.EndBuild();
    EXPECT_TRUE(music->isPlaying());
    EXPECT_FALSE(quiet->isPlaying());
    EXPECT_EQ(backend->CountPlays("MM"), 1);
    // The master volume is handed to the backend as one value by the next frame, apart from the
    // volumes of the single voices.
    AudioListener::volume = 0.3f;
    engine.Frame(kFrame);
    EXPECT_EQ(backend->masterVolume(), 0.3f);
}

}  // namespace
