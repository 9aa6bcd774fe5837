// Timed sequences and delayed invocations: game time versus real time, the
// stopped clock, ending with their owner, and nesting.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/time.h"

using namespace engine;
using ::testing::ElementsAre;

namespace {

// Runs timed sequences and delayed calls in frames of 1/60 s and reads their order from a log.
// Steps offers coroutines that add a word around their waits, and plain methods for Invoke; the
// Sequences fixture puts one Steps on an object. A test starts some of them, runs a number of
// frames, perhaps stopping the clock or ending the owner in between, and compares the log. That
// log dies with its component, so calls that might come after the owner's end are written to a
// journal held by the test.
class Steps : public Behaviour {
  public:
    std::vector<std::string> log;
    std::vector<std::string>* journal = nullptr;  // outlives the owner, for calls after it is gone

    Sequence WaitGame(float s) {
        log.push_back("begin");
        co_await WaitForSeconds(s);
        log.push_back("game");
    }
    Sequence WaitReal(float s) {
        co_await WaitForSecondsRealtime(s);
        log.push_back("real");
    }
    // Writes before it waits, so n frames are needed to finish: Frames(3) logs f0 at the start, f1
    // and f2 in the next two frames, and ends in the third.
    Sequence Frames(int n) {
        for (int i = 0; i < n; ++i) {
            log.push_back("f" + std::to_string(i));
            co_await NextFrame();
        }
    }
    // Keeps the pointer and reads the flag anew at each check, so the flag must outlive the
    // sequence.
    Sequence Until(const bool* flag) {
        co_await WaitUntil([flag] { return *flag; });
        log.push_back("until");
    }
    Sequence Inner() {
        co_await WaitForSeconds(0.1f);
        log.push_back("inner");
    }
    // Awaiting another sequence runs it to its end before the next line, so "inner" comes between
    // the two outer words.
    Sequence Outer() {
        log.push_back("outer-begin");
        co_await Inner();
        log.push_back("outer-end");
    }
    // Waits once first, so that the exception comes out of a frame and not out of StartSequence.
    Sequence Throws() {
        co_await NextFrame();
        throw std::runtime_error("bad step");
    }
    void Later() {
        log.push_back("later");
        if (journal) journal->push_back(name() + " later");
    }
    void Tick() { log.push_back("tick"); }
};

// The order of the members matters: GameObject::Create is given no engine, so the Engine must
// exist before it, and the component needs the object.
class Sequences : public ::testing::Test {
  protected:
    Engine engine;
    GameObject* obj = GameObject::Create("owner");
    Steps* s = obj->AddComponent<Steps>();
    static constexpr float dt = 1 / 60.f;
};

}  // namespace

TEST_F(Sequences, GameTimeWaitStandsStillAtTimeScaleZeroRealTimeDoesNot) {
    s->StartSequence(s->WaitGame(1.5f));
    s->StartSequence(s->WaitReal(1.0f));
    EXPECT_THAT(s->log, ElementsAre("begin")) << "a sequence runs to its first wait at once";
    Time::timeScale = 0;
    engine.RunFrames(120, dt);  // 2 s of real time
    EXPECT_THAT(s->log, ElementsAre("begin", "real"));
    Time::timeScale = 1;
    // 89 frames are 1.483 s of game time and the 90th reaches 1.5 s. The 120 frames at scale zero
    // added nothing to it.
    engine.RunFrames(89, dt);
    EXPECT_THAT(s->log, ElementsAre("begin", "real")) << "89 frames are short of 1.5 s";
    engine.RunFrames(1, dt);
    EXPECT_THAT(s->log, ElementsAre("begin", "real", "game"));
}

TEST_F(Sequences, NextFrameWaitUntilAndNesting) {
    bool flag = false;
    s->StartSequence(s->Frames(3));
    s->StartSequence(s->Until(&flag));
    s->StartSequence(s->Outer());
    EXPECT_THAT(s->log, ElementsAre("f0", "outer-begin"));
    engine.Frame(dt);
    engine.Frame(dt);
    EXPECT_THAT(s->log, ElementsAre("f0", "outer-begin", "f1", "f2"));
    flag = true;
    // Inner's 0.1 s is six frames, two of which have passed, so "until" comes first and 12 frames
    // are ample. The count of zero also covers Frames(3), which ended on its third frame.
    engine.RunFrames(12, dt);
    EXPECT_THAT(s->log, ElementsAre("f0", "outer-begin", "f1", "f2", "until", "inner", "outer-end"));
    EXPECT_EQ(engine.sequences().count(), 0u);
}

