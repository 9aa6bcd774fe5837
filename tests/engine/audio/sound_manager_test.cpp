// The sound-manager service: interface sounds by name with a volume handle,
// one music channel that replaces its music, and unknown names.
#include <gtest/gtest.h>

#include "engine/audio/synth.h"
#include "engine/core/log.h"
#include "tests/engine/audio/audio_fixture.h"

using namespace engine;
using engine::testing::AudioTest;
using engine::testing::kFrame;

namespace {

// Each PlaySound returns a handle to its own voice, so changing the second leaves the first at 1.
// Handle calls act at once, without a frame. After 0.6 s the 0.5 s clip has ended, and a late
// SetVolume must leave no trace in its record.
TEST_F(AudioTest, SoundsByNameWithAVolumeHandle) {
    SoundManager::Register("Button", Clip("Button", 0.5f));
    SoundHandle first = SoundManager::PlaySound("Button", 1.0f);
    SoundHandle second = SoundManager::PlaySound("Button", 0.5f);
    ASSERT_TRUE(first.valid());
    ASSERT_EQ(backend->records().size(), 2u);
    EXPECT_EQ(backend->records()[0].source, "SoundManager");
    EXPECT_EQ(backend->records()[1].volume, 0.5f);
    EXPECT_EQ(backend->Playing().size(), 2u) << "interface sounds overlap";
    second.SetVolume(0.2f);
    EXPECT_EQ(backend->Find(second.voice())->lastVolume, 0.2f);
    EXPECT_EQ(backend->Find(first.voice())->lastVolume, 1.0f);
    Seconds(0.6f);
    EXPECT_FALSE(first.isPlaying());
    EXPECT_TRUE(backend->Find(first.voice())->ended);
    first.SetVolume(0.9f);
    EXPECT_TRUE(backend->Find(first.voice())->volumeChanges.empty()) << "a finished sound ignores its handle";
    SoundHandle third = SoundManager::PlaySound("Button");
    third.Stop();
    EXPECT_TRUE(backend->Find(third.voice())->stopped);
}

// With the listener off, an AudioSource would start at volume 0; a sound played by name keeps the
// volume it was given.
TEST_F(AudioTest, InterfaceSoundsIgnoreTheSceneListener) {
    SoundManager::Register("Button", Clip("Button", 0.5f));
    listener->SetEnabled(false);
    SoundManager::PlaySound("Button", 0.7f);
    EXPECT_EQ(backend->records().back().volume, 0.7f);
}

// Five seconds outlast the 3 s clip, so the name is still current only because music loops.
// Playing another name stops the old voice first heard, while playing the current name does
// nothing.
TEST_F(AudioTest, OneMusicChannelReplacesItsMusic) {
    SoundManager::Register("MM", Clip("MM", 3));
    SoundManager::Register("Battle", Clip("Battle", 3));
    SoundManager::PlayMusic("MM");
    ASSERT_NE(backend->music(), nullptr);
    EXPECT_EQ(backend->music()->clip, "MM");
    EXPECT_TRUE(backend->music()->loop);
    // Kept because music() shows the new voice once the music is replaced, and the old one can
    // then only be found by its id.
    const VoiceId menu = backend->music()->voice;
    Seconds(5.0f);
    EXPECT_EQ(SoundManager::currentMusic(), "MM") << "music loops";
    SoundManager::PlayMusic("Battle");
    EXPECT_TRUE(backend->Find(menu)->stopped);
    EXPECT_EQ(backend->music()->clip, "Battle");
    SoundManager::PlayMusic("Battle");
    EXPECT_EQ(backend->CountPlays("Battle"), 1) << "the same music is not restarted";
    SoundManager::SetMusicVolume(0.4f);
    EXPECT_EQ(backend->music()->lastVolume, 0.4f);
    // Stopping also clears the current name; otherwise the next PlayMusic could be taken for a
    // repeat and ignored.
    SoundManager::StopMusic();
    EXPECT_EQ(backend->music(), nullptr);
    EXPECT_EQ(SoundManager::currentMusic(), "");
    SoundManager::PlayMusic("MM");
    EXPECT_EQ(backend->CountPlays("MM"), 2) << "after a stop the same name starts again";
}

// Music is started first to show that a failed PlayMusic leaves the channel alone. The one record
// at the end is that music: neither unknown name made a voice. A null clip is refused at Register,
// so its name stays unknown.
TEST_F(AudioTest, UnknownNamesAreLoggedAndIgnored) {
    SoundManager::Register("MM", Clip("MM", 3));
    SoundManager::PlayMusic("MM");
    LogCapture log;
    SoundHandle h = SoundManager::PlaySound("Nope", 1);
    EXPECT_FALSE(h.valid());
    // A handle without a voice accepts calls and does nothing.
    h.SetVolume(0.5f);
    SoundManager::PlayMusic("Missing");
    EXPECT_TRUE(log.Contains(LogLevel::Error, "AUDIO: no sound named 'Nope' is registered"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "AUDIO: no sound named 'Missing' is registered"));
    EXPECT_EQ(SoundManager::currentMusic(), "MM") << "the music goes on";
    EXPECT_EQ(backend->records().size(), 1u);
    SoundManager::Register("Null", nullptr);
    EXPECT_FALSE(SoundManager::IsRegistered("Null"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "AUDIO: sound 'Null' registered without a clip"));
}

using SoundManagerAlone = engine::testing::QuietLogTest;

// This engine gets no AudioSystem, so even a registered name yields an invalid handle and a
// warning.
TEST_F(SoundManagerAlone, WithoutAnAudioSystemNothingPlays) {
    Engine engine;
    SoundManager::Register("Button", Synth::Click());
    LogCapture log;
    EXPECT_FALSE(SoundManager::PlaySound("Button").valid());
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "AUDIO: no audio system is running"));
    // Registered sounds are shared between tests, and this fixture, unlike AudioTest, does not
    // clear them.
    SoundManager::Clear();
}

}  // namespace
