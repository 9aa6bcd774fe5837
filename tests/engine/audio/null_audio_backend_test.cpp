// The recording backend over a long headless run: its history (and the volume
// changes of a sound that plays on) stays bounded while every sound still playing
// is kept and the play counts stay whole.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/audio/audio_clip.h"
#include "engine/audio/null_audio_backend.h"

using namespace engine;

TEST(NullAudioBackendTest, ALongRunKeepsABoundedHistoryButEveryPlayingVoiceAndEveryCount) {
    NullAudioBackend backend;
    AudioClipHandle shot = AudioClip::Create("shot", 1000, 1, std::vector<float>(10));
    AudioClipHandle wind = AudioClip::Create("wind", 1000, 1, std::vector<float>(10));
    VoiceRequest loop;
    loop.clip = wind;
    loop.loop = true;
    const VoiceId windVoice = backend.Play(loop);  // the first voice, playing all along

    VoiceRequest q;
    q.clip = shot;
    const size_t plays = NullAudioBackend::kHistory * 5;
    VoiceId last = 0;
    for (size_t i = 0; i < plays; ++i) {
        last = backend.Play(q);
        backend.Release(last);  // a one-shot that ended
        backend.SetVolume(windVoice,
                          static_cast<float>(i) / static_cast<float>(plays));  // it fades as we walk
    }

    EXPECT_LE(backend.records().size(), NullAudioBackend::kHistory * 2);
    EXPECT_EQ(backend.CountPlays("shot"), static_cast<int>(plays));
    EXPECT_EQ(backend.CountPlays("wind"), 1);
    ASSERT_NE(backend.Find(windVoice), nullptr);
    EXPECT_TRUE(backend.Find(windVoice)->playing());
    const std::vector<float>& fades = backend.Find(windVoice)->volumeChanges;
    EXPECT_GE(fades.size(), AudioRecord::kVolumeHistory);
    EXPECT_LE(fades.size(), AudioRecord::kVolumeHistory * 2);
    ASSERT_FALSE(fades.empty());
    EXPECT_FLOAT_EQ(fades.back(), static_cast<float>(plays - 1) / static_cast<float>(plays))
        << "the newest kept";
    EXPECT_TRUE(std::is_sorted(fades.begin(), fades.end())) << "in order";
    ASSERT_EQ(backend.Playing().size(), 1u);
    ASSERT_NE(backend.Find(last), nullptr);  // the newest are kept, in order
    EXPECT_EQ(backend.records().back().voice, last);
}
