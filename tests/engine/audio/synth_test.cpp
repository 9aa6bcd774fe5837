// Clips and the sound generator: clip validation and sample formats, tone
// pitch, envelopes, seeded noise, and the stock game sounds.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/audio/audio_clip.h"
#include "engine/audio/synth.h"
#include "engine/core/log.h"
#include "tests/engine/audio/audio_fixture.h"

using namespace engine;

namespace {

// Tests audio by measuring samples instead of comparing whole sounds with stored ones.
// UpwardCrossings counts cycles, which for a tone one second long is its pitch in hertz, and Rms
// measures loudness. The clip test feeds in bad rates, channel counts and sample counts, then
// reads both the resulting clip and the captured log. The generator tests work on plain float
// vectors, and the last one checks the finished clips of the stock sounds.
int UpwardCrossings(const std::vector<float>& s) {
    int n = 0;
    // Starts at 1 because each sample is compared with the one before it; an empty or one-sample
    // input gives 0.
    for (size_t i = 1; i < s.size(); ++i)
        if (s[i - 1] < 0 && s[i] >= 0) ++n;
    return n;
}

float Rms(const std::vector<float>& s) {
    double sum = 0;
    for (float v : s) sum += static_cast<double>(v) * v;
    // An empty input returns 0 here, which avoids dividing zero by zero.
    return s.empty() ? 0.0f : static_cast<float>(std::sqrt(sum / static_cast<double>(s.size())));
}

using AudioClipTest = engine::testing::QuietLogTest;

TEST_F(AudioClipTest, ValidationAndFormats) {
    LogCapture log;
    EXPECT_EQ(AudioClip::Create("bad", 0, 1, {0.1f}), nullptr);
    EXPECT_EQ(AudioClip::Create("bad", 8000, 0, {0.1f}), nullptr);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "AUDIO: clip 'bad' has sample rate 0"));

    // Five samples in two channels make two whole frames, so the fifth is dropped. Two frames at 4
    // Hz last 0.5 s.
    AudioClipHandle stereo = AudioClip::Create("stereo", 4, 2, {0.5f, -0.5f, 1.5f, -2.0f, 0.25f});
    ASSERT_NE(stereo, nullptr);
    EXPECT_TRUE(
        log.Contains(LogLevel::Error, "5 samples, not a whole number of 2-channel frames; 1 dropped"));
    EXPECT_EQ(stereo->samplesPerChannel(), 2u);
    EXPECT_FLOAT_EQ(stereo->length(), 0.5f);
    EXPECT_EQ(stereo->samples(), (std::vector<float>{0.5f, -0.5f, 1.0f, -1.0f})) << "clamped to -1..1";
    // A sample of 1.0 becomes 32767, the int16_t maximum, while -1.0 reaches -32768.
    EXPECT_EQ(stereo->ToInt16(), (std::vector<int16_t>{16384, -16384, 32767, -32768}));

    const int16_t pcm[] = {0, 16384, -32768, 32767};
    AudioClipHandle mono = AudioClip::CreateFromInt16("mono", 8000, 1, pcm);
    ASSERT_NE(mono, nullptr);
    // The trip through float and back must be exact, including at both ends of the 16-bit range.
    EXPECT_EQ(mono->ToInt16(), std::vector<int16_t>(std::begin(pcm), std::end(pcm)));
    EXPECT_FLOAT_EQ(mono->length(), 4.0f / 8000.0f);
}

TEST(Synth, TonesHaveTheirPitch) {
    struct Case {
        Waveform wave;
        float hz;
    };
    const Case cases[] = {
        {Waveform::Sine, 440}, {Waveform::Square, 220}, {Waveform::Triangle, 300}, {Waveform::Saw, 100}};
    for (const Case& c : cases) {
        auto s = Synth::Tone(c.wave, c.hz, c.hz, 1.0f, 0.5f);
        EXPECT_EQ(s.size(), static_cast<size_t>(Synth::kSampleRate));
        // A tone that starts at or above zero has no upward crossing for its first cycle, so the
        // count may fall one short; the tolerance covers that.
        EXPECT_NEAR(UpwardCrossings(s), c.hz, 2) << c.hz;
        EXPECT_LE(*std::max_element(s.begin(), s.end()), 0.5f + 1e-5f);
        EXPECT_GE(*std::min_element(s.begin(), s.end()), -0.5f - 1e-5f);
    }
    // A sweep from 200 to 600 Hz averages 400 cycles a second.
    EXPECT_NEAR(UpwardCrossings(Synth::Tone(Waveform::Sine, 200, 600, 1.0f)), 400, 3);
}

TEST(Synth, EnvelopeRisesHoldsAndFades) {
    std::vector<float> s(1000, 1.0f);
    // At 1000 samples a second the attack covers samples 0 to 99, the decay 100 to 199 and the
    // release the last 200. Sample 899 is therefore 100 samples from the end: 100 / 200 * 0.5 =
    // 0.25.
    Synth::ApplyEnvelope(s, {0.1f, 0.1f, 0.5f, 0.2f}, 1000);
    EXPECT_NEAR(s[0], 0.0f, 1e-6f);
    EXPECT_NEAR(s[50], 0.5f, 1e-3f) << "half way up the attack";
    EXPECT_NEAR(s[100], 1.0f, 1e-3f) << "the peak";
    EXPECT_NEAR(s[150], 0.75f, 1e-3f) << "half way down the decay";
    EXPECT_NEAR(s[500], 0.5f, 1e-3f) << "sustain";
    EXPECT_NEAR(s[899], 0.25f, 2e-3f) << "half way through the release";
    EXPECT_NEAR(s[999], 0.0f, 1e-6f);
}

TEST(Synth, NoiseIsSeeded) {
    EXPECT_EQ(Synth::Noise(0.1f, 1, 5), Synth::Noise(0.1f, 1, 5));
    EXPECT_NE(Synth::Noise(0.1f, 1, 5), Synth::Noise(0.1f, 1, 6));
    auto n = Synth::Noise(1.0f, 0.5f, 3);
    // Evenly spread values in -a..a have an RMS of a / sqrt(3), about 0.289 for a = 0.5.
    EXPECT_NEAR(Rms(n), 0.5f / std::sqrt(3.0f), 0.01f) << "even noise in -0.5..0.5";
}

TEST(Synth, StockSounds) {
    struct Case {
        AudioClipHandle clip;
        const char* name;
        float seconds;
    };
    const Case cases[] = {{Synth::Click(), "Click", 0.03f},
                          {Synth::Gunshot(), "Gunshot", 0.3f},
                          {Synth::Explosion(), "Explosion", 1.5f}};
    for (const Case& c : cases) {
        ASSERT_NE(c.clip, nullptr) << c.name;
        EXPECT_EQ(c.clip->name(), c.name);
        EXPECT_EQ(c.clip->channels(), 1);
        EXPECT_NEAR(c.clip->length(), c.seconds, 0.01f) << c.name;
        EXPECT_GT(Rms(c.clip->samples()), 0.05f) << c.name << " is audible";
        EXPECT_NEAR(c.clip->samples().back(), 0.0f, 0.02f) << c.name << " fades out, no click at the end";
    }
}

}  // namespace
