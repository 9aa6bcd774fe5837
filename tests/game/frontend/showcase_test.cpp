// The gun shop's showcase pieces on a bare stage: the orbit camera dragged by
// a finger or the mouse (turn, throw and slow-down, the pitch limits, presses
// on widgets left alone, one pointer at a time), the clip player that brings
// the gun into view and takes it away, and the turning stand.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/screen.h"
#include "engine/core/time.h"
#include "engine/input/input.h"
#include "engine/input/input_queue.h"
#include "engine/input/input_system.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_scaler.h"
#include "engine/ui/image.h"
#include "engine/ui/ui_system.h"
#include "game/frontend/orbit_camera.h"
#include "game/frontend/showcase_animation.h"
#include "game/frontend/turntable.h"

namespace {

using engine::Vector2;
using engine::Vector3;

// At this step 60 frames make one second, so the frame counts below read as times: 300 frames are
// five seconds, 15 are a quarter of a second.
constexpr float kFrame = 1.0f / 60.0f;

// One pointer kind: a finger, or the mouse's left button.
struct Pointer {
    const char* name;
    // Each call just queues input at a screen position. The test runs a frame afterwards to have
    // it handled.
    std::function<void(Vector2)> down, move, up;
};
// Looping over this table sends both pointers through the same steps and expectations. The
// finger's three calls share the id 3, so they belong to one touch.
const Pointer kPointers[] = {
    {"finger", [](Vector2 p) { engine::InputQueue::TouchBegin(3, p); },
     [](Vector2 p) { engine::InputQueue::TouchMove(3, p); },
     [](Vector2 p) { engine::InputQueue::TouchEnd(3, p); }},
    {"mouse",
     [](Vector2 p) {
         // The move goes first, so that the press lands on the given point and not where the last
         // drag left the mouse.
         engine::InputQueue::MouseMove(p);
         engine::InputQueue::MouseButton(0, true);
     },
     [](Vector2 p) { engine::InputQueue::MouseMove(p); },
     [](Vector2 p) {
         // The same order on release: the button comes up at the point passed in.
         engine::InputQueue::MouseMove(p);
         engine::InputQueue::MouseButton(0, false);
     }},
};

// A stage with a gun, a camera orbiting it and one button. The tests queue input, run frames of
// fixed length and read the orbit's angles, so each result follows from pixel and frame counts.
class ShowcaseTest : public testing::Test {
  protected:
    ShowcaseTest() {
        // Screen and the input queue are static and outlive a test. They are put back here and
        // again in the destructor, so no press or screen size leaks from one test into the next.
        engine::Screen::Reset();
        engine::InputQueue::Clear();
        engine.AddSystem(std::make_unique<engine::InputSystem>());
        engine.GetOrAddSystem<engine::UISystem>();
        gun = engine::GameObject::Create("Gun");
        // Off the origin on every axis, so that a camera circling the world's origin would fail
        // ExpectLookingAtGun.
        gun->transform().SetPosition({1, 0.5f, 2});
        engine::GameObject* cam = engine::GameObject::Create("Main Camera");
        orbit = cam->AddComponent<OrbitCamera>();
        orbit->target = &gun->transform();
        orbit->yaw = 0;
        orbit->pitch = 10;
        // A button in the top-left corner of the screen.
        engine::GameObject* canvas = engine::GameObject::CreateWith<engine::RectTransform>("Canvas");
        canvas->AddComponent<engine::Canvas>();
        canvas->AddComponent<engine::CanvasScaler>();
        engine::GameObject* b =
            engine::GameObject::CreateWith<engine::RectTransform>("Back", &canvas->transform());
        auto* rt = static_cast<engine::RectTransform*>(&b->transform());
        // Anchors and pivot all sit at the parent's top-left corner, so the size set next extends
        // right and down from there.
        rt->anchorMin = rt->anchorMax = rt->pivot = {0, 1};
        rt->sizeDelta = {300, 200};
        b->AddComponent<engine::Image>();
        button = b->AddComponent<engine::Button>();
        button->onClick.AddListener([this] { ++clicks; });
        // One frame passes before the test queues any input.
        engine.Frame(kFrame);
    }
    ~ShowcaseTest() override {
        engine::InputQueue::Clear();
        engine::Screen::Reset();
    }

