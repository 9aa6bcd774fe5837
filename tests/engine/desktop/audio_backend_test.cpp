// The SDL_mixer backend on SDL's "disk" driver, which writes the mixed sound
// to a file: one-shots overlap on their own channels, muted voices are
// silent, placed voices pan, loops go on, the music has its own channel,
// pauses stack, and with no sound device the game runs silent.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <SDL2/SDL.h>
#include <SDL2/SDL_mixer.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>

#include <unistd.h>

#include "engine/audio/audio_clip.h"
#include "engine/core/log.h"
#include "engine/desktop/sdl_audio_backend.h"

using namespace engine;

namespace {

// Builds a mono sine at 22050 Hz whose length is cut to whole samples: 0.2 s gives 4410. The
// default peak of 0.8 stays below full scale, so a lone tone at full volume is not clipped.
AudioClipHandle Tone(const char* name, float seconds, float hz = 440, float amplitude = 0.8f) {
    const int rate = 22050;
    std::vector<float> samples(static_cast<size_t>(seconds * rate));
    for (size_t i = 0; i < samples.size(); ++i)
        samples[i] = amplitude * std::sin(6.2831853f * hz * static_cast<float>(i) / static_cast<float>(rate));
    return AudioClip::Create(name, rate, 1, std::move(samples));
}

VoiceRequest Request(const AudioClipHandle& clip, float volume = 1) {
    VoiceRequest r;
    r.clip = clip;
    r.volume = volume;
    r.source = "Test";
    return r;
}

// Left and right loudness (root mean square) of what the disk driver wrote.
struct Loudness {
    // Listen first gathers sums of squares here, then turns them into root mean squares in 16-bit
    // sample units, so a full-scale square wave would read about 32767.
    double left = 0, right = 0;
    size_t frames = 0;  // stereo frames the mixer wrote
};

class AudioBackendTest : public ::testing::Test {
  protected:
    void SetUp() override {
        Log::SetStderr(false);
        // One file per process: CTest runs the tests side by side.
        output = (std::filesystem::path(::testing::TempDir()) /
                  ("ridgefire-audio-" + std::to_string(getpid()) + ".raw"))
                     .string();
        std::filesystem::remove(output);
        // SDL reads both variables when audio starts, so they must be set before the device is
        // opened.
        setenv("SDL_AUDIODRIVER", "disk", 1);
        setenv("SDL_DISKAUDIOFILE", output.c_str(), 1);
        device = std::make_shared<SdlAudioDevice>(false);
        // A skip returns from SetUp with `backend` still null. The test body does not run, but
        // TearDown does.
        if (!device->open()) GTEST_SKIP() << "SDL's disk audio driver does not start here";
        backend = std::make_unique<SdlAudioBackend>(device);
    }
    void TearDown() override {
        // After Listen both steps run a second time: the backend pointer is already empty and the
        // device is closed again. The order is the same in both places, backend first and device
        // after.
        backend.reset();
        if (device) device->Close();
        std::filesystem::remove(output);
        unsetenv("SDL_AUDIODRIVER");
        unsetenv("SDL_DISKAUDIOFILE");
        Log::SetStderr(true);
    }
    /// Lets the mixer run for `ms` of real time, then closes it so the file is complete.
    Loudness Listen(int ms) {
        SDL_Delay(static_cast<Uint32>(ms));
        // The backend is gone from here on, so a test can listen only once and must ask for
        // channels or panning beforehand.
        backend.reset();
        device->Close();
        std::ifstream in(output, std::ios::binary);
        std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        const auto* s = reinterpret_cast<const int16_t*>(bytes.data());
        // A stereo frame is two 16-bit samples, four bytes. The division drops an unfinished frame
        // at the end of the file.
        const size_t frames = bytes.size() / 4;
        Loudness l;
        l.frames = frames;
        for (size_t i = 0; i < frames; ++i) {
            // Summed as double because three full-scale squares of about 1.07e9 already overflow
            // an int.
            l.left += static_cast<double>(s[2 * i]) * s[2 * i];
            l.right += static_cast<double>(s[2 * i + 1]) * s[2 * i + 1];
        }
        // An empty file keeps zero loudness instead of dividing by zero. Zero alone therefore
        // doesn't prove silence, and `frames` tells the two apart.
        if (frames) {
            l.left = std::sqrt(l.left / static_cast<double>(frames));
            l.right = std::sqrt(l.right / static_cast<double>(frames));
        }
        return l;
    }