TEST_F(Sequences, DeactivationAndDestructionEndSequencesDisablingDoesNot) {
    s->StartSequence(s->WaitGame(0.5f));
    s->SetEnabled(false);
    // 31 frames are 0.517 s, just past the 0.5 s wait.
    engine.RunFrames(31, dt);
    EXPECT_THAT(s->log, ElementsAre("begin", "game")) << "enabled = false leaves sequences running";

    s->log.clear();
    s->SetEnabled(true);
    s->StartSequence(s->WaitGame(0.5f));
    obj->SetActive(false);
    EXPECT_EQ(engine.sequences().count(), 0u);
    obj->SetActive(true);
    // 40 frames are 0.667 s, so a sequence that had come back would have logged "game" by now.
    engine.RunFrames(40, dt);
    EXPECT_THAT(s->log, ElementsAre("begin")) << "a deactivated object's sequences do not come back";

    s->log.clear();
    s->StartSequence(s->WaitGame(0.5f));
    Destroy(obj);
    // The count is read after a frame has run, since Destroy is not expected to have finished its
    // work at once.
    engine.Frame(dt);
    EXPECT_EQ(engine.sequences().count(), 0u);
}

TEST_F(Sequences, StopOneSequenceAndAllSequences) {
    SequenceHandle a = s->StartSequence(s->WaitGame(0.1f));
    s->StartSequence(s->WaitReal(0.1f));
    s->StopSequence(a);
    s->StopSequence(a);  // twice is harmless
    engine.RunFrames(10, dt);
    EXPECT_THAT(s->log, ElementsAre("begin", "real"));
    s->StartSequence(s->WaitGame(0.1f));
    s->StartSequence(s->WaitReal(0.1f));
    // The second "begin" is already in the log, because a sequence runs to its first wait inside
    // StartSequence; stopping prevents only what follows.
    s->StopAllSequences();
    engine.RunFrames(10, dt);
    EXPECT_THAT(s->log, ElementsAre("begin", "real", "begin"));
}

TEST_F(Sequences, ExceptionEndsOnlyThatSequence) {
    LogCapture log;
    s->StartSequence(s->Throws());
    s->StartSequence(s->WaitGame(0.05f));
    // Five frames are 0.083 s, past the other sequence's 0.05 s, so it had to go on after the
    // exception.
    engine.RunFrames(5, dt);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "bad step"));
    EXPECT_THAT(s->log, ElementsAre("begin", "game"));
}

TEST_F(Sequences, ManySequencesFinishingInOneFrameDoNotGrowTheStack) {
    // Each one waits once and they all end in the same frame. If ending one resumed the next by a
    // nested call, the stack would be 20000 calls deep.
    for (int i = 0; i < 20000; ++i) s->StartSequence(s->Frames(1));
    engine.Frame(dt);
    EXPECT_EQ(engine.sequences().count(), 0u);
}

TEST_F(Sequences, InvokeRunsAfterGameTimeAndCancelInvokeStopsIt) {
    s->Invoke(&Steps::Later, 1.5f);
    engine.RunFrames(60, dt);
    Time::timeScale = 0;
    engine.RunFrames(120, dt);
    EXPECT_TRUE(s->log.empty());
    EXPECT_TRUE(s->IsInvoking(&Steps::Later));
    Time::timeScale = 1;
    // 60 frames before the stop and 31 after it make 1.517 s of game time, past the 1.5 s delay.
    engine.RunFrames(31, dt);
    EXPECT_THAT(s->log, ElementsAre("later"));
    EXPECT_FALSE(s->IsInvoking(&Steps::Later));

    s->log.clear();
    s->Invoke(&Steps::Later, 0.2f);
    s->Invoke(&Steps::Tick, 0.2f);
    // Cancels by method, so the Tick due at the same moment still runs.
    s->CancelInvoke(&Steps::Later);
    engine.RunFrames(20, dt);
    EXPECT_THAT(s->log, ElementsAre("tick"));
}

TEST_F(Sequences, InvokeRepeatingAndInvokesSurviveDeactivation) {
    s->InvokeRepeating(&Steps::Tick, 0.1f, 0.1f);
    obj->SetActive(false);
    engine.RunFrames(33, dt);  // 0.55 s: ticks at 0.1 .. 0.5
    EXPECT_EQ(std::count(s->log.begin(), s->log.end(), "tick"), 5);
    // Without an argument it cancels the component's pending calls, including the repeating one,
    // so the count stays at 5. Unlike sequences, these calls had kept running while the object was
    // inactive.
    s->CancelInvoke();
    engine.RunFrames(30, dt);
    EXPECT_EQ(std::count(s->log.begin(), s->log.end(), "tick"), 5);
}

TEST_F(Sequences, InvokeOnADestroyedOwnerNeverRuns) {
    std::vector<std::string> journal;
    Steps* survivor = GameObject::Create("survivor")->AddComponent<Steps>();
    // Both write to one journal with their object's name in front, which tells whose call ran
    // without reading the destroyed component.
    s->journal = survivor->journal = &journal;
    s->Invoke(&Steps::Later, 0.05f);
    survivor->Invoke(&Steps::Later, 0.05f);
    Destroy(obj);
    engine.RunFrames(10, dt);
    EXPECT_EQ(journal, std::vector<std::string>{"survivor later"}) << "only the living owner's call ran";
    EXPECT_EQ(engine.objectCount(), 1u);
}