    /// Drags from `from` by `step` pixels a frame for `frames` frames, holds still for
    /// `holdFrames`, then lets go.
    void Drag(const Pointer& p, Vector2 from, Vector2 step, int frames, int holdFrames = 0) {
        // The press gets a frame of its own before the first move. The total travel is `step`
        // times `frames`: a step of -10 for 8 frames is 80 pixels to the left.
        p.down(from);
        engine.Frame(kFrame);
        Vector2 at = from;
        for (int f = 0; f < frames; ++f) {
            at += step;
            p.move(at);
            engine.Frame(kFrame);
        }
        // No moves are queued during the hold. With no hold at all, the release follows directly
        // on the last move, and that is what makes a throw.
        engine.RunFrames(holdFrames, kFrame);
        // Letting go at the last point adds no travel, and the frame after it handles the release
        // before the caller checks anything.
        p.up(at);
        engine.Frame(kFrame);
    }
    // A drag as long as the screen is high turns the camera by 220 degrees. On a screen 720 pixels
    // high, for example, 80 pixels would give about 24.4 degrees.
    static float Degrees(float pixels) {
        return pixels * 220.0f / static_cast<float>(engine::Screen::height);
    }
    /// The camera is `distance` from the gun and looks straight at it.
    void ExpectLookingAtGun() {
        // The dot product of two unit vectors is 1 when they point the same way. A tolerance of
        // 1e-4 on it allows an error of about 0.8 degrees.
        const Vector3 toGun = gun->transform().position() - orbit->transform().position();
        EXPECT_NEAR(glm::length(toGun), orbit->distance, 1e-3f);
        EXPECT_NEAR(glm::dot(glm::normalize(toGun), orbit->transform().forward()), 1.0f, 1e-4f);
    }

