// An engine with an audio system on the recording backend and a listener on
// the main camera, as the game's scenes have; and a quiet-log fixture for the
// tests without an engine.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_listener.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/audio_system.h"
#include "engine/audio/null_audio_backend.h"
#include "engine/audio/sound_manager.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"

namespace engine::testing {

constexpr float kFrame = 1.0f / 60.0f;

/// Keeps expected error lines off the test output; tests read them from a LogCapture.
class QuietLogTest : public ::testing::Test {
  protected:
    void SetUp() override { Log::SetStderr(false); }
    void TearDown() override { Log::SetStderr(true); }
};

class AudioTest : public ::testing::Test {
  protected:
    Engine engine;
    NullAudioBackend* backend = nullptr;
    AudioListener* listener = nullptr;

    void SetUp() override {
        Log::SetStderr(false);  // the error cases are read from a LogCapture instead
        AudioListener::pause = false;
        AudioListener::volume = 1;
        auto b = std::make_unique<NullAudioBackend>();
        backend = b.get();
        engine.AddSystem(std::make_unique<AudioSystem>(std::move(b)));
        listener = GameObject::Create("Main Camera")->AddComponent<AudioListener>();
    }
    void TearDown() override {
        AudioListener::pause = false;
        AudioListener::volume = 1;
        SoundManager::Clear();
        Log::SetStderr(true);
    }

    /// Silence of the given length (1000 samples a second keeps tests light).
    static AudioClipHandle Clip(const std::string& name, float seconds) {
        return AudioClip::Create(name, 1000, 1,
                                 std::vector<float>(static_cast<size_t>(std::lround(seconds * 1000))));
    }
    /// A source made inside a build (fields set before it wakes), not playing on its own.
    AudioSource* Source(const std::string& name, AudioClipHandle clip = nullptr, bool loop = false) {
        engine.BeginBuild();
        auto* s = GameObject::Create(name)->AddComponent<AudioSource>();
        s->clip = std::move(clip);
        s->loop = loop;
        s->playOnAwake = false;
        engine.EndBuild();
        return s;
    }
    void Seconds(float s) { engine.RunFrames(static_cast<int>(std::lround(s / kFrame)), kFrame); }
};

}  // namespace engine::testing