    std::string output;
    // Shared with the backend, while the fixture keeps its own reference to close the device after
    // the backend has gone.
    std::shared_ptr<SdlAudioDevice> device;
    std::unique_ptr<SdlAudioBackend> backend;
};

TEST_F(AudioBackendTest, OneShotsOverlapOnChannelsOfTheirOwnAndAreHeard) {
    const AudioClipHandle shot = Tone("Shot", 0.3f);
    const VoiceId a = backend->Play(Request(shot)), b = backend->Play(Request(shot));
    EXPECT_NE(a, b);
    ASSERT_GE(backend->ChannelOf(a), 1);
    ASSERT_GE(backend->ChannelOf(b), 1);
    EXPECT_NE(backend->ChannelOf(a), backend->ChannelOf(b));
    EXPECT_NE(backend->ChannelOf(a), SdlAudioBackend::kMusicChannel);
    EXPECT_EQ(backend->convertedClips(), 1u) << "the clip is converted once for both";
    const Loudness l = Listen(400);
    // The wait outlasts the 0.3 s clip, so trailing silence lowers the average: 0.3 s of sound in
    // 0.4 s leaves about 0.87 of the tone's loudness. The threshold sits far below that, leaving
    // room for a slow start.
    EXPECT_GT(l.left, 1000);
    EXPECT_NEAR(l.left, l.right, l.left * 0.05) << "a flat sound is centred";
}

TEST_F(AudioBackendTest, AMutedVoiceRunsButIsSilent) {
    const VoiceId v = backend->Play(Request(Tone("Loop", 0.2f), 0.0f));
    EXPECT_GE(backend->ChannelOf(v), 1) << "it still holds its channel";
    const Loudness l = Listen(300);
    // Silence that was mixed, not a mixer that wrote nothing: two of its 1024-frame buffers at least.
    EXPECT_GE(l.frames, 2048u);
    // Exact zero is a strict check: one nonzero sample anywhere makes the sum of squares positive.
    EXPECT_EQ(l.left, 0);
    EXPECT_EQ(l.right, 0);
}

TEST_F(AudioBackendTest, PlacedVoicesPanTowardsTheirSide) {
    VoiceRequest r = Request(Tone("Bark", 0.4f));
    r.spatialBlend = 1;
    r.position = {6, 0, 2};  // to the right of the listener
    const VoiceId v = backend->Play(r);
    // Equal starting values make the comparison below fail if PanningOf leaves them untouched.
    int left = 0, right = 0;
    backend->PanningOf(v, left, right);
    EXPECT_LT(left, right);
    const Loudness l = Listen(400);
    // Measured in the written sound, so the panning must reach the mixer and not just be reported.
    // Two silent sides would fail too, as 0 is not greater than 0.
    EXPECT_GT(l.right, l.left * 1.3);
}

TEST_F(AudioBackendTest, LoopsPlayOnPastTheirEndUntilStopped) {
    VoiceRequest r = Request(Tone("Rotor", 0.1f));
    r.loop = true;
    const VoiceId v = backend->Play(r);
    // Kept in a local because ChannelOf gives -1 once the voice is stopped, and the mixer is still
    // asked about this channel afterwards.
    const int channel = backend->ChannelOf(v);
    ASSERT_GE(channel, 1);
    SDL_Delay(350);
    backend->Update();
    EXPECT_TRUE(Mix_Playing(channel)) << "still going after three lengths of the clip";
    backend->Stop(v);
    EXPECT_FALSE(Mix_Playing(channel));
    EXPECT_EQ(backend->ChannelOf(v), -1);
}

TEST_F(AudioBackendTest, ALoopStartedPartWayGoesOnWholeAndAPitchChangeKeepsItGoing) {
    VoiceRequest r = Request(Tone("Engine", 0.2f));
    r.loop = true;
    r.startAt = 0.15f;  // the rest of the clip first, then the whole clip over and over
    const VoiceId v = backend->Play(r);
    const int channel = backend->ChannelOf(v);
    ASSERT_GE(channel, 1);
    // Thirty sleeps of 20 ms make at least 600 ms: 50 ms for the rest of the first pass, then 2.75
    // whole passes of 0.2 s. Update runs between them as it would between game frames.
    for (int i = 0; i < 30; ++i) {
        SDL_Delay(20);
        backend->Update();
    }
    EXPECT_TRUE(Mix_Playing(channel)) << "long after the rest of the first pass ended";
    backend->SetPitch(v, 1.5f);
    // One copy is for the starting pitch and one for 1.5, so starting part way has added none of
    // its own.
    EXPECT_EQ(backend->convertedClips(), 2u) << "one copy of the clip per pitch step";
    EXPECT_EQ(backend->ChannelOf(v), channel) << "it carries on in its own channel";
    EXPECT_TRUE(Mix_Playing(channel));
    backend->SetPitch(v, 1.51f);
    EXPECT_EQ(backend->convertedClips(), 2u) << "too small a change to hear: no new copy";
}

TEST_F(AudioBackendTest, MusicHasItsOwnChannelAndVoicesNeverTakeIt) {
    backend->PlayMusic(Tone("Menu", 1.0f), 0.5f, true);
    EXPECT_TRUE(Mix_Playing(SdlAudioBackend::kMusicChannel));
    // No sleep separates the starts and each clip lasts 0.5 s, so the early voices are normally
    // still sounding when the later ones need channels.
    for (int i = 0; i < 40; ++i) {  // more voices than the first set of channels
        const VoiceId v = backend->Play(Request(Tone("Click", 0.5f)));
        EXPECT_NE(backend->ChannelOf(v), SdlAudioBackend::kMusicChannel);
        EXPECT_GE(backend->ChannelOf(v), 1) << "the mixer grows rather than drop sound " << i;
    }
    backend->StopMusic();
    EXPECT_FALSE(Mix_Playing(SdlAudioBackend::kMusicChannel));
}

TEST_F(AudioBackendTest, TheGamesPauseAndTheWindowsHoldBothKeepSoundStill) {
    // Two seconds outlast the checks, so a voice does not end by itself while its paused state is
    // being read.
    const VoiceId a = backend->Play(Request(Tone("A", 2.0f)));
    const VoiceId b = backend->Play(Request(Tone("B", 2.0f)));
    const int ca = backend->ChannelOf(a), cb = backend->ChannelOf(b);
    backend->Pause(b);  // one voice paused by its own source
    backend->PauseAll(true);
    device->SetFocusHold(true);
    EXPECT_TRUE(Mix_Paused(ca));
    // Three holds are kept apart: the voice's own pause, PauseAll and the focus hold. A channel
    // runs only when none applies, so `a` resumes after the second release while `b` still has its
    // own pause.
    backend->PauseAll(false);
    EXPECT_TRUE(Mix_Paused(ca)) << "the window is still in the background";
    device->SetFocusHold(false);
    EXPECT_FALSE(Mix_Paused(ca));
    EXPECT_TRUE(Mix_Paused(cb)) << "a voice paused by itself stays paused";
    device->SetFocusHold(true);
    const VoiceId held = backend->Play(Request(Tone("D", 2.0f)));
    EXPECT_TRUE(Mix_Paused(backend->ChannelOf(held))) << "a sound started while held starts held";
}

TEST(AudioDeviceFallbackTest, WithNoSoundDeviceTheGameRunsSilentAndSaysSoOnce) {
    Log::SetStderr(false);
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    // Must exist before the device opens, or the fallback's warning would not be counted.
    LogCapture log;
    {
        auto device = std::make_shared<SdlAudioDevice>(true);
        EXPECT_TRUE(device->open()) << "the silent driver takes over";
        EXPECT_FALSE(device->audible());
        EXPECT_EQ(device->driver(), "dummy");
        SdlAudioBackend backend(device);
        const VoiceId v = backend.Play(Request(Tone("Shot", 0.1f)));
        EXPECT_GE(backend.ChannelOf(v), 1) << "sounds still start and end on time";
        // Closed while the backend is still alive, to show that its voices lose their channels and
        // that a later Play is tolerated.
        device->Close();
        EXPECT_EQ(backend.ChannelOf(v), -1);
        backend.Play(Request(Tone("Shot", 0.1f)));  // harmless once closed
    }
    EXPECT_EQ(std::string(std::getenv("SDL_AUDIODRIVER")), "no-such-driver")
        << "the player's choice is put back";
    unsetenv("SDL_AUDIODRIVER");
    // Counts warnings of every kind, so neither playing on the silent driver nor playing after
    // Close may add one.
    EXPECT_EQ(log.Count(LogLevel::Warning), 1u);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "AUDIO: no sound device"));
    Log::SetStderr(true);
}

}  // namespace