    // The member shares its name with the namespace. `engine::` still finds the namespace, because
    // a name before `::` is looked up among namespaces and types, not variables.
    engine::Engine engine;
    engine::GameObject* gun = nullptr;
    OrbitCamera* orbit = nullptr;
    engine::Button* button = nullptr;
    int clicks = 0;
};

TEST_F(ShowcaseTest, ADragTurnsTheCameraAroundTheGunByItsLength) {
    for (const Pointer& p : kPointers) {
        SCOPED_TRACE(p.name);
        // Both pointers drag the same camera, so the angles go back to their start. Otherwise the
        // mouse would begin where the finger ended.
        orbit->yaw = 0;
        orbit->pitch = 10;
        orbit->inertiaDamping = 1000;  // no throw: the turn is the drag's alone
        Drag(p, {640, 300}, {-10, 0}, 8, 10);
        EXPECT_NEAR(orbit->yaw, Degrees(80), 0.05f) << "dragging left turns the camera the other way round";
        EXPECT_NEAR(orbit->pitch, 10, 1e-4f);
        ExpectLookingAtGun();
        // Five steps of 6 pixels downwards add Degrees(30) to the pitch, which the sideways drag
        // left at 10.
        Drag(p, {640, 300}, {0, -6}, 5, 10);
        EXPECT_NEAR(orbit->pitch, 10 + Degrees(30), 0.05f);
        ExpectLookingAtGun();
    }
}

TEST_F(ShowcaseTest, AThrownDragKeepsTurningAndSlowsToAStop) {
    for (const Pointer& p : kPointers) {
        SCOPED_TRACE(p.name);
        orbit->yaw = 0;
        // 120 pixels to the left and no hold, so the camera still has speed at the release.
        Drag(p, {900, 300}, {-20, 0}, 6);
        ASSERT_FALSE(orbit->dragging());
        // Angle and speed are both read one frame after the release. The checks below compare
        // against these, not against the drag's own length.
        const float released = orbit->yaw;
        const float speed = orbit->angularVelocity().x;
        EXPECT_GT(speed, 0);
        engine.RunFrames(10, kFrame);
        EXPECT_GT(orbit->yaw, released) << "the camera goes on turning after the finger lifts";
        EXPECT_LT(orbit->angularVelocity().x, speed);
        engine.RunFrames(300, kFrame);
        // Compared exactly: within five seconds the speed has to become zero and not merely very
        // small, or the yaw would go on creeping.
        EXPECT_EQ(orbit->angularVelocity().x, 0.0f);
        const float rest = orbit->yaw;
        engine.RunFrames(5, kFrame);
        EXPECT_EQ(orbit->yaw, rest);
        ExpectLookingAtGun();
    }
}

TEST_F(ShowcaseTest, AFingerHeldStillBeforeLiftingThrowsNothing) {
    // The same drag as the throw above, but held for half a second first. The yaw may then drift
    // by no more than 0.01 degrees.
    Drag(kPointers[0], {900, 300}, {-20, 0}, 6, 30);
    const float rest = orbit->yaw;
    engine.RunFrames(10, kFrame);
    EXPECT_NEAR(orbit->yaw, rest, 0.01f);
}

TEST_F(ShowcaseTest, PitchStaysWithinItsLimits) {
    orbit->inertiaDamping = 1000;
    // 15 steps of 40 pixels are 600 pixels, enough to push the pitch from 10 past its upper limit.
    // The second drag is equally long and has to cross the whole range, from the upper limit to
    // the lower.
    Drag(kPointers[0], {640, 700}, {0, -40}, 15);
    EXPECT_FLOAT_EQ(orbit->pitch, orbit->maxPitch);
    Drag(kPointers[0], {640, 20}, {0, 40}, 15);
    EXPECT_FLOAT_EQ(orbit->pitch, orbit->minPitch);
    ExpectLookingAtGun();
}

TEST_F(ShowcaseTest, APressOnAWidgetIsLeftToTheWidget) {
    const Vector2 onButton{100, 650};  // inside the top-left button (pixels from the bottom-left)
    for (const Pointer& p : kPointers) {
        SCOPED_TRACE(p.name);
        orbit->yaw = 0;
        // The count runs on from one pointer to the next, so each pass expects one click more than
        // it started with.
        const int before = clicks;
        p.down(onButton);
        engine.Frame(kFrame);
        EXPECT_FALSE(orbit->dragging());
        // The 30 pixels would turn the camera by Degrees(30) if it had taken the press. The
        // release is still over the button, so the click counts.
        p.move(onButton + Vector2{-30, 0});
        engine.Frame(kFrame);
        p.up(onButton + Vector2{-30, 0});
        engine.Frame(kFrame);
        EXPECT_EQ(orbit->yaw, 0.0f);
        EXPECT_EQ(clicks, before + 1);
    }
}

TEST_F(ShowcaseTest, ASecondFingerDoesNotTakeOverTheDrag) {
    orbit->inertiaDamping = 1000;
    // Finger 1 is down a frame before finger 2, which makes it the owner of the drag.
    engine::InputQueue::TouchBegin(1, {600, 300});
    engine.Frame(kFrame);
    engine::InputQueue::TouchBegin(2, {800, 300});
    // 100 pixels by the second finger. Had it taken over, the yaw would now be Degrees(100) and
    // not 0.
    engine::InputQueue::TouchMove(2, {700, 300});
    engine.Frame(kFrame);
    EXPECT_EQ(orbit->yaw, 0.0f) << "only the first finger drags";
    engine::InputQueue::TouchMove(1, {590, 300});
    engine.Frame(kFrame);
    // Just the first finger's 10 pixels show, with nothing added from the second finger's earlier
    // travel.
    EXPECT_NEAR(orbit->yaw, Degrees(10), 0.01f);
    engine::InputQueue::TouchEnd(2, {700, 300});
    engine.Frame(kFrame);
    EXPECT_TRUE(orbit->dragging()) << "lifting the other finger leaves the drag alone";
    engine::InputQueue::TouchEnd(1, {590, 300});
    engine.Frame(kFrame);
    EXPECT_FALSE(orbit->dragging());
}

TEST_F(ShowcaseTest, TheCameraFollowsANewTarget) {
    engine::GameObject* other = engine::GameObject::Create("Other");
    other->transform().SetPosition({-3, 1, 0});
    orbit->target = &other->transform();
    engine.Frame(kFrame);
    EXPECT_NEAR(glm::length(other->transform().position() - orbit->transform().position()), orbit->distance,
                1e-3f);
    engine::Destroy(other);
    engine.Frame(kFrame);
    // The orbit's reference to the target reads as null after the object is destroyed, so it can
    // be tested before use.
    EXPECT_EQ(orbit->target.get(), nullptr);
    engine.Frame(kFrame);  // a lost target leaves the camera where it is
}

TEST_F(ShowcaseTest, ShowClipBringsTheGunIntoViewAndTakesItAway) {
    engine::GameObject* guns = engine::GameObject::Create("Guns");
    // A size other than 1 shows that the clip scales relative to the object's own size: hidden is
    // 2 times hiddenScale, and shown is 2.
    guns->transform().SetLocalScale({2, 2, 2});
    auto* anim = guns->AddComponent<ShowcaseAnimation>();
    // Length and time are both 0.25 s, so the clip starts out standing at its end, with speed 1.
    anim->states.push_back({"GunsShowAnim", 0.25f, 1, 0.25f});
    // Fetched after the push_back and kept, because the backwards run below changes time and speed
    // through this pointer.
    ShowcaseAnimation::State* clip = anim->GetState("GunsShowAnim");
    ASSERT_NE(clip, nullptr);

    // Forwards from its end: it starts over, from small, and ends at the gun's own size.
    ASSERT_TRUE(anim->Play("GunsShowAnim"));
    // Checked before any frame has run: Play itself puts the gun at its small size, so it is not
    // seen at full size first.
    EXPECT_NEAR(guns->transform().localScale().x, 2 * anim->hiddenScale, 1e-4f);
    // 8 frames are 0.13 s of the clip's 0.25 s. The 10 further frames below bring it to 0.3 s,
    // past the end.
    engine.RunFrames(8, kFrame);
    EXPECT_TRUE(anim->isPlaying());
    const float halfway = guns->transform().localScale().x;
    EXPECT_GT(halfway, 2 * anim->hiddenScale);
    EXPECT_LT(halfway, 2.0f);
    engine.RunFrames(10, kFrame);
    EXPECT_FALSE(anim->isPlaying());
    EXPECT_FLOAT_EQ(guns->transform().localScale().x, 2.0f);
    EXPECT_LT(engine::math::Angle(guns->transform().localRotation(), engine::math::kIdentity), 0.01f);

    // Backwards from the end: the gun leaves the view.
    clip->time = clip->length;
    // With a negative speed the clip runs from its end to its start. 20 frames are 0.33 s, enough
    // for all of it.
    clip->speed = -1;
    ASSERT_TRUE(anim->Play("GunsShowAnim"));
    engine.RunFrames(20, kFrame);
    EXPECT_FALSE(anim->isPlaying());
    EXPECT_NEAR(guns->transform().localScale().x, 2 * anim->hiddenScale, 1e-4f);

    // The error is expected, so it is kept off the console while the capture collects it. The
    // switch is static and has to be turned on again afterwards.
    engine::Log::SetStderr(false);
    engine::LogCapture log;
    EXPECT_FALSE(anim->Play("Missing"));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "no clip 'Missing'"));
    engine::Log::SetStderr(true);
}

TEST_F(ShowcaseTest, StandTurnsInGameTime) {
    engine::GameObject* stand = engine::GameObject::Create("Turntable");
    stand->AddComponent<Turntable>()->degreesPerSecond = 30;
    // One second at 30 degrees per second.
    engine.RunFrames(60, kFrame);
    const Vector3 facing = stand->transform().forward();
    EXPECT_NEAR(engine::math::Angle(facing, engine::math::kForward), 30.0f, 0.1f);
    // With game time stopped, the half second that follows would otherwise add 15 degrees.
    engine::Time::timeScale = 0;
    engine.RunFrames(30, kFrame);
    EXPECT_NEAR(engine::math::Angle(stand->transform().forward(), facing), 0.0f, 1e-3f);
    // The time scale is static, so leaving it at 0 would freeze the tests that run after this one.
    engine::Time::timeScale = 1;
}

}  // namespace
